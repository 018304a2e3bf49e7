#include "GarageList.h"

#include <QKeyEvent>
#include <QPainter>

namespace pitvault::ui {

GarageList::GarageList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (hasHighlight()) {
            m_movedSincePress = true;
            emit rowChosen();
        }
    });
    // A click that leaves the highlight where it was is a choice all the same.
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (!m_movedSincePress && hasHighlight()) {
            emit rowChosen();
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
    if (overHighlight && hasHighlight()) {
        emit rowChosen();
    }
}

bool GarageList::hasHighlight() const {
    return selectionModel()->hasSelection();
}

void GarageList::setEmptyHint(const QString& hint) {
    m_emptyHint = hint;
    viewport()->update();
}

void GarageList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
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
