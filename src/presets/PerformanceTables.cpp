#include "PerformanceTables.h"

namespace pitvault::presets {

const std::array<PerformanceTable, 4> perfLevels{{
    {},
    {
        1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1,  //
        1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0,  //
        0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1,  //
        0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0,  //
    },
    {
        1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0, 1,  //
        1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0,  //
        0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1,  //
        0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0,  //
    },
    {
        1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1,  //
        0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0,  //
        0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1,  //
        1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1,  //
    },
}};

std::optional<PerformanceTable> performanceTableFor(int choice, std::uint8_t levelByte) {
    if (choice == kDetectLevelChoice) {
        return perfLevels[levelByte < perfLevels.size() ? levelByte : perfLevels.size() - 1];
    }
    if (choice >= 0 && static_cast<std::size_t>(choice) < perfLevels.size()) {
        return perfLevels[static_cast<std::size_t>(choice)];
    }
    return std::nullopt;
}

}  // namespace pitvault::presets
