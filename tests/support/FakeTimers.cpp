/*
 * A hand-driven clock keeps the pending timers by handle and runs the due ones on the caller's
 * stack.
 */
#include "FakeTimers.h"

#include <algorithm>

namespace pitvault::test {

app::TimerHandle FakeTimers::startOneShot(int delayMs, std::function<void()> action) {
    const app::TimerHandle handle = m_nextHandle++;
    m_pending.emplace(handle, Pending{m_now + delayMs, std::move(action)});
    return handle;
}

void FakeTimers::advance(long long ms) {
    const long long end = m_now + ms;
    while (true) {
        // Of timers due together, the lowest handle, the one started first, wins.
        const auto next = std::ranges::min_element(m_pending, {}, [](const auto& entry) { return entry.second.due; });
        if (next == m_pending.end() || next->second.due > end) {
            break;
        }
        m_now = next->second.due;
        auto action = std::move(next->second.action);
        // Erased before it runs, so the action may start or cancel timers.
        m_pending.erase(next);
        action();
    }
    m_now = end;
}

}  // namespace pitvault::test
