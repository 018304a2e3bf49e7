/*
 * Tests how a car found in the library becomes a row of display text, and how a search picks rows.
 * Two builders make slot and preset cars with fixed defaults, and the fixture holds a catalogue
 * with one user name and a history with one known build. Each test changes only the fields it is
 * about, turns the car into a row through the fixture and compares the columns. Times go through a
 * UTC calendar passed in as a function, so the results do not depend on the machine's time zone.
 */
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "library/LibraryRows.h"
#include "support/FakeFileSystem.h"
#include "support/UtcCalendar.h"

namespace pitvault::library {
namespace {

using test::utcCalendar;

// 2026-12-16 21:04:59 UTC.
const std::chrono::system_clock::time_point kChanged{std::chrono::seconds(1797455099)};

// The default digest "d0" matches no build in the history, so such a car has no preset name unless
// a test passes a known digest.
LibraryCar slotCar(CarFileKind kind, xname::HashBytes hash, std::string digest = "d0") {
    LibraryCar car;
    car.name = "rx7.u2cc";
    car.kind = kind;
    car.hash = hash;
    car.buildDigest = std::move(digest);
    car.modified = kChanged;
    return car;
}

// A preset car carries its car as text in xname rather than as hash bytes, and brings a preset
// name of its own, which a slot car does not have.
LibraryCar presetCar(std::string xname, bool sponsor = false,
                     presets::PerformanceLevel level = presets::PerformanceLevel::Level2,
                     std::string presetName = "STREET") {
    LibraryCar car;
    car.name = "Presets/street.bin";
    car.kind = CarFileKind::Preset;
    car.xname = std::move(xname);
    car.sponsor = sponsor;
    car.level = level;
    car.buildDigest = "d1";
    car.presetName = std::move(presetName);
    car.modified = kChanged;
    return car;
}

class LibraryRowsTest : public ::testing::Test {
protected:
    // The user name shares its hash with the slot bytes 12 34 56 78, so slot and preset cars can
    // both resolve to MYCAR. The registered bytes must stay the ones whose digest kKnownBuild
    // holds, or the history lookups find nothing.
    void SetUp() override {
        m_catalogue.replaceUserXnames({{"MYCAR", "0x12345678"}});
        m_fs.put("/p/known.bin", {});
        ASSERT_TRUE(m_history.registerBuild(m_fs, files::Bytes(748, 3), "NIGHT RUN", "/p/known.bin").ok());
    }
    // Reads the catalogue and history at the time of the call, so a test can change them first and
    // see the effect in the row.
    LibraryRow row(const LibraryCar& car) const { return libraryRow(car, m_catalogue, m_history, utcCalendar); }

