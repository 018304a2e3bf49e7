#include "WallClock.h"

#include <chrono>

#include "presets/DateText.h"

namespace pitvault::app {

std::optional<LocalDateTime> systemLocalNow() {
    const std::optional<std::tm> local =
        presets::localCalendarTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    if (!local) {
        return std::nullopt;
    }
    return LocalDateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                         local->tm_hour,        local->tm_min,     local->tm_sec};
}

}  // namespace pitvault::app
