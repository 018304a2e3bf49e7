/*
 * Compares the four performance tables with copies typed here as hexadecimal text, then checks
 * which table each choice leads to and how the levels are named. The typed copies are parsed by a
 * helper that also checks their length, and the same constants serve as expected values for the
 * choices, so a wrong table shows up in the first test before it confuses the second.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include "presets/PerformanceTables.h"

namespace pitvault::presets {
namespace {

// Reads until the text ends or something isn't hexadecimal. Too many values make at() throw, and
// too few leave the count below 68.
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

// Value-initialised, so all 68 bytes are zero.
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
    // The counts check the typed rows independently of the program's tables: a 01 mistyped the
    // same way in both would still change the number.
    EXPECT_EQ(std::ranges::count(kLevel1, 1), 24);
    EXPECT_EQ(std::ranges::count(kLevel2, 1), 34);
    EXPECT_EQ(std::ranges::count(kLevel3, 1), 40);
}

TEST(PerformanceTables, TheTableEachChoiceWrites) {
    using enum PerformanceChoice;
    struct Case {
        PerformanceChoice choice;
        PerformanceLevel fileLevel;
        // An empty optional means that no table is written. That differs from kStock, whose zeros
        // are a table to write.
        std::optional<PerformanceTable> table;
    };
    // DetectFromFile follows the file's level. The named choices are paired with a different level
    // to show that they ignore it: Stock with a Level 3 file still gives zeros.
    const Case cases[] = {
        {DetectFromFile, PerformanceLevel::Stock, kStock},
        {DetectFromFile, PerformanceLevel::Level1, kLevel1},
        {DetectFromFile, PerformanceLevel::Level2, kLevel2},
        {DetectFromFile, PerformanceLevel::Level3, kLevel3},
        {Stock, PerformanceLevel::Level3, kStock},
        {Level1, PerformanceLevel::Stock, kLevel1},
        {Level2, PerformanceLevel::Stock, kLevel2},
        {Level3, PerformanceLevel::Stock, kLevel3},
        {KeepSlotsBlock, PerformanceLevel::Level1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(performanceTableFor(c.choice, c.fileLevel), c.table)
            << static_cast<int>(c.choice) << " with level " << static_cast<int>(c.fileLevel);
    }
}

TEST(PerformanceTables, LevelNames) {
    using enum PerformanceLevel;
    const std::pair<PerformanceLevel, const char*> cases[] = {
        {Stock, "Stock"}, {Level1, "Level 1"}, {Level2, "Level 2"}, {Level3, "Level 3"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(levelName(level), name) << static_cast<int>(level);
    }
}

}  // namespace
}  // namespace pitvault::presets
