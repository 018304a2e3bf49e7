#pragma once

#include <chrono>
#include <string>

namespace pitvault::presets {

// A moment in local time as "YYYY-MM-DD HH:MM:SS", followed by ".ffffff" only when its microseconds
// are not zero; "n/a" for a moment the system calendar can't express.
std::string dateText(std::chrono::system_clock::time_point time);

}  // namespace pitvault::presets
