#pragma once

#include <QObject>
#include <map>

#include "app/Timers.h"

class QTimer;

namespace pitvault::ui {

// One-shot timers of the event loop. Each timer lives only until it fires or is cancelled, so a
// handle never refers to a timer that could fire twice.
class QtTimers final : public QObject, public app::Timers {
    Q_OBJECT

public:
    app::TimerHandle startOneShot(int delayMs, std::function<void()> action) override;
    void cancel(app::TimerHandle handle) override;

private:
    // Forgets the timer and lets it be deleted once its current event is done.
    void release(app::TimerHandle handle);

    app::TimerHandle m_nextHandle = 1;
    std::map<app::TimerHandle, QTimer*> m_pending;
};

}  // namespace pitvault::ui
