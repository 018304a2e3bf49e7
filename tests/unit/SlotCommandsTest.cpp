#include <functional>
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

files::Bytes slice(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    return files::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

std::string text(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    const files::Bytes part = slice(bytes, offset, length);
    return std::string(part.begin(), part.end());
}

// My Cars 1 SKYLINE, 2 empty, 3 RX7, 5 SKYLINE; Career 1 and 2 RX7; every other byte the builder's.
files::Bytes sampleProfile() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "", {})
        .myCarsSlot(2, "03MC", kRx7)
        .myCarsSlot(4, "05MC", kSkyline)
        .careerSlot(0, "01CR", kRx7)
        .careerSlot(1, "02CR", kRx7)
        .build();
}

// Where the builder's profile keeps each record and inventory.
files::Bytes myCarsRecordOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 1196 + index * 1072, 1072);
}
files::Bytes careerRecordOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 22636 + index * 2034, 1072);
}
files::Bytes careerInventoryOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 22636 + index * 2034 + 1072, 962);
}

class SlotCommands : public ::testing::Test {
protected:
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        h.app.activeTab(0);
    }

    void select(Garage garage, int row) {
        h.app.activeTab(garage == Garage::MyCars ? 0 : 1);
        h.view.highlighted[garage] = row;
        h.app.loadSlots();
    }

    const core::SlotRecord& myCars(std::size_t index) {
        return h.app.loadedProfile().garages().myCarsSlots[index].record;
    }
    const core::SlotRecord& career(std::size_t index) {
        return h.app.loadedProfile().garages().careerSlots[index].record;
    }

    test::AppHarness h;
};

TEST_F(SlotCommands, ExportWritesTheRecordAndForCareerItsInventory) {
    select(Garage::MyCars, 2);
    h.prompts.fileChoices.push_back("/x/rx7.u2cc");
    h.app.run(Command::ExportSlot);
    const FileChooserRequest& request = h.prompts.chooserRequests.back();
    EXPECT_EQ(request.title, "Export car slot");
    ASSERT_EQ(request.fileTypes.size(), 1u);
    EXPECT_EQ(request.fileTypes[0].label, "Pitvault custom car slot");
    EXPECT_EQ(request.fileTypes[0].pattern, "*.u2cc");
    EXPECT_EQ(request.defaultExtension, "u2cc");
    EXPECT_EQ(request.suggestedName, "RX7.u2cc");
    EXPECT_EQ(h.fs.contents("/x/rx7.u2cc"), myCarsRecordOf(sampleProfile(), 2));
    EXPECT_FALSE(h.fs.has("/x/rx7.u2ci"));
    EXPECT_EQ(h.view.statusText, "Slot 3 exported to: /x/rx7.u2cc");
    EXPECT_EQ(h.view.rows[Garage::MyCars][2], "RX7 (rx7)");
    EXPECT_FALSE(h.app.loadedProfile().isDirty());
    EXPECT_EQ(h.app.settings().directoryHistory().folder(ui::DirKey::ExportSlot), "/x");

    select(Garage::Career, 1);
    h.prompts.fileChoices.push_back("/x/career.u2cc");
    h.app.run(Command::ExportSlot);
    EXPECT_EQ(h.fs.contents("/x/career.u2cc"), careerRecordOf(sampleProfile(), 1));
    EXPECT_EQ(h.fs.contents("/x/career.u2ci"), careerInventoryOf(sampleProfile(), 1));
    EXPECT_EQ(h.prompts.chooserRequests.back().startFolder, "/x");
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(SlotCommands, TheInventoryNeverSharesItsSlotFilesPath) {
    select(Garage::Career, 0);
    h.prompts.fileChoices.push_back("/x.u2cc/car");
    h.app.run(Command::ExportSlot);
    EXPECT_EQ(h.fs.contents("/x.u2cc/car"), careerRecordOf(sampleProfile(), 0));
    EXPECT_EQ(h.fs.contents("/x.u2cc/car.u2ci"), careerInventoryOf(sampleProfile(), 0));
}

TEST_F(SlotCommands, ACareerPairIsReplacedAsAPairOrNotAtAll) {
    const files::Bytes oldRecord(1072, 0x0C);
    const files::Bytes oldInventory(962, 0x1D);
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> fault;
        // What the two files hold afterwards: the old pair, or the old slot file alone.
        bool inventoryLeft;
        std::string text;
    };
    const Case cases[] = {
        {"the inventory can't be created", [](auto& fs) { fs.failOpen("/x/car.u2ci", "No space left on device"); },
         true,
         "Could not write /x/car.u2ci: the folder /x can't take a new file (No space left on device).\nThe file was "
         "not changed.\nNothing was exported."},
        {"the disk fills up in the slot file",
         [](auto& fs) {
             fs.failWrite({1, 500, "No space left on device", "/x/car.u2cc"});
         },
         true,
         "Could not write /x/car.u2cc: No space left on device.\nThe file was not changed.\nNothing was exported."},
        {"the inventory can't take its place", [](auto& fs) { fs.failRename("/x/car.u2ci", "Permission denied"); },
         true, "Could not write /x/car.u2ci: Permission denied.\nThe file was not changed.\nNothing was exported."},
        {"the slot file can't take its place", [](auto& fs) { fs.failRename("/x/car.u2cc", "Permission denied"); },
         false,
         "Could not write /x/car.u2cc: Permission denied.\nThe file was not changed.\nThe part inventory file "
         "/x/car.u2ci had already been written for this car, and was removed again."},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/x/car.u2cc", oldRecord);
        fresh.fs.put("/x/car.u2ci", oldInventory);
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(1);
        c.fault(fresh.fs);
        fresh.prompts.fileChoices.push_back("/x/car.u2cc");
        fresh.app.run(Command::ExportSlot);
        EXPECT_EQ(fresh.fs.contents("/x/car.u2cc"), oldRecord) << c.what;
        EXPECT_EQ(fresh.fs.has("/x/car.u2ci"), c.inventoryLeft) << c.what;
        if (c.inventoryLeft) {
            EXPECT_EQ(fresh.fs.contents("/x/car.u2ci"), oldInventory) << c.what;
        }
        for (const auto& [path, bytes] : fresh.fs.files()) {
            EXPECT_FALSE(path.starts_with("/x/") && path != "/x/car.u2cc" && path != "/x/car.u2ci") << path;
        }
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << c.what;
        EXPECT_EQ(fresh.prompts.boxes[0].text, c.text);
        EXPECT_EQ(fresh.view.statusText, "File: /p/save1");
        EXPECT_FALSE(fresh.fs.has("Pitvault_presetHistory.json"));
    }
}

