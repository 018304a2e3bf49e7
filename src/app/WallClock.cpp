/*
 * Reads the system clock as local time and writes such a moment as text for file names.
 */
#include "WallClock.h"

#include <chrono>
#include <cstdio>

#include "presets/DateText.h"

namespace pitvault::app {

std::optional<LocalDateTime> systemLocalNow() {
    const std::optional<std::tm> local =
        presets::localCalendarTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    if (!local) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return LocalDateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                         local->tm_hour,        local->tm_min,     local->tm_sec};
}

std::string stampText(const LocalDateTime& time) {
    char text[32];
    // Zero padding keeps the columns aligned: 5 March 2026, 9:04:07 gives "20260305-090407".
    const int length = std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                                     time.hour, time.minute, time.second);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace pitvault::app
