#pragma once

#include <QPushButton>

class QAction;

namespace pitvault::ui {

// A push button that shows an action, as a tool button shows its default action: the action's icon text, icon,
// tooltip and state, kept as the action changes; a click triggers it. The action's keys count wherever the button
// is in sight. Its icon and text start at its left edge, so that a column of them reads as a list. Drawn by the
// style as any push button, only with its label moved; a style sheet would do the same, but makes every button it
// reaches slower to size and to paint.
class LeftAlignedButton final : public QPushButton {
    Q_OBJECT

public:
    explicit LeftAlignedButton(QAction* action, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void showAction();
    void forgetSize();

    // The width of the icon, the gap after it and the text, as the style lays them out.
    int labelWidth(const QStyleOptionButton& option) const;

    QAction* m_action;
    // Layouts ask for the size many times over, and measuring the text shapes it anew each time; it is measured
    // again when the text, the icon, the font or the style change.
    mutable QSize m_sizeHint;
    mutable int m_labelWidth = -1;
};

}  // namespace pitvault::ui
