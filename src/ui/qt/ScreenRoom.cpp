/*
 * Arithmetic that keeps a window and its frame within the part of the screen open to it.
 * windowRoomOnScreen gathers the live geometry for windowRoom; the rest work on plain sizes and
 * rectangles.
 */
#include "ScreenRoom.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pitvault::ui {

QSize windowRoom(const QRect& available, const QMargins& frame) {
    // A frame larger than the area would give a negative size; this stops at zero.
    return available.marginsRemoved(frame).size().expandedTo(QSize(0, 0));
}

QSize boundedMinimumSize(QSize minimum, QSize room) {
    return minimum.boundedTo(room);
}

QPoint placedWithin(const QRect& frame, const QRect& available) {
    QRect placed = frame;
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    // Left and top come last so that they win for an oversized frame: 1200 wide at 0, in an area
    // from 0 to 999, it goes to -200 and then back to 0.
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    return placed.topLeft();
}

QSize windowRoomOnScreen(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    if (frame.isNull()) {
        frame.setTop(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    }
    return windowRoom(window.screen()->availableGeometry(), frame);
}

}  // namespace pitvault::ui
