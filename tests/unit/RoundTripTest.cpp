#include <gtest/gtest.h>

#include "presets/PerformanceTables.h"
#include "presets/PresetFile.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"

// Every file Pitvault writes, read back by Pitvault: the car and its build come back into a slot.
namespace pitvault::app {
namespace {

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};

// My Cars 1 SKYLINE, 2 a car no table knows, 3 empty; Career 1 SKYLINE, 2 the unknown car.
files::Bytes sampleProfile() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "02MC", kUnknown)
        .myCarsSlot(2, "", {})
        .careerSlot(0, "01CR", kSkyline)
        .careerSlot(1, "02CR", kUnknown)
        .build();
}

struct Position {
    Garage garage;
    int row;
};

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
    }

    void select(Position at) {
        h.app.activeTab(at.garage);
        h.choose(at.garage, at.row);
    }

    // The slot at `at` as a drag of its row carries it; like a drag's start, it picks the row.
    core::SlotTransfer slotAt(Position at) { return h.dragged(at.garage, static_cast<std::size_t>(at.row)); }

    // The record as the target position gives it: its two IDs, the slot flag, the garage kind and, in
    // Career, the in-use flag.
    static files::Bytes withPositionFields(files::Bytes record, Position at) {
        const std::string n = (at.row < 9 ? "0" : "") + std::to_string(at.row + 1);
        const std::string ids = at.garage == Garage::MyCars ? n + "MCMC" + n : n + "CRCR" + n;
        std::copy(ids.begin(), ids.end(), record.begin());
        record[8] = 1;
        record[12] = at.garage == Garage::MyCars ? 2 : 4;
        if (at.garage == Garage::Career) {
            record[1069] = 1;
        }
        return record;
    }

    test::AppHarness h;
};

TEST_F(RoundTrip, ASlotFileGivesBackTheWholeRecordAtItsNewPosition) {
    const struct {
        const char* what;
        Position from;
        Position to;
    } cases[] = {
        {"My Cars to My Cars", {Garage::MyCars, 0}, {Garage::MyCars, 6}},
        {"My Cars to a two-digit slot", {Garage::MyCars, 1}, {Garage::MyCars, 15}},
        {"Career with its inventory", {Garage::Career, 0}, {Garage::Career, 2}},
        {"Career to My Cars", {Garage::Career, 1}, {Garage::MyCars, 19}},
        {"My Cars to Career", {Garage::MyCars, 1}, {Garage::Career, 4}},
    };
    int fileNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "/x/car" + std::to_string(++fileNumber) + ".u2cc";
        const std::optional<files::Bytes> inventoryBefore = slotAt(c.to).partInventory;
        select(c.from);
        const core::SlotTransfer exported = slotAt(c.from);
        h.prompts.fileChoices = {file};
        h.app.run(Command::ExportSlot);
        const std::string exportedRow = h.view.rows[c.from.garage].at(static_cast<std::size_t>(c.from.row));
        select(c.to);
        h.prompts.fileChoices = {file};
        h.app.run(Command::ImportSlot);

        const core::SlotTransfer imported = slotAt(c.to);
        EXPECT_EQ(imported.record, withPositionFields(exported.record, c.to));
        EXPECT_EQ(h.view.rows[c.to.garage].at(static_cast<std::size_t>(c.to.row)), exportedRow);
        if (c.to.garage == Garage::Career) {
            // Only a Career export writes the inventory; without it the slot keeps its own.
            EXPECT_EQ(imported.partInventory,
                      c.from.garage == Garage::Career ? exported.partInventory : inventoryBefore);
        }
    }
}

