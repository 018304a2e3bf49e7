#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace pitvault::ui {

// The room a window's contents have in `available`, the part of the screen that windows may take, once the window
// manager's frame around them is taken off.
QSize windowRoom(const QRect& available, const QMargins& frame);

// The minimum size a window asks for, shrunk in each direction where the room is smaller: a screen too small for it
// would otherwise hold the window's lower or right part out of sight.
QSize boundedMinimumSize(QSize minimum, QSize room);

// Where a window's frame goes to lie wholly in `available`, moved as little as it can be; a frame too large for it
// keeps its top left corner in it.
QPoint placedWithin(const QRect& frame, const QRect& available);

// The room of `window` on its screen, with its frame as the window manager drew it, or the style's title bar
// before the window has been framed.
QSize windowRoomOnScreen(const QWidget& window);

}  // namespace pitvault::ui
