// Ends a start-up probe the moment its window is on screen: after the first expose of the window
// has been handled, which paints the window and flushes it. The process ends there and then, so
// that its figure is start-up alone and not the taking down of the window and of Qt.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace pitvault::bench {

class QuitWhenShown : public QObject {
public:
    // Watches every event of the application, so that an expose handled within show() is seen too;
    // made before the window is shown.
    QuitWhenShown() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
            // Posted now, run once the expose in hand has been painted and flushed.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

}  // namespace pitvault::bench
