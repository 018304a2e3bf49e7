#include "LeftAlignedButton.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace pitvault::ui {

namespace {

// The style's own gap between a push button's icon and its text.
constexpr int kIconGap = 4;
// Room around the label: less at the left, where the icon starts, than at the right.
constexpr int kLeftPadding = 4;
constexpr int kRightPadding = 8;
constexpr int kVerticalPadding = 3;

}  // namespace

LeftAlignedButton::LeftAlignedButton(QAction* action, QWidget* parent) : QPushButton(parent), m_action(action) {
    addAction(action);
    showAction();
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

void LeftAlignedButton::actionEvent(QActionEvent* event) {
    if (event->type() == QEvent::ActionChanged && event->action() == m_action) {
        showAction();
    }
    QPushButton::actionEvent(event);
}

void LeftAlignedButton::showAction() {
    if (text() != m_action->iconText() || icon().cacheKey() != m_action->icon().cacheKey()) {
        setText(m_action->iconText());
        setIcon(m_action->icon());
        forgetSize();
    }
    setToolTip(m_action->toolTip());
    setEnabled(m_action->isEnabled());
}

void LeftAlignedButton::forgetSize() {
    m_sizeHint = QSize();
    m_labelWidth = -1;
    updateGeometry();
}

int LeftAlignedButton::labelWidth(const QStyleOptionButton& option) const {
    if (m_labelWidth < 0) {
        const int iconWidth = option.icon.isNull() ? 0 : option.iconSize.width() + kIconGap;
        m_labelWidth = iconWidth + option.fontMetrics.horizontalAdvance(option.text);
    }
    return m_labelWidth;
}

QSize LeftAlignedButton::sizeHint() const {
    if (m_sizeHint.isValid()) {
        return m_sizeHint;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int contentHeight = std::max(option.iconSize.height(), option.fontMetrics.height());
    m_sizeHint = QSize(labelWidth(option) + kLeftPadding + kRightPadding + 2 * frame,
                       contentHeight + 2 * kVerticalPadding + 2 * frame);
    return m_sizeHint;
}

void LeftAlignedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetSize();
    }
    QPushButton::changeEvent(event);
}

void LeftAlignedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The button as the style draws it, focus ring included, without its label.
    QStyleOptionButton frame = option;
    frame.text.clear();
    frame.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, frame);
    // The style centres the label in the rectangle it is given: one just as wide puts it at the left.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.rect = QRect(border + kLeftPadding, 0, labelWidth(option), height());
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

}  // namespace pitvault::ui
