#include "DateText.h"

#include <cstdio>
#include <ctime>

namespace pitvault::presets {

namespace {

bool toLocalTime(std::time_t seconds, std::tm& local) {
#ifdef _WIN32
    return localtime_s(&local, &seconds) == 0;
#else
    return localtime_r(&seconds, &local) != nullptr;
#endif
}

}  // namespace

std::string dateText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Flooring keeps the sub-second part non-negative for moments before 1970, so the seconds and
    // the microseconds always add up to the moment itself.
    const auto wholeSeconds = floor<seconds>(time);
    const auto micros = duration_cast<microseconds>(time - wholeSeconds).count();
    std::tm local{};
    if (!toLocalTime(static_cast<std::time_t>(wholeSeconds.time_since_epoch().count()), local)) {
        return "n/a";
    }
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                               local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    if (micros != 0) {
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%06lld",
                                static_cast<long long>(micros));
    }
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace pitvault::presets
