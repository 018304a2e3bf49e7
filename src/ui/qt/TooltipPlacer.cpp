#include "TooltipPlacer.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace pitvault::ui {

namespace {

// The toolkit's tooltip window; it places itself below the pointer when shown.
QWidget* shownTooltipWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Below the control; above it when the screen ends first, and never past the screen's right edge.
QPoint tooltipPosition(const QWidget& control, QSize tipSize) {
    QPoint position = control.mapToGlobal(QPoint(0, control.height()));
    const QRect screen = control.screen()->geometry();
    if (position.y() + tipSize.height() > screen.bottom() + 1) {
        position.setY(control.mapToGlobal(QPoint(0, 0)).y() - tipSize.height());
    }
    position.setX(std::max(screen.left(), std::min(position.x(), screen.right() + 1 - tipSize.width())));
    return position;
}

}  // namespace

void TooltipPlacer::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool TooltipPlacer::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || !control || control->toolTip().isEmpty()) {
        return QObject::eventFilter(watched, event);
    }
    // The tip goes away once the pointer leaves the control.
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), control->toolTip(), control,
                       control->rect());
    if (QWidget* tip = shownTooltipWindow()) {
        tip->move(tooltipPosition(*control, tip->size()));
    }
    return true;
}

}  // namespace pitvault::ui