TEST_F(RoundTrip, APresetFileGivesBackTheCarAndTheBuildWithTheLevelsTable) {
    using enum presets::PerformanceLevel;
    const struct {
        const char* what;
        Position from;
        Position to;
        presets::PerformanceLevel level;
        const char* row;
    } cases[] = {
        {"a car of the game", {Garage::MyCars, 0}, {Garage::MyCars, 8}, Level2, "SKYLINE (FAST)"},
        {"a car without a name", {Garage::MyCars, 1}, {Garage::Career, 2}, Level3, "0xAB0102CD (FAST)"},
        {"a Career car", {Garage::Career, 0}, {Garage::MyCars, 11}, Stock, "SKYLINE (FAST)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.prompts.addXnameOpenings.clear();
        select(c.from);
        const files::Bytes exported = slotAt(c.from).record;
        h.prompts.fileChoices = {"/x/p.bin"};
        h.prompts.presetExportChoices = {PresetExportChoice{"fast", false, c.level}};
        h.app.run(Command::ExportPreset);  // an unknown car: the add-XNAME dialog is cancelled
        select(c.to);
        files::Bytes expected = withPositionFields(slotAt(c.to).record, c.to);
        h.prompts.fileChoices = {"/x/p.bin"};
        h.prompts.performanceChoices = {PerformanceChoice::DetectFromFile};
        h.app.run(Command::ImportPreset);

        // The hash and the build come back; the slot's performance block becomes the table of the level the
        // file was exported with, since the file carries the level and not the block.
        std::copy(exported.begin() + 24, exported.begin() + 776, expected.begin() + 24);
        std::copy(presets::performanceTable(c.level).begin(), presets::performanceTable(c.level).end(),
                  expected.begin() + 788);
        EXPECT_EQ(slotAt(c.to).record, expected);
        EXPECT_EQ(h.view.rows[c.to.garage][static_cast<std::size_t>(c.to.row)], c.row);
        // Only the export asked about the unknown car; its hash text came back without a question.
        EXPECT_EQ(h.prompts.addXnameOpenings.size(), c.from.row == 1 ? 1u : 0u);
        EXPECT_TRUE(h.prompts.boxes.empty());
    }
}

TEST_F(RoundTrip, AnEmptySlotsPresetIsRefusedOnTheWayBack) {
    // A preset file of the empty slot My Cars 3, as older versions exported it by key: Export preset now refuses an
    // empty slot, but such files are still about.
    const files::Bytes build = test::slice(test::myCarsRecordOf(sampleProfile(), 2), 28, 748);
    const presets::PresetFileBuild file =
        presets::buildPresetFile(std::span<const std::uint8_t, presets::preset_file::kPresetDataSize>(build), "(empty)",
                                 "nothing", false, presets::PerformanceLevel::Stock);
    ASSERT_TRUE(file);
    h.fs.put("/x/empty.bin", files::Bytes(file->begin(), file->end()));

    select({Garage::MyCars, 0});
    const files::Bytes before = slotAt({Garage::MyCars, 0}).record;
    h.prompts.fileChoices = {"/x/empty.bin"};
    h.prompts.performanceChoices = {PerformanceChoice::DetectFromFile};
    h.app.run(Command::ImportPreset);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text,
              "/x/empty.bin can't be imported: it was exported from an empty slot and holds no car.");
    EXPECT_EQ(slotAt({Garage::MyCars, 0}).record, before);
    EXPECT_TRUE(h.prompts.addXnameOpenings.empty());
    EXPECT_FALSE(h.view.documentModified);
}

// "gMp", the size field at 28, then the game's text.
files::Bytes serializedPreset(std::string_view body, std::int16_t sizeField) {
    files::Bytes bytes{'g', 'M', 'p'};
    bytes.resize(30, 0);
    bytes[28] = static_cast<std::uint8_t>(sizeField & 0xFF);
    bytes[29] = static_cast<std::uint8_t>((sizeField >> 8) & 0xFF);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST_F(RoundTrip, ASerializedPresetRenamedAndRenamedBackKeepsOnlyTheGrownSizeField) {
    const files::Bytes original = serializedPreset("RX7_BASE.RX7.rx7", 1000);
    h.fs.put("/x/s.bin", original);
    h.prompts.fileChoices = {"/x/s.bin", "/x/skyline.bin"};
    // Typed in lower case, written as the game's name.
    h.prompts.serializedXnames = {std::string("skyline")};
    h.app.run(Command::ChangeSerializedXname);
    EXPECT_EQ(h.fs.contents("/x/skyline.bin"), serializedPreset("SKYLINE_BASE.SKYLINE.rx7", 1200));

    h.prompts.fileChoices = {"/x/skyline.bin", "/x/back.bin"};
    h.prompts.serializedXnames = {std::string("RX7")};
    h.app.run(Command::ChangeSerializedXname);
    ASSERT_EQ(h.prompts.serializedOpenings.size(), 2u);
    EXPECT_EQ(h.prompts.serializedOpenings[1].first, "SKYLINE");
    // A shorter name leaves the size field as it is: the 200 added for the longer name stay.
    EXPECT_EQ(h.fs.contents("/x/back.bin"), serializedPreset("RX7_BASE.RX7.rx7", 1200));
    EXPECT_TRUE(h.prompts.boxes.empty());
}

}  // namespace
}  // namespace pitvault::app
