/*
 * Holds one 68-byte table per performance level and picks the one an import choice asks for. The
 * level's number is the index into the list, so the order of the tables must follow the enum.
 */
#include "PerformanceTables.h"

namespace pitvault::presets {

// The empty braces make Stock's table 68 zero bytes. The others are four rows of 17 values; a
// value left out would still compile, shift those after it and end the table in a zero.
const std::array<PerformanceTable, kPerformanceLevels.size()> perfLevels{{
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

std::string_view levelName(PerformanceLevel level) {
    switch (level) {
        case PerformanceLevel::Stock:
            return "Stock";
        case PerformanceLevel::Level1:
            return "Level 1";
        case PerformanceLevel::Level2:
            return "Level 2";
        case PerformanceLevel::Level3:
            return "Level 3";
    }
    // Reached only by a value outside the enum.
    return {};
}

const PerformanceTable& performanceTable(PerformanceLevel level) {
    // The index isn't checked, so a level taken from a file byte must be brought into range first,
    // as levelOfByte in PresetFile.cpp does.
    return perfLevels[static_cast<std::size_t>(level)];
}

std::optional<PerformanceTable> performanceTableFor(PerformanceChoice choice, PerformanceLevel fileLevel) {
    switch (choice) {
        case PerformanceChoice::DetectFromFile:
            return performanceTable(fileLevel);
        case PerformanceChoice::KeepSlotsBlock:
            // Not the same as Stock, whose table of zeros is a real table to write.
            return std::nullopt;
        case PerformanceChoice::Stock:
            return performanceTable(PerformanceLevel::Stock);
        case PerformanceChoice::Level1:
            return performanceTable(PerformanceLevel::Level1);
        case PerformanceChoice::Level2:
            return performanceTable(PerformanceLevel::Level2);
        case PerformanceChoice::Level3:
            return performanceTable(PerformanceLevel::Level3);
    }
    return std::nullopt;
}

}  // namespace pitvault::presets
