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

std::optional<PerformanceTable> performanceTableFor(PerformanceChoice choice, std::uint8_t levelByte) {
    switch (choice) {
        case PerformanceChoice::DetectFromFile:
            return perfLevels[levelByte < perfLevels.size() ? levelByte : perfLevels.size() - 1];
        case PerformanceChoice::KeepSlotsBlock:
            return std::nullopt;
        case PerformanceChoice::Stock:
            return perfLevels[0];
        case PerformanceChoice::Level1:
            return perfLevels[1];
        case PerformanceChoice::Level2:
            return perfLevels[2];
        case PerformanceChoice::Level3:
            return perfLevels[3];
    }
    return std::nullopt;
}

}  // namespace pitvault::presets
