/*
 * Turns a clock moment into local date text in two steps: whole seconds go through the system
 * calendar, and the microseconds are appended as text afterwards.
 */
#include "DateText.h"

#include <cstdio>

namespace pitvault::presets {

std::optional<std::tm> localCalendarTime(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    // The two calls take their arguments in opposite order, and this one reports success as zero,
    // the other as a non-null pointer.
    const bool converted = localtime_s(&local, &seconds) == 0;
#else
    const bool converted = localtime_r(&seconds, &local) != nullptr;
#endif
    return converted ? std::optional(local) : std::nullopt;
}

std::string dateText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Flooring keeps the sub-second part non-negative for moments before 1970, so the seconds and
    // the microseconds always add up to the moment itself.
    const auto wholeSeconds = floor<seconds>(time);
    // A quarter second before 1970 floors to second -1 and leaves 750000 here. Anything finer than
    // a microsecond is dropped.
    const auto micros = duration_cast<microseconds>(time - wholeSeconds).count();
    const std::optional<std::tm> calendar =
        localCalendarTime(static_cast<std::time_t>(wholeSeconds.time_since_epoch().count()));
    if (!calendar) {
        return "n/a";
    }
    const std::tm& local = *calendar;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                               local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // The fraction is written over the first text's closing zero; 42 microseconds add ".000042".
    if (micros != 0) {
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%06lld",
                                static_cast<long long>(micros));
    }
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace pitvault::presets
