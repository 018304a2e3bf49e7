#pragma once

#include <string>
#include <string_view>

#include "settings/SettingsFile.h"

namespace pitvault::test {

// An expected settings file written with "\n", in the line ends that `lineEnding` asks for.
inline std::string withLineEnds(std::string_view lines,
                                settings::LineEnding lineEnding = settings::platformLineEnding()) {
    std::string result;
    for (char c : lines) {
        if (c == '\n' && lineEnding == settings::LineEnding::CrLf) {
            result.push_back('\r');
        }
        result.push_back(c);
    }
    return result;
}

}  // namespace pitvault::test
