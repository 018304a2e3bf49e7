/*
 * Runs each action once after its delay, on a QTimer that is a child of this object. The map holds
 * the pending timers by handle; firing and cancelling both end in release, which takes the entry
 * out, so a cancel that comes too late finds nothing and returns.
 */
#include "QtTimers.h"

#include <QTimer>

namespace pitvault::ui {

app::TimerHandle QtTimers::startOneShot(int delayMs, std::function<void()> action) {
    const app::TimerHandle handle = m_nextHandle++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, handle, action = std::move(action)] {
        // Released first, so that the action may cancel its own handle or start new timers.
        release(handle);
        action();
    });
    m_pending.emplace(handle, timer);
    timer->start(delayMs);
    return handle;
}

void QtTimers::cancel(app::TimerHandle handle) {
    const auto found = m_pending.find(handle);
    if (found == m_pending.end()) {
        return;
    }
    found->second->stop();
    release(handle);
}

// The handle must still be pending, since the lookup's result is used at once.
void QtTimers::release(app::TimerHandle handle) {
    const auto found = m_pending.find(handle);
    found->second->deleteLater();
    m_pending.erase(found);
}

}  // namespace pitvault::ui
