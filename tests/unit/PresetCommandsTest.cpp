/*
 * Runs the preset commands against a fake disk and scripted dialogs: exporting a slot's build to a
 * file, importing one into a slot, and rewriting the car name in a serialized preset. A test puts
 * files on the disk, queues paths and dialog answers, runs a command, then reads back the slot
 * record, the file, the window's texts and the dialogs that opened. Answers are used up in order
 * and a dialog with none queued counts as cancelled, so the queues must be filled before the
 * command runs. The byte offsets in the tests rely on the layout the helpers build.
 */
#include <functional>
#include <gtest/gtest.h>

#include "presets/PerformanceTables.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"

namespace pitvault::app {
namespace {

// The bytes stand in the order in which the hash is written as text: kUnknown below is 0xAB0102CD.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

files::Bytes slice(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    return files::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// A field of `size` bytes holding `text`, zero-filled.
files::Bytes field(std::string_view text, std::size_t size) {
    // The text must fit into size, since the copy does not stop at the end of the field.
    files::Bytes bytes(size, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// My Cars 1 SKYLINE, 2 a car no table knows; Career 1 SKYLINE.
files::Bytes sampleProfile() {
    // Slots are counted from 0 here and from 1 in the ids, so slot 0 gets "01MC".
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "02MC", kUnknown)
        .careerSlot(0, "01CR", kSkyline)
        .build();
}

// A preset file of the game: the XNAME and name fields as given, level byte 72, a recognisable build.
files::Bytes presetFile(std::string_view xnameField, std::string_view nameField, std::uint8_t level,
                        std::size_t size = 824) {
    // Built at the full 824 bytes and brought to size last, so a short file is cut from a whole
    // one and a longer one has 0x99 at its end.
    files::Bytes bytes(824, 0);
    // The XNAME has bytes 8 to 39 and the name 40 to 71, 32 each; longer text would run into the
    // next field.
    std::copy(xnameField.begin(), xnameField.end(), bytes.begin() + 8);
    std::copy(nameField.begin(), nameField.end(), bytes.begin() + 40);
    bytes[72] = level;
    for (std::size_t i = 76; i < 824; ++i) {
        // The value changes from byte to byte, so a block copied to a shifted place is noticed:
        // byte 76 holds 988 mod 256 = 220, byte 77 holds 233.
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    }
    bytes.resize(size, 0x99);
    return bytes;
}

// "gMp", then a name table the game keeps, and the size field at 28.
files::Bytes serializedPreset(std::string_view body, std::int16_t sizeField) {
    files::Bytes bytes = bytesOf("gMp");
    bytes.resize(30, 0);
    // Low byte first: 1000 is 0x03E8, so byte 28 holds 0xE8 and byte 29 holds 0x03. The body
    // follows from byte 30.
    bytes[28] = static_cast<std::uint8_t>(sizeField & 0xFF);
    bytes[29] = static_cast<std::uint8_t>((sizeField >> 8) & 0xFF);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Every test starts with the sample profile open and unchanged and My Cars slot 1 selected. The
// harness keeps its boxes and openings between the commands of one test, so tests that run several
// clear what they count.
class PresetCommands : public ::testing::Test {
protected:
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        select(Garage::MyCars, 0);
    }

    // Commands are run without naming a slot, so the tab and row chosen here decide which one they
    // work on.
    void select(Garage garage, int row) {
        h.app.activeTab(garage);
        h.choose(garage, row);
    }

    // Read through the data a drag of the slot would carry: the record in the open profile, not
    // the file on disk.
    files::Bytes recordOf(Garage garage, std::size_t index) { return h.dragged(garage, index).record; }

    test::AppHarness h;
};

TEST_F(PresetCommands, ExportWritesTheGamesPresetFileAndNamesTheBuild) {
    // An older, longer file stands at the path. The size check below shows that the export
    // replaces it whole, with none of the 0xFF bytes left behind the 824.
    h.fs.put("/x/My Supra.bin", files::Bytes(2000, 0xFF));
    h.prompts.fileChoices.push_back("/x/My Supra.bin");
    h.prompts.presetExportChoices.push_back(PresetExportChoice{"my supra", true, presets::PerformanceLevel::Level2});
    h.app.run(Command::ExportPreset);

    const FileChooserRequest& request = h.prompts.chooserRequests.back();
    EXPECT_EQ(request.title, "Export preset");
    ASSERT_EQ(request.fileTypes.size(), 1u);
    EXPECT_EQ(request.fileTypes[0].label, "NFSU2 Binary Preset");
    EXPECT_EQ(request.fileTypes[0].pattern, "*.bin *.BIN");
    EXPECT_EQ(request.defaultExtension, "bin");
    EXPECT_EQ(request.suggestedName, "SKYLINE.bin");
    EXPECT_TRUE(h.prompts.addXnameOpenings.empty());
    ASSERT_EQ(h.prompts.presetExportOpenings.size(), 1u);
    // The dialog opens with the chosen file's name, less its extension, as the preset name, and
    // with the slot's XNAME.
    EXPECT_EQ(h.prompts.presetExportOpenings[0], std::make_pair(std::string("My Supra"), std::string("SKYLINE")));

    const files::Bytes& file = h.fs.contents("/x/My Supra.bin");
    ASSERT_EQ(file.size(), 824u);
    EXPECT_EQ(slice(file, 0, 8), (files::Bytes{0x40, 0x14, 0x43, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(file, 8, 32), field("SKYLINE", 32));
    EXPECT_EQ(slice(file, 40, 32), field("MY SUPRA", 32));
    EXPECT_EQ(slice(file, 72, 4), (files::Bytes{2, 0, 0, 0}));
    // The build is 748 bytes: 28 to 775 in the record, 76 to 823 in the file, which ends there.
    EXPECT_EQ(slice(file, 76, 748), slice(recordOf(Garage::MyCars, 0), 28, 748));

    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE (MY SUPRA)");
    EXPECT_EQ(h.view.statusText, "Slot 1 exported to: /x/My Supra.bin");
    EXPECT_EQ(h.chooserStartFolder(Command::ExportPreset), "/x");
    EXPECT_FALSE(h.view.documentModified);
}

TEST_F(PresetCommands, ExportOfAnUnknownCarOffersToAddItFirst) {
    select(Garage::MyCars, 1);
    h.prompts.fileChoices.push_back("/x/car.bin");
    h.prompts.presetExportChoices.push_back(PresetExportChoice{"car", false, presets::PerformanceLevel::Stock});
    // Cancelling goes on with the export, and the hash as text stands in for the missing XNAME.
    h.app.run(Command::ExportPreset);  // the add-XNAME dialog is cancelled
    ASSERT_EQ(h.prompts.addXnameOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.addXnameOpenings[0].hashText, "0xAB0102CD");
    EXPECT_EQ(slice(h.fs.contents("/x/car.bin"), 8, 32), field("0xAB0102CD", 32));

    // Cancelling the settings dialog writes nothing.
    h.prompts.fileChoices.push_back("/x/none.bin");
    h.app.run(Command::ExportPreset);
    EXPECT_FALSE(h.fs.has("/x/none.bin"));

    // A car added there names the build at once, in the settings dialog and in the file.
    h.prompts.fileChoices.push_back("/x/named.bin");
    h.prompts.xnameEntries.push_back(XnameFields{"mycar", "0xAB0102CD"});
    h.prompts.presetExportChoices.push_back(PresetExportChoice{"car", false, presets::PerformanceLevel::Stock});
    h.app.run(Command::ExportPreset);
    EXPECT_EQ(h.prompts.presetExportOpenings.back().second, "MYCAR");
    EXPECT_EQ(slice(h.fs.contents("/x/named.bin"), 8, 32), field("MYCAR", 32));
}

TEST_F(PresetCommands, ExportOfANameTheFileCantHoldWritesNothing) {
    const std::string row = h.view.rows[Garage::MyCars][0];
    // 33 characters is one more than the field holds; the other name is short enough, but its last
    // letter is two bytes outside ASCII.
    for (const std::string& name : {std::string(33, 'A'), std::string("CAF\xC3\x89")}) {
        h.prompts.boxes.clear();
        h.prompts.fileChoices.push_back("/x/p.bin");
        h.prompts.presetExportChoices.push_back(PresetExportChoice{name, false, presets::PerformanceLevel::Stock});
        h.app.run(Command::ExportPreset);
        ASSERT_EQ(h.prompts.boxes.size(), 1u) << name;
        EXPECT_EQ(h.prompts.boxes[0].text,
                  "The preset can't be written: the car's XNAME and the preset name must be plain ASCII text of at "
                  "most 32 characters.")
            << name;
        EXPECT_FALSE(h.fs.has("/x/p.bin")) << name;
        EXPECT_EQ(h.chooserStartFolder(Command::ExportPreset), "") << name;
        EXPECT_EQ(h.view.rows[Garage::MyCars][0], row) << name;
    }
}

TEST_F(PresetCommands, ImportAcceptsOnlyPresetFilesOfTheGamesSize) {
    const files::Bytes before = recordOf(Garage::MyCars, 0);
    // One byte short and two bytes over are refused, as is an empty file; 824 and 825 go through
    // in the second loop.
    for (std::size_t size : {std::size_t{0}, std::size_t{823}, std::size_t{826}}) {
        h.prompts.boxes.clear();
        h.fs.put("/x/p.bin", presetFile("RX7", "", 0, size));
        h.prompts.fileChoices.push_back("/x/p.bin");
        h.app.run(Command::ImportPreset);
        ASSERT_EQ(h.prompts.boxes.size(), 1u) << size;
        EXPECT_EQ(h.prompts.boxes[0].text, "Invalid preset file, please select a valid unserialized preset file.");
        EXPECT_TRUE(h.prompts.performanceOpenings.empty());
    }
    EXPECT_EQ(recordOf(Garage::MyCars, 0), before);
    for (std::size_t size : {std::size_t{824}, std::size_t{825}}) {
        h.fs.put("/x/p.bin", presetFile("RX7", "", 0, size));
        h.prompts.fileChoices.push_back("/x/p.bin");
        h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
        h.app.run(Command::ImportPreset);
        EXPECT_EQ(test::hashOf(recordOf(Garage::MyCars, 0)), (xname::HashBytes{0x00, 0xDC, 0x00, 0x00})) << size;
    }
}

TEST_F(PresetCommands, ImportPutsTheBuildIntoTheSlotAndLeavesTheRestAlone) {
    struct Case {
        Garage garage;
        int row;
        const char* ids;
        std::uint8_t kind;
    };
    // The ids are built from the garage and the row counted from 1: row 11 of My Cars gives
    // "12MCMC12", row 2 of Career "03CRCR03". The sample profile puts no car in either slot.
    for (const Case& c : {Case{Garage::MyCars, 11, "12MCMC12", 2}, Case{Garage::Career, 2, "03CRCR03", 4}}) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        // The length is given because the text holds a null byte, which would end a plain C
        // string. The filter drops the null, the space and the hyphen, which leaves SKYLINE.
        fresh.fs.put("/x/p.bin", presetFile(std::string_view("SKY\0LINE -", 10), "FAST ONE", 7));
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(c.garage);
        fresh.choose(c.garage, c.row);
        const core::SlotTransfer before = fresh.dragged(c.garage, static_cast<std::size_t>(c.row));
        fresh.prompts.fileChoices.push_back("/x/p.bin");
        fresh.prompts.performanceChoices.push_back(PerformanceChoice::DetectFromFile);
        fresh.app.run(Command::ImportPreset);

        // Byte 72 = 7 is shown, and written, as Level 3.
        ASSERT_EQ(fresh.prompts.performanceOpenings, std::vector<std::string>{"Level 3"});
        const core::SlotTransfer slot = fresh.dragged(c.garage, static_cast<std::size_t>(c.row));
        const files::Bytes& after = slot.record;
        const files::Bytes& old = before.record;
        EXPECT_EQ(std::string(after.begin(), after.begin() + 8), c.ids);
        EXPECT_EQ(after[8], 1);
        EXPECT_EQ(after[12], c.kind);
        // The import sets byte 1069 to 1 in Career; in My Cars it keeps what the slot had.
        EXPECT_EQ(after[1069], c.garage == Garage::Career ? 1 : old[1069]);
        EXPECT_EQ(test::hashOf(after), kSkyline);
        const files::Bytes preset = presetFile("", "", 7);
        EXPECT_TRUE(std::equal(after.begin() + 28, after.begin() + 776, preset.begin() + 76));
        // The 68 bytes 788 to 855 come from the table of the detected level, not from the file.
        EXPECT_TRUE(std::equal(after.begin() + 788, after.begin() + 856, presets::perfLevels[3].begin()));
        // The ends are exclusive: bytes 9 to 11, 13 to 23 and 776 to 787 keep the slot's old
        // values.
        for (auto [from, to] : {std::pair{9, 12}, std::pair{13, 24}, std::pair{776, 788}}) {
            EXPECT_TRUE(std::equal(after.begin() + from, after.begin() + to, old.begin() + from)) << from;
        }
        EXPECT_EQ(slot.partInventory, before.partInventory);
        EXPECT_TRUE(fresh.view.documentModified);
        EXPECT_EQ(fresh.view.statusText, "Imported /x/p.bin to slot " + std::to_string(c.row + 1));
        EXPECT_EQ(fresh.chooserStartFolder(Command::ImportPreset), "/x");
        // The name is registered as the filter leaves it.
        EXPECT_EQ(fresh.view.rows[c.garage][static_cast<std::size_t>(c.row)], "SKYLINE (FASTONE)");
    }
}

TEST_F(PresetCommands, ImportWithAnUnknownCarAsksForItAndTheUsersHashWins) {
    h.fs.put("/x/p.bin", presetFile("mycar", "", 0));
    h.prompts.fileChoices.push_back("/x/p.bin");
    // Unlike an export, an import stops here, because the slot can't be given a car without its
    // hash.
    h.app.run(Command::ImportPreset);  // the add-XNAME dialog is cancelled
    ASSERT_EQ(h.prompts.addXnameOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.addXnameOpenings[0].xname, "mycar");
    EXPECT_TRUE(h.prompts.addXnameOpenings[0].presetImport);
    EXPECT_TRUE(h.prompts.performanceOpenings.empty());
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.view.statusText, "Import cancelled: the car has no XNAME");

    h.prompts.fileChoices.push_back("/x/p.bin");
    // The hash the user types is stored as it is given and not worked out from the name.
    h.prompts.xnameEntries.push_back(XnameFields{"mycar", "0x00000001"});
    h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
    h.app.run(Command::ImportPreset);
    EXPECT_EQ(test::hashOf(recordOf(Garage::MyCars, 0)), (xname::HashBytes{0, 0, 0, 1}));
    // The file holds no preset name, so the row shows the file's name without its extension.
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "MYCAR (p)");

    // SKYLINE itself, also the user's by hand: the user's hash wins.
    h.fs.put("Pitvault_userXnames.json", bytesOf("{\"SKYLINE\": \"0x00000002\"}"));
    // The import above left unsaved changes, so the reload asks; No drops them, and the user's
    // names are read again.
    h.prompts.answers.push_back(Answer::No);
    h.app.run(app::Command::ReloadProfile);
    h.fs.put("/x/p.bin", presetFile("SKYLINE", "", 0));
    h.prompts.fileChoices.push_back("/x/p.bin");
    h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
    h.app.run(Command::ImportPreset);
    EXPECT_EQ(test::hashOf(recordOf(Garage::MyCars, 0)), (xname::HashBytes{0, 0, 0, 2}));
}

TEST_F(PresetCommands, TheXnameFieldNamesTheCarAsTheTablesHoldIt) {
    // Names are found in either case. Text in the form of a hash, with 0x or 0X and digits in
    // either case, is taken as the hash itself, even if no name belongs to it.
    const struct {
        const char* field;
        xname::HashBytes hash;
    } cases[] = {
        {"rx7", {0x00, 0xDC, 0x00, 0x00}},
        {"Skyline", {0x5E, 0x37, 0x48, 0xBE}},
        // A car that had no name when the file was written comes back as its hash.
        {"0xAB0102CD", {0xAB, 0x01, 0x02, 0xCD}},
        {"0xab0102cd", {0xAB, 0x01, 0x02, 0xCD}},
        {"0X00000001", {0x00, 0x00, 0x00, 0x01}},
    };
    for (const auto& c : cases) {
        h.fs.put("/x/p.bin", presetFile(c.field, "", 0));
        h.prompts.fileChoices.push_back("/x/p.bin");
        h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
        h.app.run(Command::ImportPreset);
        EXPECT_EQ(test::hashOf(recordOf(Garage::MyCars, 0)), c.hash) << c.field;
    }
    EXPECT_TRUE(h.prompts.addXnameOpenings.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(PresetCommands, ACarWithTheEmptySlotsHashIsNotImported) {
    h.fs.put("Pitvault_userXnames.json", bytesOf("{\"ZERO\": \"0x00000000\"}"));
    h.prompts.answers.push_back(Answer::No);
    h.app.run(app::Command::ReloadProfile);
    const files::Bytes before = recordOf(Garage::MyCars, 0);
    // A slot with an all-zero hash counts as empty, so a car with that hash could not be told from
    // no car. Three ways lead to it: the text that marks an empty slot, a name the user gave that
    // hash, and the hash itself as text.
    const struct {
        std::string_view field;
        std::string message;
    } cases[] = {
        {std::string_view("(empty)\0\0", 9),
         "/x/p.bin can't be imported: it was exported from an empty slot and holds no car."},
        {"ZERO", "/x/p.bin can't be imported: its car ZERO has the hash 0x00000000, which stands for an empty slot."},
        {"0x00000000",
         "/x/p.bin can't be imported: its car 0x00000000 has the hash 0x00000000, which stands for an empty slot."},
    };
    for (const auto& c : cases) {
        h.prompts.boxes.clear();
        h.fs.put("/x/p.bin", presetFile(c.field, "", 0));
        h.prompts.fileChoices.push_back("/x/p.bin");
        // Queued but must stay unused: the check below shows that the performance dialog did not
        // open.
        h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
        h.app.run(Command::ImportPreset);
        ASSERT_EQ(h.prompts.boxes.size(), 1u) << c.field;
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
    }
    EXPECT_TRUE(h.prompts.performanceOpenings.empty());
    EXPECT_TRUE(h.prompts.addXnameOpenings.empty());
    EXPECT_EQ(recordOf(Garage::MyCars, 0), before);
    EXPECT_FALSE(h.view.documentModified);
}

// The serialized preset dialog offers the new XNAME of the last rewrite again, until a preset import goes through.
TEST_F(PresetCommands, AnImportForgetsTheLastSerializedXname) {
    const struct {
        const char* what;
        std::function<void(test::AppHarness&)> between;
        const char* offered;
    } cases[] = {
        {"nothing", [](test::AppHarness&) {}, "SKYLINE"},
        // The performance dialog is cancelled: the import did not happen.
        {"a cancelled import",
         [](test::AppHarness& fresh) {
             fresh.prompts.fileChoices.push_back("/x/p.bin");
             fresh.app.run(Command::ImportPreset);
         },
         "SKYLINE"},
        {"an import",
         [](test::AppHarness& fresh) {
             fresh.prompts.fileChoices.push_back("/x/p.bin");
             fresh.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
             fresh.app.run(Command::ImportPreset);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A harness of its own, since the remembered XNAME outlives a command and would carry over
        // from the case before.
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/x/s.bin", serializedPreset("RX7_BASE", 1000));
        fresh.fs.put("/x/p.bin", presetFile("RX7", "", 0));
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(Garage::MyCars);
        fresh.choose(Garage::MyCars, 0);
        fresh.prompts.fileChoices = {"/x/s.bin", "/x/new.bin"};
        fresh.prompts.serializedXnames.push_back(std::string("SKYLINE"));
        fresh.app.run(Command::ChangeSerializedXname);
        ASSERT_TRUE(fresh.fs.has("/x/new.bin"));

        c.between(fresh);

        fresh.prompts.fileChoices.push_back("/x/s.bin");
        // No new XNAME is queued, so this opens the dialog just to see what it offers.
        fresh.app.run(Command::ChangeSerializedXname);
        ASSERT_EQ(fresh.prompts.serializedOpenings.size(), 2u);
        EXPECT_EQ(fresh.prompts.serializedOpenings.back().second, c.offered);
    }
}

TEST_F(PresetCommands, ARefusedOrCancelledImportChangesNothing) {
    const files::Bytes before = recordOf(Garage::MyCars, 0);
    h.fs.put("/x/p.bin", presetFile("SKYLINE", "N\xC3\xA9", 0));
    h.prompts.fileChoices.push_back("/x/p.bin");
    h.app.run(Command::ImportPreset);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text,
              "/x/p.bin can't be imported: its XNAME or preset name holds characters that are not ASCII.");

    h.fs.put("/x/p.bin", presetFile("SKYLINE", "", 0));
    h.prompts.fileChoices.push_back("/x/p.bin");
    h.app.run(Command::ImportPreset);  // the performance dialog is cancelled
    // One opening in all: the file with the non-ASCII name was refused before the performance
    // dialog.
    EXPECT_EQ(h.prompts.performanceOpenings.size(), 1u);
    EXPECT_EQ(recordOf(Garage::MyCars, 0), before);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.chooserStartFolder(Command::ImportPreset), "");
    EXPECT_EQ(h.view.statusText, "File: /p/save1");
}

TEST_F(PresetCommands, SerializedPresetGetsTheNewCarThroughout) {
    h.fs.put("/x/s.bin", serializedPreset("RX8_BASE RX7_BASE rx7 RX7", 1000));
    h.prompts.fileChoices.push_back("/x/s.bin");
    // The save chooser is cancelled once: the dialog stays open for the next OK.
    h.prompts.serializedXnames.push_back(std::string("SKYLINE"));
    // No save path is queued, so neither OK can write a file, and the dialog opens once for both.
    h.prompts.serializedXnames.push_back(std::string("SKYLINE"));
    h.app.run(Command::ChangeSerializedXname);
    EXPECT_EQ(h.prompts.serializedOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.serializedOpenings[0], std::make_pair(std::string("RX7"), std::string("")));
    EXPECT_FALSE(h.fs.has("/x/new.bin"));

    h.prompts.fileChoices.push_back("/x/s.bin");
    h.prompts.fileChoices.push_back("/x/new.bin");
    h.prompts.serializedXnames.push_back(std::string("SKYLINE"));
    h.app.run(Command::ChangeSerializedXname);
    // RX7 becomes SKYLINE both before "_BASE" and alone, while "rx7" in small letters and RX8_BASE
    // stay. The text grows by 8 bytes, 4 for each replacement, and the size field goes from 1000
    // to 1200.
    EXPECT_EQ(h.fs.contents("/x/new.bin"), serializedPreset("RX8_BASE SKYLINE_BASE rx7 SKYLINE", 1200));
    EXPECT_EQ(h.view.statusText, "Serialized preset saved to: /x/new.bin");
    const FileChooserRequest& save = h.prompts.chooserRequests.back();
    EXPECT_EQ(save.title, "Save NFSU2 serialized preset as...");
    EXPECT_EQ(save.fileTypes[0].pattern, "*.bin*");
    EXPECT_EQ(save.defaultExtension, "bin");
    EXPECT_EQ(save.suggestedName, "s-SKYLINE.bin");
    EXPECT_EQ(h.fs.contents("/x/s.bin"), serializedPreset("RX8_BASE RX7_BASE rx7 RX7", 1000));
    // The name given is offered again next time.
    h.prompts.fileChoices.push_back("/x/s.bin");
    h.app.run(Command::ChangeSerializedXname);
    EXPECT_EQ(h.prompts.serializedOpenings.back().second, "SKYLINE");
}

TEST_F(PresetCommands, SerializedPresetsThatCantBeChangedAreRefused) {
    struct Case {
        files::Bytes file;
        std::string message;
    };
    // The first text is long enough but starts with GMP, not gMp. The second has 12 bytes, too few
    // to reach the size field at 28. The third is well formed but names a car that is not known
    // yet.
    const Case cases[] = {
        {bytesOf("GMP and more than thirty bytes of text"),
         "Not a serialized Binary preset .bin file\n\n/x/s.bin holds no serialized preset. A preset file of 824 bytes "
         "goes into a slot with Import preset (Ctrl+Shift+I)."},
        {bytesOf("gMp RX7_BASE"), "/x/s.bin is too short to be a serialized preset: it ends before its size field."},
        {serializedPreset("MYCAR_BASE", 0),
         "/x/s.bin names no car that Pitvault knows: no known XNAME followed by \"_BASE\" stands in it. Add the car's "
         "XNAME with Tools > Add XNAME... and try again."},
    };
    for (const Case& c : cases) {
        h.prompts.boxes.clear();
        h.fs.put("/x/s.bin", c.file);
        h.prompts.fileChoices.push_back("/x/s.bin");
        h.app.run(Command::ChangeSerializedXname);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
        EXPECT_TRUE(h.prompts.serializedOpenings.empty());
    }
    // A car the user taught the program is found after the game's own.
    h.fs.put("Pitvault_userXnames.json", bytesOf("{\"MYCAR\": \"0x00000001\"}"));
    // /x/s.bin still holds the last case's MYCAR_BASE, which the reload now makes known.
    h.app.run(app::Command::ReloadProfile);
    h.prompts.fileChoices.push_back("/x/s.bin");
    h.app.run(Command::ChangeSerializedXname);
    ASSERT_EQ(h.prompts.serializedOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.serializedOpenings[0].first, "MYCAR");
}

TEST_F(PresetCommands, ASerializedPresetChangedWhileTheDialogWasOpenIsNotWritten) {
    struct Case {
        const char* name;
        files::Bytes changedTo;
        std::string message;
    };
    files::Bytes grown = serializedPreset("RX7_BASE", 1000);
    // 16777217 is 2^24 + 1, one byte over 16 MiB.
    grown.resize(16777217, '.');
    const Case cases[] = {
        {"grown past the limit", grown,
         "/x/s.bin has changed since it was opened and is now far too large to be a serialized preset. Nothing was "
         "written."},
        {"another car", serializedPreset("RX8_BASE RX7", 1000),
         "/x/s.bin has changed since it was opened: \"RX7_BASE\" no longer stands in it. Nothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.prompts.boxes.clear();
        h.prompts.chooserRequests.clear();
        h.fs.put("/x/s.bin", serializedPreset("RX7_BASE", 1000));
        // Assigned, not appended: the save chooser does not open in these cases, so the pass
        // before leaves "/x/new.bin" in the queue.
        h.prompts.fileChoices = {"/x/s.bin", "/x/new.bin"};
        h.prompts.serializedXnames.push_back(std::string("SKYLINE"));
        // Changes the file between the dialog's opening and its OK, as another program might. The
        // lambda refers to c, so it is set anew in each pass.
        h.prompts.whileSerializedDialogShown = [&] { h.fs.put("/x/s.bin", c.changedTo); };
        const int writes = h.fs.writeCalls();
        h.app.run(Command::ChangeSerializedXname);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].title, "Error");
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
        // The one request is the chooser that opened the file. The preset is read again after OK,
        // before the user is asked where to save.
        EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
        EXPECT_FALSE(h.fs.has("/x/new.bin"));
        EXPECT_EQ(h.fs.writeCalls(), writes);
        EXPECT_EQ(h.fs.contents("/x/s.bin"), c.changedTo);
    }
}

}  // namespace
}  // namespace pitvault::app
