#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pitvault::app {

// A moment of the wall clock in local time, to the second.
struct LocalDateTime {
    int year = 0;
    // 1..12
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The wall clock's local time now; none when the system can't tell it. Tests set one of their own.
using WallClock = std::function<std::optional<LocalDateTime>()>;

std::optional<LocalDateTime> systemLocalNow();

// "20261216-210405": the moment as files made then are named, sorting as time runs.
std::string stampText(const LocalDateTime& time);

}  // namespace pitvault::app