    test::FakeFileSystem m_fs;
    xname::XnameCatalogue m_catalogue;
    presets::PresetHistory m_history;
};

// MD5 of 748 bytes of 3, the build the history knows.
constexpr const char* kKnownBuild = "f44bfd0fecf0934f7a99d48facec9874";

TEST_F(LibraryRowsTest, TheCarIsNamedAsTheGaragesNameIt) {
    // Slots are looked up by hash bytes, presets by text that may be a name or a hex number. A
    // hash nobody knows is shown in upper-case hex, so "0xaabbccdd" becomes "0xAABBCCDD", while an
    // unknown name such as NOSUCHCAR stays as written.
    const std::pair<LibraryCar, std::string> cases[] = {
        {slotCar(CarFileKind::MyCarsSlot, {0x00, 0xDC, 0x00, 0x00}), "RX7"},
        {slotCar(CarFileKind::CareerSlot, {0x12, 0x34, 0x56, 0x78}), "MYCAR"},
        {slotCar(CarFileKind::MyCarsSlot, {0xAA, 0xBB, 0xCC, 0xDD}), "0xAABBCCDD"},
        {presetCar("SKYLINE"), "SKYLINE"},
        {presetCar("0x5E3748BE"), "SKYLINE"},
        {presetCar("0x12345678"), "MYCAR"},
        {presetCar("0xaabbccdd"), "0xAABBCCDD"},
        {presetCar("NOSUCHCAR"), "NOSUCHCAR"},
    };
    for (const auto& [car, name] : cases) {
        EXPECT_EQ(row(car).car, name) << name;
    }
}

TEST_F(LibraryRowsTest, ThePresetIsTheHistorysNameElseThePresetFilesOwn) {
    LibraryCar knownSlot = slotCar(CarFileKind::MyCarsSlot, {0x00, 0xDC, 0x00, 0x00}, kKnownBuild);
    EXPECT_EQ(row(knownSlot).preset, "NIGHT RUN");
    EXPECT_EQ(row(slotCar(CarFileKind::MyCarsSlot, {0x00, 0xDC, 0x00, 0x00})).preset, "");
    LibraryCar knownPreset = presetCar("SKYLINE");
    // The car still has its own name STREET, so this shows that the history's name wins when both
    // exist.
    knownPreset.buildDigest = kKnownBuild;
    EXPECT_EQ(row(knownPreset).preset, "NIGHT RUN");
    EXPECT_EQ(row(presetCar("SKYLINE")).preset, "STREET");
    EXPECT_EQ(row(presetCar("SKYLINE", false, presets::PerformanceLevel::Stock, "")).preset, "");
}

TEST_F(LibraryRowsTest, TheKindSaysWhatTheFileIsAndAPresetsMarkAndLevel) {
    using presets::PerformanceLevel;
    // The sponsor mark comes before the level, and Stock is written out like the other levels
    // instead of being left blank.
    const std::pair<LibraryCar, const char*> cases[] = {
        {slotCar(CarFileKind::MyCarsSlot, {1, 2, 3, 4}), "My Cars slot"},
        {slotCar(CarFileKind::CareerSlot, {1, 2, 3, 4}), "Career slot"},
        {slotCar(CarFileKind::CareerSlotWithoutInventory, {1, 2, 3, 4}), "Career slot, no inventory"},
        {presetCar("RX7", false, PerformanceLevel::Stock), "Preset, Stock"},
        {presetCar("RX7", false, PerformanceLevel::Level1), "Preset, Level 1"},
        {presetCar("RX7", false, PerformanceLevel::Level2), "Preset, Level 2"},
        {presetCar("RX7", false, PerformanceLevel::Level3), "Preset, Level 3"},
        {presetCar("RX7", true, PerformanceLevel::Stock), "Preset, sponsor, Stock"},
        {presetCar("RX7", true, PerformanceLevel::Level2), "Preset, sponsor, Level 2"},
    };
    for (const auto& [car, kind] : cases) {
        EXPECT_EQ(row(car).kind, kind);
    }
}

TEST_F(LibraryRowsTest, TheFileIsItsNameBelowTheLibraryAndTheTimeIsToTheMinute) {
    const LibraryRow shown = row(presetCar("SKYLINE"));
    EXPECT_EQ(shown.file, "Presets/street.bin");
    // The file time is 21:04:59, so this also proves that seconds are cut off and not rounded up
    // to 21:05.
    EXPECT_EQ(shown.modified, "2026-12-16 21:04");
    EXPECT_EQ(shown, (LibraryRow{"SKYLINE", "STREET", "Preset, Level 2", "Presets/street.bin", "2026-12-16 21:04"}));

    const LibraryCar car = slotCar(CarFileKind::MyCarsSlot, {1, 2, 3, 4});
    // Calls libraryRow directly because row() always passes the UTC calendar; here the calendar
    // gives no date, and the column must say so rather than stay empty.
    EXPECT_EQ(libraryRow(car, m_catalogue, m_history, [](std::time_t) { return std::optional<std::tm>(); }).modified,
              "n/a");
}

TEST_F(LibraryRowsTest, NamesFromOutsideAreWrittenOutWhereTheyCouldHideOrBreakALine) {
    LibraryCar car = slotCar(CarFileKind::MyCarsSlot, {0x12, 0x34, 0x56, 0x78});
    car.name = "Bad\xFF/line\nbreak.u2cc";
    // Replaces the fixture's name for the same hash with one holding U+202E, which reverses the
    // direction of the text after it. The literal is split because C and A are hex digits and
    // would otherwise be read as part of the \xAE escape.
    m_catalogue.replaceUserXnames(
        {{"MY\xE2\x80\xAE"
          "CAR",
          "0x12345678"}});
    const LibraryRow shown = row(car);
    EXPECT_EQ(shown.file, "Bad\\xFF/line\\u000Abreak.u2cc");
    EXPECT_EQ(shown.car, "MY\\u202ECAR");
}

TEST_F(LibraryRowsTest, ASearchMatchesCarPresetOrFileInEitherLetterCase) {
    const LibraryRow shown{"SKYLINE", "Night Run", "Preset, Level 2", "Tuned/gt-r.bin", "2026-12-16 21:04"};
    // The search text must lie within one column: "run tuned" fails although the preset ends in
    // "Run" and the file starts with "Tuned". "level" and "2026" fail because the kind and the
    // time are not searched.
    const std::pair<const char*, bool> cases[] = {
        {"", true},         {"sky", true},       {"SKYLINE", true}, {"nIGHT r", true}, {"TUNED/", true},
        {"gt-r.BIN", true}, {"skyline2", false}, {"level", false},  {"2026", false},   {"run tuned", false},
    };
    for (const auto& [search, matches] : cases) {
        EXPECT_EQ(rowMatches(shown, search), matches) << search;
    }
    EXPECT_TRUE(rowMatches(LibraryRow{}, ""));
    EXPECT_FALSE(rowMatches(LibraryRow{}, "a"));
    // Only ASCII letters fold.
    const LibraryRow accented{"CAR", "\xC3\x89T\xC3\x89", "Preset, Stock", "a.bin", ""};
    // The lower-case t finds the T, but the accented letter must match byte for byte: C3 89 is the
    // capital and C3 A9 the small one, so the next search fails.
    EXPECT_TRUE(rowMatches(accented, "\xC3\x89t"));
    EXPECT_FALSE(rowMatches(accented, "\xC3\xA9t"));
}

}  // namespace
}  // namespace pitvault::library
