#include "GarageList.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "SlotDragData.h"
#include "SlotNumberDelegate.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::ui {

namespace {

// How thick the frame of a drop's row and the line of a move's place are drawn.
constexpr int kDropMarkWidth = 2;
// How far the ticks at the ends of a move's line reach above and below it.
constexpr int kDropLineTick = 3;

// What the list takes: a slot, or files; what they are is for the commands to tell.
bool carriesSlotOrFiles(const QMimeData* data) {
    return draggedSlot(data).has_value() || !draggedFiles(data).empty();
}

}  // namespace

GarageList::GarageList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new SlotNumberDelegate(this));
    // The list's own model never moves a row: a drop runs a command, which refills the list.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (const std::optional<int> row = highlightedRow()) {
            m_movedSincePress = true;
            emit rowChosen(*row);
        }
    });
    // A click that leaves the highlight where it was is a choice all the same.
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (!m_movedSincePress) {
            reportChoice();
        }
    });
}

QItemSelectionModel::SelectionFlags GarageList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Ctrl+click and Ctrl+Space would deselect the highlighted row, a click beside the rows would clear it.
    if (!index.isValid() || !command.testFlag(QItemSelectionModel::Select)) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

void GarageList::mousePressEvent(QMouseEvent* event) {
    m_movedSincePress = false;
    QListWidget::mousePressEvent(event);
}

// The second press of a double click arrives here instead of as a press.
void GarageList::mouseDoubleClickEvent(QMouseEvent* event) {
    m_movedSincePress = false;
    QListWidget::mouseDoubleClickEvent(event);
}

void GarageList::keyPressEvent(QKeyEvent* event) {
    const bool overHighlight = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
                               selectionModel()->isSelected(currentIndex());
    QListWidget::keyPressEvent(event);
    if (overHighlight) {
        reportChoice();
    }
}

std::optional<int> GarageList::highlightedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.constFirst().row();
}

void GarageList::highlightRow(int row) {
    const QSignalBlocker blocker(this);
    setCurrentRow(row);
}

void GarageList::reportChoice() {
    if (const std::optional<int> row = highlightedRow()) {
        emit rowChosen(*row);
    }
}

void GarageList::setEmptyHint(const QString& hint) {
    m_emptyHint = hint;
    viewport()->update();
}

void GarageList::setSlotCount(int slotCount) {
    m_slotCount = slotCount;
    updateGeometry();
}

int GarageList::rowHeight() const {
    if (count() > 0) {
        return sizeHintForRow(0);
    }
    // As the delegate measures a row of one line of text: an empty slot's.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QString::fromUtf8(xname::kEmptySlotName.data(), static_cast<qsizetype>(xname::kEmptySlotName.size()));
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
}

QSize GarageList::sizeHint() const {
    const QSize natural = QListWidget::sizeHint();
    if (m_slotCount == 0) {
        return natural;
    }
    return {natural.width(), m_slotCount * rowHeight() + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height()};
}

void GarageList::startDrag(Qt::DropActions) {
    if (const QModelIndex index = currentIndex(); index.isValid()) {
        m_draggedRow = index.row();
        emit rowDragStarted(index.row());
        m_draggedRow = -1;
        clearDropMark();
    }
}

// Taken wherever it enters, so that the moves that follow can find a place for it.
void GarageList::dragEnterEvent(QDragEnterEvent* event) {
    if (!carriesSlotOrFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    showDropMarkAt(event->mimeData(), event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void GarageList::dragMoveEvent(QDragMoveEvent* event) {
    if (!carriesSlotOrFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    // Near an edge the list scrolls, so that every row can be reached in a short window.
    const int edge = sizeHintForRow(0);
    const int y = event->position().toPoint().y();
    if (y < edge) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    } else if (y > viewport()->height() - edge) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    }
    if (!showDropMarkAt(event->mimeData(), event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void GarageList::dragLeaveEvent(QDragLeaveEvent* event) {
    clearDropMark();
    event->accept();
}

void GarageList::dropEvent(QDropEvent* event) {
    const bool lands = showDropMarkAt(event->mimeData(), event->position().toPoint());
    const int row = m_dropRow;
    const int gap = m_dropGap;
    clearDropMark();
    if (!lands) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (gap >= 0) {
        emit rowDroppedAt(m_draggedRow, rowForGap(gap));
    } else {
        emit droppedOnRow(row, event->mimeData());
    }
}

bool GarageList::showDropMarkAt(const QMimeData* data, QPoint position) {
    int row = -1;
    int gap = -1;
    // A row dropped among its own list moves there: it lands between two rows, not on one.
    if (m_draggedRow >= 0 && draggedSlot(data)) {
        gap = gapAt(position);
        // Either side of the row itself it stays where it is.
        if (gap >= 0 && rowForGap(gap) == m_draggedRow) {
            gap = -1;
        }
    } else {
        row = indexAt(position).row();
    }
    if (row != m_dropRow || gap != m_dropGap) {
        m_dropRow = row;
        m_dropGap = gap;
        viewport()->update();
    }
    return row >= 0 || gap >= 0;
}

int GarageList::gapAt(QPoint position) const {
    if (const QModelIndex index = indexAt(position); index.isValid()) {
        return position.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
    }
    // Below the last row it goes last.
    if (count() > 0 && position.y() > visualRect(model()->index(count() - 1, 0)).bottom()) {
        return count();
    }
    return -1;
}

void GarageList::clearDropMark() {
    m_dropRow = -1;
    m_dropGap = -1;
    viewport()->update();
}

void GarageList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (m_dropRow >= 0) {
        // The row a drop would land on, framed in the highlight's colour over whatever it shows.
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), kDropMarkWidth));
        painter.drawRect(visualRect(model()->index(m_dropRow, 0)).adjusted(1, 1, -1, -1));
        return;
    }
    if (m_dropGap >= 0) {
        // The line between the two rows the moved row goes between, with a tick at either end.
        const int y = m_dropGap < count() ? visualRect(model()->index(m_dropGap, 0)).top()
                                          : visualRect(model()->index(count() - 1, 0)).bottom() + 1;
        const int width = viewport()->width();
        const QColor colour = palette().color(QPalette::Highlight);
        QPainter painter(viewport());
        painter.fillRect(QRect(0, y - kDropMarkWidth / 2, width, kDropMarkWidth), colour);
        painter.fillRect(QRect(0, y - kDropLineTick, kDropMarkWidth, 2 * kDropLineTick), colour);
        painter.fillRect(QRect(width - kDropMarkWidth, y - kDropLineTick, kDropMarkWidth, 2 * kDropLineTick), colour);
        return;
    }
    if (count() != 0 || m_emptyHint.isEmpty()) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap,
                     m_emptyHint);
}

}  // namespace pitvault::ui
