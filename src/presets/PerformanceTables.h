#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pitvault::presets {

// The bytes written over a slot's performance block (record bytes 788..855) for each performance level.
inline constexpr std::size_t kPerformanceTableSize = 68;
using PerformanceTable = std::array<std::uint8_t, kPerformanceTableSize>;

// Stock, Level 1, Level 2, Level 3.
extern const std::array<PerformanceTable, 4> perfLevels;

// The choices of the import's performance dialog: the table of the preset file's own level, the slot's
// block left as it is, or the table of one level.
enum class PerformanceChoice { DetectFromFile, KeepSlotsBlock, Stock, Level1, Level2, Level3 };

// The table a choice writes: a level its own table; the automatic choice the table of the preset file's level
// byte (0, 1, 2, anything else Level 3). Nothing when the slot keeps its block.
std::optional<PerformanceTable> performanceTableFor(PerformanceChoice choice, std::uint8_t levelByte);

}  // namespace pitvault::presets
