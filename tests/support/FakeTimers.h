#pragma once

#include <functional>
#include <map>

#include "app/Timers.h"

namespace pitvault::test {

// A clock that only moves when a test advances it.
class FakeTimers final : public app::Timers {
public:
    app::TimerHandle startOneShot(int delayMs, std::function<void()> action) override;
    void cancel(app::TimerHandle handle) override { m_pending.erase(handle); }

    // Fires, in time order, every timer that is due within the next `ms` milliseconds.
    void advance(long long ms);
    long long now() const { return m_now; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        long long due;
        std::function<void()> action;
    };
    long long m_now = 0;
    app::TimerHandle m_nextHandle = 1;
    std::map<app::TimerHandle, Pending> m_pending;
};

}  // namespace pitvault::test
