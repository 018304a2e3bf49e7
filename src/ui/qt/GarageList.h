#pragma once

#include <QListWidget>
#include <optional>

namespace pitvault::ui {

// The list of one garage's slots. Once it has rows, one of them stays highlighted: the user can
// move the highlight but never take it away, so a slot command always acts on a slot they can see.
// Choosing a row, the highlighted one included, is reported as `rowChosen`; the program's own highlight is not.
class GarageList final : public QListWidget {
    Q_OBJECT

public:
    explicit GarageList(QWidget* parent = nullptr);
    // Shown in the middle of the list while it has no rows: what to do to fill it.
    void setEmptyHint(const QString& hint);
    const QString& emptyHint() const { return m_emptyHint; }

    // The highlighted row; none while the list has no rows.
    std::optional<int> highlightedRow() const;
    // Highlights `row` as the program's own choice, so it is not reported as the user's.
    void highlightRow(int row);

    // The row a drag from outside the list would drop on now; none while nothing is dragged over the list, and
    // while the list's own row is dragged, which goes between two rows.
    int dropRow() const { return m_dropRow; }

    // The number of slots the list is made for: its natural height shows them all, also while it has no rows yet.
    void setSlotCount(int slotCount);
    QSize sizeHint() const override;

signals:
    // `row` was chosen with the mouse or the keyboard, or highlighted other than through highlightRow.
    void rowChosen(int row);
    // The user began to drag `row` out of the list; the drag runs until the connected slots return.
    void rowDragStarted(int row);
    // A drag from outside the list that carries files or a slot was dropped on `row`.
    void droppedOnRow(int row, const QMimeData* data);
    // The list's own row `from` was dropped between two rows: it goes to `to`, the rows between it and there shifting
    // one place towards where it was.
    void rowDroppedAt(int from, int to);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Reports the highlighted row as chosen, when there is one.
    void reportChoice();
    // The height of one row as the list draws its rows, known before it has any.
    int rowHeight() const;
    // Shows where a drag of `data` at `position` would land: between two rows for the list's own row, on a row for
    // anything else. False when it would land nowhere, or move nothing.
    bool showDropMarkAt(const QMimeData* data, QPoint position);
    // The gap between rows at `position`, counted by the row after it (the row count after the last); none beside
    // the rows.
    int gapAt(QPoint position) const;
    // Where the list's own dragged row lands when dropped in `gap`.
    int rowForGap(int gap) const { return gap > m_draggedRow ? gap - 1 : gap; }
    void clearDropMark();

    // The highlight moved since the last mouse press, which has then been reported already.
    bool m_movedSincePress = false;
    QString m_emptyHint;
    int m_dropRow = -1;
    int m_dropGap = -1;
    // The list's own row while a drag of it runs; none at other times.
    int m_draggedRow = -1;
    int m_slotCount = 0;
};

}  // namespace pitvault::ui
