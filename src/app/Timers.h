#pragma once

#include <cstdint>
#include <functional>

namespace pitvault::app {

using TimerHandle = std::uint64_t;

// One-shot timers whose actions run on the user-interface thread.
class Timers {
public:
    virtual ~Timers() = default;
    virtual TimerHandle startOneShot(int delayMs, std::function<void()> action) = 0;
    // Cancelling a timer that has fired, or was cancelled before, does nothing.
    virtual void cancel(TimerHandle handle) = 0;
};

}  // namespace pitvault::app
