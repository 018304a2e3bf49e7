#include "SlotNumberDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/ProfileLayout.h"

namespace pitvault::ui {

namespace {

// The larger garage's count: both lists keep one column width, so their names stand alike on either tab.
constexpr int kMostSlots = static_cast<int>(core::profile::kMyCarsSlotCount);

// The margin the style keeps between a row's edge and its text, kept before the number too.
int textMargin(const QStyle& style) {
    return style.pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
}

int widestNumber(const QFontMetrics& metrics) {
    int widest = 0;
    for (int number = 1; number <= kMostSlots; ++number) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(number)));
    }
    return widest;
}

}  // namespace

int SlotNumberDelegate::numberColumnWidth(const QFontMetrics& metrics, const QStyle& style) {
    return textMargin(style) + widestNumber(metrics) + metrics.averageCharWidth();
}

void SlotNumberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QStyle* style = row.widget != nullptr ? row.widget->style() : QApplication::style();
    // The row's background and highlight run under the number as well.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, row.widget);

    const bool selected = row.state.testFlag(QStyle::State_Selected);
    QPalette::ColorGroup group = QPalette::Normal;
    if (!row.state.testFlag(QStyle::State_Enabled)) {
        group = QPalette::Disabled;
    } else if (!row.state.testFlag(QStyle::State_Active)) {
        group = QPalette::Inactive;
    }
    const int margin = textMargin(*style);
    const QRect numberArea(row.rect.left() + margin, row.rect.top(), widestNumber(row.fontMetrics), row.rect.height());
    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(numberArea, Qt::AlignRight | Qt::AlignVCenter, QString::number(index.row() + 1));
    painter->restore();

    QStyleOptionViewItem name = row;
    name.rect.setLeft(row.rect.left() + numberColumnWidth(row.fontMetrics, *style));
    // The focus goes round the whole row, number and all.
    name.state.setFlag(QStyle::State_HasFocus, false);
    style->drawControl(QStyle::CE_ItemViewItem, &name, painter, name.widget);
    if (row.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(row);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = row.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, row.widget);
    }
}

QSize SlotNumberDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    return QStyledItemDelegate::sizeHint(option, index) + QSize(numberColumnWidth(option.fontMetrics, *style), 0);
}

}  // namespace pitvault::ui