TEST_F(SlotCommands, AMyCarsExportTakesAwayTheInventoryOfTheSlotFileItReplaces) {
    h.fs.put("/x/car.u2cc", files::Bytes(1072, 0x0C));
    h.fs.put("/x/car.u2ci", files::Bytes(962, 0x1D));
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ExportSlot);
    EXPECT_EQ(h.fs.contents("/x/car.u2cc"), myCarsRecordOf(sampleProfile(), 0));
    EXPECT_FALSE(h.fs.has("/x/car.u2ci"));
    EXPECT_EQ(h.view.statusText, "Slot 1 exported to: /x/car.u2cc (old car.u2ci removed)");
    EXPECT_TRUE(h.prompts.boxes.empty());

    // Should it stay, no Career import may take it for this car's parts unannounced.
    h.fs.put("/x/car.u2ci", files::Bytes(962, 0x1D));
    h.fs.failRemove("/x/car.u2ci", "Permission denied");
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ExportSlot);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_NE(h.prompts.boxes[0].text.find("/x/car.u2ci beside it, which belongs to another car, could not be removed"),
              std::string::npos);
}

TEST_F(SlotCommands, ImportWritesThePositionFieldsOfTheTargetSlot) {
    struct Case {
        Garage garage;
        int row;
        const char* id;
        const char* secondId;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {Garage::MyCars, 8, "09MC", "MC09", 2},
        {Garage::MyCars, 9, "10MC", "MC10", 2},
        {Garage::MyCars, 19, "20MC", "MC20", 2},
        {Garage::Career, 2, "03CR", "CR03", 4},
    };
    // A Career record with its in-use flag clear, exported elsewhere.
    files::Bytes file = careerRecordOf(sampleProfile(), 0);
    file[1069] = 0;
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/x/car.u2cc", file);
        fresh.fs.put("/x/car.u2ci", files::Bytes(962, 0xC1));
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(c.garage == Garage::MyCars ? 0 : 1);
        fresh.view.highlighted[c.garage] = c.row;
        fresh.app.loadSlots();
        fresh.prompts.fileChoices.push_back("/x/car.u2cc");
        fresh.app.run(Command::ImportSlot);

        const core::GarageSlot& slot = fresh.app.loadedProfile().slotsOf(c.garage)[static_cast<std::size_t>(c.row)];
        const files::Bytes record(slot.record.bytes().begin(), slot.record.bytes().end());
        EXPECT_EQ(text(record, 0, 4), c.id);
        EXPECT_EQ(text(record, 4, 4), c.secondId);
        EXPECT_EQ(record[8], 1);
        EXPECT_EQ(record[12], c.kind);
        // Only Career marks the slot in use; a My Cars slot keeps the file's byte.
        EXPECT_EQ(record[1069], c.garage == Garage::Career ? 1 : 0);
        EXPECT_EQ(slice(record, 13, 1069 - 13), slice(file, 13, 1069 - 13));
        EXPECT_EQ(slot.displayName, "RX7");
        EXPECT_TRUE(fresh.app.loadedProfile().isDirty());
        EXPECT_EQ(fresh.view.statusText, "Imported /x/car.u2cc to slot " + std::to_string(c.row + 1));
        if (c.garage == Garage::Career) {
            core::PartInventory fromFile;
            fromFile.fill(0xC1);
            EXPECT_EQ(*slot.partInventory, fromFile);
        }
        EXPECT_TRUE(fresh.prompts.boxes.empty());
    }
}

