#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include "presets/PerformanceTables.h"

namespace pitvault::presets {
namespace {

PerformanceTable tableOf(const std::string& hexRows) {
    PerformanceTable table{};
    std::istringstream in(hexRows);
    std::size_t i = 0;
    for (unsigned value = 0; in >> std::hex >> value; ++i) {
        table.at(i) = static_cast<std::uint8_t>(value);
    }
    EXPECT_EQ(i, 68u);
    return table;
}

const PerformanceTable kStock{};
const PerformanceTable kLevel1 = tableOf(
    "01 01 00 00 00 00 01 01 01 00 00 00 01 00 00 01 01 "
    "01 01 00 00 00 00 00 00 00 01 00 00 01 01 00 00 00 "
    "00 00 00 00 01 01 01 00 00 00 00 01 00 00 01 01 01 "
    "00 00 01 00 00 01 00 00 01 00 00 01 00 00 00 00 00");
const PerformanceTable kLevel2 = tableOf(
    "01 01 01 01 00 00 01 01 00 01 01 00 00 01 00 00 01 "
    "01 01 01 01 01 00 00 00 00 00 01 00 00 01 01 01 00 "
    "00 00 01 00 00 01 00 01 01 00 00 01 01 01 01 01 01 "
    "00 00 00 01 00 00 01 00 00 01 00 00 01 00 00 01 00");
const PerformanceTable kLevel3 = tableOf(
    "01 01 01 01 01 01 01 01 00 00 01 01 00 00 01 00 01 "
    "00 00 01 01 01 01 01 01 01 00 00 01 00 01 00 00 00 "
    "00 01 01 01 00 01 00 00 01 01 01 01 00 01 01 01 01 "
    "01 01 00 00 01 00 00 01 00 00 01 00 00 01 00 00 01");

TEST(PerformanceTables, TheFourTablesByteForByte) {
    ASSERT_EQ(perfLevels.size(), 4u);
    EXPECT_EQ(perfLevels[0], kStock);
    EXPECT_EQ(perfLevels[1], kLevel1);
    EXPECT_EQ(perfLevels[2], kLevel2);
    EXPECT_EQ(perfLevels[3], kLevel3);
    EXPECT_EQ(std::ranges::count(kLevel1, 1), 24);
    EXPECT_EQ(std::ranges::count(kLevel2, 1), 34);
    EXPECT_EQ(std::ranges::count(kLevel3, 1), 40);
}

TEST(PerformanceTables, TheTableEachChoiceWrites) {
    using enum PerformanceChoice;
    struct Case {
        PerformanceChoice choice;
        std::uint8_t levelByte;
        std::optional<PerformanceTable> table;
    };
    const Case cases[] = {
        {DetectFromFile, 0, kStock},
        {DetectFromFile, 1, kLevel1},
        {DetectFromFile, 2, kLevel2},
        {DetectFromFile, 3, kLevel3},
        {DetectFromFile, 7, kLevel3},
        {DetectFromFile, 255, kLevel3},
        {Stock, 3, kStock},
        {Level1, 0, kLevel1},
        {Level2, 0, kLevel2},
        {Level3, 0, kLevel3},
        {KeepSlotsBlock, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(performanceTableFor(c.choice, c.levelByte), c.table)
            << static_cast<int>(c.choice) << " with byte " << int{c.levelByte};
    }
}

}  // namespace
}  // namespace pitvault::presets
