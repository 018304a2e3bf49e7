#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace pitvault::presets {

// A moment in local time as "YYYY-MM-DD HH:MM:SS", followed by ".ffffff" only when its microseconds
// are not zero; "n/a" for a moment the system calendar can't express.
std::string dateText(std::chrono::system_clock::time_point time);

// The calendar fields of a whole second in local time; none when the system calendar can't express it.
std::optional<std::tm> localCalendarTime(std::time_t seconds);

}  // namespace pitvault::presets
