#pragma once

#include <QListWidget>

namespace pitvault::ui {

// The list of one garage's slots. Once it has rows, one of them stays highlighted: the user can
// move the highlight but never take it away, so a slot command always acts on a slot they can see.
// Choosing a row, the highlighted one included, is reported as `rowChosen`.
class GarageList final : public QListWidget {
    Q_OBJECT

public:
    explicit GarageList(QWidget* parent = nullptr);
    // Shown in the middle of the list while it has no rows: what to do to fill it.
    void setEmptyHint(const QString& hint);
    const QString& emptyHint() const { return m_emptyHint; }

signals:
    // A row was chosen with the mouse or the keyboard, or highlighted by the program.
    void rowChosen();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasHighlight() const;

    // The highlight moved since the last mouse press, which has then been reported already.
    bool m_movedSincePress = false;
    QString m_emptyHint;
};

}  // namespace pitvault::ui
