#pragma once

#include <QDialog>
#include <QSize>
#include <string>

class QHBoxLayout;
class QPushButton;

namespace pitvault::ui {

// What the program's own dialogs share: a fixed size, the inner margin, OK and Cancel, Return as OK only while OK
// is enabled, Escape and the window's close button as Cancel, and refusals told in an "Error" box over the dialog.
class ModalFormDialog : public QDialog {
public:
    static constexpr int kMargin = 5;

    void setVisible(bool visible) override;

protected:
    ModalFormDialog(const QString& title, QWidget* parent);

    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // OK left of Cancel, pushed to the right edge.
    QHBoxLayout* okCancelRow();

    // Call once the layout is complete: the size it asks for, at least `minimum` and room for the whole title,
    // becomes the only size.
    void fixSize(QSize minimum = {});
    // Call once the layout is complete: every key release anywhere in the dialog then reaches keyReleasedIn.
    void watchKeyReleases();
    // The receiver is the widget that had the key, or one it passed the key on to.
    virtual void keyReleasedIn(QObject* receiver);
    virtual void okClicked() = 0;

    // Window-modal over the dialog, so the dialog stays open with its fields as they are.
    void showRefusal(const std::string& message);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

}  // namespace pitvault::ui
