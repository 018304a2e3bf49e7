#include "ProgramStyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace pitvault::ui {

namespace {

// How much of the highlight colour a highlighted row keeps while its list is not where the keys go.
constexpr double kMutedHighlightShare = 0.3;

// Where a push button's ring goes: just inside its frame, whatever padding a style sheet gives its contents.
constexpr int kButtonRingInset = 3;

QColor blended(const QColor& over, const QColor& under, double share) {
    return QColor::fromRgbF(static_cast<float>(over.redF() * share + under.redF() * (1 - share)),
                            static_cast<float>(over.greenF() * share + under.greenF() * (1 - share)),
                            static_cast<float>(over.blueF() * share + under.blueF() * (1 - share)));
}

// A dotted ring around the control's focus rectangle, in the highlight colour, or in the highlighted text's colour
// where it lies on a highlighted row.
void drawFocusRing(const QStyleOption& option, QPainter& painter, const QWidget* widget) {
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
    const bool onHighlight = focus != nullptr && focus->backgroundColor == option.palette.color(QPalette::Highlight);
    const bool button = qobject_cast<const QPushButton*>(widget) != nullptr;
    const QRect ring =
        button ? widget->rect().adjusted(kButtonRingInset, kButtonRingInset, -kButtonRingInset, -kButtonRingInset)
               : option.rect;
    QPen pen(option.palette.color(onHighlight ? QPalette::HighlightedText : QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ring.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kWakeUpDelayMs;
    }
    // The toolkit shows a neighbour's tooltip at once while this time runs after a tooltip appeared.
    if (hint == SH_ToolTip_FallAsleepDelay) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
        case PE_FrameFocusRect:
            // Drawn whenever the control has the focus, not only once the focus was moved by a key: a click on
            // Cancel leaves the focus there too.
            drawFocusRing(*option, *painter, widget);
            return;
        case PE_Frame:
            if (option->state.testFlag(State_HasFocus) && qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
                QProxyStyle::drawPrimitive(element, option, painter, widget);
                painter->save();
                painter->setPen(option->palette.color(QPalette::Highlight));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    // The platform style marks a focused button only with the outline that the default button wears too.
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The highlight of a window in the background, which a list or tree without the keyboard focus also shows: light
// enough that the row's text keeps its usual colour.
void ProgramStyle::polish(QPalette& palette) {
    QProxyStyle::polish(palette);
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     blended(palette.color(QPalette::Active, QPalette::Highlight),
                             palette.color(QPalette::Active, QPalette::Base), kMutedHighlightShare));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
}

}  // namespace pitvault::ui