TEST_F(SlotCommands, ACareerImportWithoutInventoryKeepsTheSlotsOwn) {
    h.fs.put("/x/my.u2cc", myCarsRecordOf(sampleProfile(), 0));
    select(Garage::Career, 3);
    h.prompts.fileChoices.push_back("/x/my.u2cc");
    h.app.run(Command::ImportSlot);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].kind, "information");
    EXPECT_EQ(h.prompts.boxes[0].title, "Attention");
    EXPECT_EQ(h.prompts.boxes[0].text,
              "No part inventory file (*.u2ci) found for this slot. \nImported slot will inherit the inventory from "
              "the save file slot.");
    const files::Bytes kept = careerInventoryOf(sampleProfile(), 3);
    EXPECT_TRUE(
        std::equal(kept.begin(), kept.end(), h.app.loadedProfile().garages().careerSlots[3].partInventory->begin()));
    EXPECT_EQ(career(3).bytes()[12], 4);
    EXPECT_EQ(h.view.rows[Garage::Career][3], "SKYLINE (my)");
}

TEST_F(SlotCommands, ImportRemembersItsFolderForTheNextImport) {
    h.fs.put("/some/folder/x.u2cc", myCarsRecordOf(sampleProfile(), 2));
    h.prompts.fileChoices.push_back("/some/folder/x.u2cc");
    h.app.run(Command::ImportSlot);
    ASSERT_EQ(myCars(0).hashBytes(), kRx7);
    EXPECT_EQ(h.app.settings().directoryHistory().folder(ui::DirKey::ImportSlot), "/some/folder");
    h.app.run(Command::ImportSlot);  // the chooser is cancelled
    EXPECT_EQ(h.prompts.chooserRequests.back().startFolder, "/some/folder");
}

TEST_F(SlotCommands, ImportRefusesFilesOfTheWrongSizeAndChangesNothing) {
    struct Case {
        std::size_t slotSize;
        std::size_t inventorySize;
        std::string message;
    };
    const Case cases[] = {
        {1071, 962,
         "/x/car.u2cc is not a slot file: it must hold exactly 1072 bytes, and it holds 1071 bytes. Nothing was "
         "imported."},
        {5000000, 962,
         "/x/car.u2cc is not a slot file: it must hold exactly 1072 bytes, and it holds more than that. Nothing was "
         "imported."},
        {1072, 963,
         "/x/car.u2ci is not a part inventory file: it must hold exactly 962 bytes, and it holds more than that. "
         "Nothing was imported."},
        {1072, 0,
         "/x/car.u2ci is not a part inventory file: it must hold exactly 962 bytes, and it holds 0 bytes. Nothing "
         "was imported."},
    };
    select(Garage::Career, 1);
    const core::GarageSlot before = h.app.loadedProfile().garages().careerSlots[1];
    for (const Case& c : cases) {
        h.prompts.boxes.clear();
        h.fs.put("/x/car.u2cc", files::Bytes(c.slotSize, 7));
        h.fs.put("/x/car.u2ci", files::Bytes(c.inventorySize, 7));
        h.prompts.fileChoices.push_back("/x/car.u2cc");
        h.app.run(Command::ImportSlot);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
        EXPECT_EQ(h.app.loadedProfile().garages().careerSlots[1].record.bytes(), before.record.bytes());
        EXPECT_EQ(h.app.loadedProfile().garages().careerSlots[1].partInventory, before.partInventory);
        EXPECT_FALSE(h.app.loadedProfile().isDirty());
        EXPECT_FALSE(h.fs.has("Pitvault_presetHistory.json"));
        EXPECT_EQ(h.app.settings().directoryHistory().folder(ui::DirKey::ImportSlot), "");
    }
}

