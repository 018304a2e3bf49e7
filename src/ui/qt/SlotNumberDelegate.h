#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;
class QStyle;

namespace pitvault::ui {

// Draws a garage list's row with its slot number before the name, in a column of its own as wide as the widest
// number, so that the names stand aligned and the messages' "slot 7" can be found at a glance. The row's text, what
// assistive tools read, stays the name alone.
class SlotNumberDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How far the name starts from the row's left edge: the number column with the margins on either side of it.
    static int numberColumnWidth(const QFontMetrics& metrics, const QStyle& style);
};

}  // namespace pitvault::ui
