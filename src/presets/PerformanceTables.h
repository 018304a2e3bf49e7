#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pitvault::presets {

// The game's performance levels. A preset file holds one as the byte of its value.
enum class PerformanceLevel : std::uint8_t { Stock = 0, Level1 = 1, Level2 = 2, Level3 = 3 };

// Every level, lowest first: the order of the export dialog's buttons.
inline constexpr std::array kPerformanceLevels{PerformanceLevel::Stock, PerformanceLevel::Level1,
                                               PerformanceLevel::Level2, PerformanceLevel::Level3};

// "Stock", "Level 1", "Level 2", "Level 3".
std::string_view levelName(PerformanceLevel level);

// The bytes written over a slot's performance block (record bytes 788..855) for each performance level.
inline constexpr std::size_t kPerformanceTableSize = 68;
using PerformanceTable = std::array<std::uint8_t, kPerformanceTableSize>;

// Stock, Level 1, Level 2, Level 3.
extern const std::array<PerformanceTable, kPerformanceLevels.size()> perfLevels;

const PerformanceTable& performanceTable(PerformanceLevel level);

// The choices of the import's performance dialog: the table of the preset file's own level, the slot's
// block left as it is, or the table of one level.
enum class PerformanceChoice { DetectFromFile, KeepSlotsBlock, Stock, Level1, Level2, Level3 };

// The table a choice writes: a level its own table; the automatic choice the table of the preset file's level.
// Nothing when the slot keeps its block.
std::optional<PerformanceTable> performanceTableFor(PerformanceChoice choice, PerformanceLevel fileLevel);

}  // namespace pitvault::presets