TEST_F(SlotCommands, ClearLeavesTheCleanRecordAndTheCareerInventory) {
    select(Garage::Career, 1);
    h.app.run(Command::ClearSlot);
    const auto& record = career(1).bytes();
    for (std::size_t i = 0; i < 1072; ++i) {
        const std::uint8_t expected = i == 8 ? 1 : i == 12 ? 4 : (i >= 856 && i <= 1060) ? 0x64 : 0;
        ASSERT_EQ(record[i], expected) << "byte " << i;
    }
    const files::Bytes kept = careerInventoryOf(sampleProfile(), 1);
    EXPECT_TRUE(
        std::equal(kept.begin(), kept.end(), h.app.loadedProfile().garages().careerSlots[1].partInventory->begin()));
    EXPECT_EQ(h.view.rows[Garage::Career][1], "(empty)");
    EXPECT_TRUE(h.app.loadedProfile().isDirty());

    select(Garage::MyCars, 0);
    h.app.run(Command::ClearSlot);
    EXPECT_EQ(myCars(0).bytes()[12], 2);

    h.app.run(app::Command::SaveProfile);

    ASSERT_FALSE(h.app.loadedProfile().isDirty());
    const files::Bytes saved = h.fs.contents("/p/save1");
    EXPECT_EQ(slice(saved, 22636 + 2034 + 1072, 962), kept);
    // Slot 1 no longer has an ID: the first My Cars ID comes from slot 3.
    EXPECT_EQ(text(saved, 50639, 4), "03MC");
}

TEST_F(SlotCommands, MovesSwapWholeSlotsAndRenumberTheGarage) {
    select(Garage::MyCars, 4);
    h.app.run(Command::MoveSlotUp);
    EXPECT_EQ(text(files::Bytes(myCars(3).bytes().begin(), myCars(3).bytes().end()), 0, 8), "04MCMC04");
    EXPECT_EQ(myCars(3).hashBytes(), kSkyline);
    EXPECT_EQ(h.view.highlighted[Garage::MyCars], 3);
    EXPECT_EQ(h.app.selection().selectedIndex(app::Garage::MyCars), 3u);
    EXPECT_TRUE(h.app.loadedProfile().isDirty());

    // Up past the empty slot 2: it moves down and keeps its zero IDs.
    select(Garage::MyCars, 2);
    h.app.run(Command::MoveSlotUp);
    EXPECT_EQ(text(files::Bytes(myCars(1).bytes().begin(), myCars(1).bytes().end()), 0, 8), "02MCMC02");
    EXPECT_EQ(myCars(1).hashBytes(), kRx7);
    EXPECT_EQ(myCars(2).hashBytes(), (xname::HashBytes{}));
    EXPECT_EQ(files::Bytes(myCars(2).bytes().begin(), myCars(2).bytes().end()), myCarsRecordOf(sampleProfile(), 1));

    const core::Garages before = h.app.loadedProfile().garages();
    select(Garage::MyCars, 0);
    h.app.run(Command::MoveSlotUp);
    select(Garage::MyCars, 19);
    h.app.run(Command::MoveSlotDown);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(myCars(i).bytes(), before.myCarsSlots[i].record.bytes());
    }
}

TEST_F(SlotCommands, AMovePastTheGarageEndSaysWhyNothingMoved) {
    const std::tuple<Garage, int, Command, const char*> cases[] = {
        {Garage::MyCars, 0, Command::MoveSlotUp, "Slot 1 is already the first"},
        {Garage::MyCars, 19, Command::MoveSlotDown, "Slot 20 is already the last"},
        {Garage::Career, 0, Command::MoveSlotUp, "Slot 1 is already the first"},
        {Garage::Career, 4, Command::MoveSlotDown, "Slot 5 is already the last"},
    };
    for (const auto& [garage, row, command, message] : cases) {
        const core::Garages before = h.app.loadedProfile().garages();
        select(garage, row);
        h.app.run(command);
        EXPECT_EQ(h.view.statusText, message);
        EXPECT_FALSE(h.app.loadedProfile().isDirty()) << message;
        EXPECT_EQ(h.app.loadedProfile().garages(), before) << message;
    }
}

TEST_F(SlotCommands, CommandsDoNothingWithoutAnOpenProfile) {
    test::AppHarness fresh;
    fresh.app.activeTab(0);
    for (Command command :
         {Command::ExportSlot, Command::ImportSlot, Command::ClearSlot, Command::MoveSlotUp, Command::MoveSlotDown}) {
        fresh.app.run(command);
    }
    EXPECT_TRUE(fresh.prompts.chooserRequests.empty());
    EXPECT_FALSE(fresh.app.loadedProfile().isDirty());
    EXPECT_EQ(fresh.view.rowFills, 0);
}

}  // namespace
}  // namespace pitvault::app
