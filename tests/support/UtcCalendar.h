#pragma once

#include <ctime>
#include <optional>

namespace pitvault::test {

// The calendar of UTC, so that a time's text doesn't follow the machine's zone.
inline std::optional<std::tm> utcCalendar(std::time_t seconds) {
    std::tm fields{};
#ifdef _WIN32
    const bool converted = gmtime_s(&fields, &seconds) == 0;
#else
    const bool converted = gmtime_r(&seconds, &fields) != nullptr;
#endif
    return converted ? std::optional(fields) : std::nullopt;
}

}  // namespace pitvault::test
