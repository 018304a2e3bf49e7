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
    struct Case {
        int choice;
        std::uint8_t levelByte;
        std::optional<PerformanceTable> table;
    };
    const Case cases[] = {
        {-1, 0, kStock},       {-1, 1, kLevel1},     {-1, 2, kLevel2},      {-1, 3, kLevel3}, {-1, 7, kLevel3},
        {-1, 255, kLevel3},    {0, 3, kStock},       {1, 0, kLevel1},       {2, 0, kLevel2},  {3, 0, kLevel3},
        {-2, 1, std::nullopt}, {4, 1, std::nullopt}, {-3, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(performanceTableFor(c.choice, c.levelByte), c.table) << c.choice << " with byte " << int{c.levelByte};
    }
}

}  // namespace
}  // namespace pitvault::presets
