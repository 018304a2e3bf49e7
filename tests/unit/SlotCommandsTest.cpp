/*
 * Runs the export, import, clear and move commands through a whole application built on a fake
 * file system, scripted prompts and fake timers, then checks the files, boxes, status text and
 * saved profile bytes. A test first puts files and chooser answers in place, then picks a garage
 * and row, then runs the command. A Career slot travels as two files, a 1072-byte .u2cc record and
 * a 962-byte .u2ci inventory, while a My Cars slot is the record alone. Much of the code follows
 * that pair through exports that fail or stop halfway, and through the next command that settles
 * what they left.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"

namespace pitvault::app {
namespace {

using test::careerInventoryOf;
using test::careerRecordOf;
using test::hashOf;
using test::myCarsRecordOf;
using test::slice;
using test::slotAreaOf;
using test::text;

using test::kRx7;
using test::kSkyline;
using test::sampleProfile;

// Fixture with the sample profile open and My Cars as the active tab. Tests that never call
// select() act on My Cars row 0, which the messages call slot 1.
class SlotCommands : public ::testing::Test {
protected:
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        h.app.activeTab(Garage::MyCars);
    }

    // Commands act on the active garage, so the tab has to be switched along with the row. Rows
    // count from 0, while messages and file IDs count from 1.
    void select(Garage garage, int row) {
        h.app.activeTab(garage);
        h.choose(garage, row);
    }

    // GoogleTest builds a new fixture object for each test, so files, faults and queued chooser
    // answers don't carry over from one test to the next.
    test::AppHarness h;
};

TEST_F(SlotCommands, ClearAndTheMovesSayWhatTheyDidForFiveSeconds) {
    const struct {
        Garage garage;
        int row;
        Command command;
        const char* message;
    } cases[] = {
        {Garage::MyCars, 2, Command::ClearSlot, "Slot 3 cleared"},
        {Garage::MyCars, 4, Command::MoveSlotUp, "Slot 5 moved up to 4"},
        {Garage::MyCars, 0, Command::MoveSlotDown, "Slot 1 moved down to 2"},
        {Garage::Career, 1, Command::ClearSlot, "Slot 2 cleared"},
        {Garage::Career, 1, Command::MoveSlotDown, "Slot 2 moved down to 3"},
    };
    // Each case gets its own harness, so the rows still hold the sample's cars and
    // documentModified can only come from this one command.
    for (const auto& c : cases) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(c.garage);
        fresh.choose(c.garage, c.row);

        fresh.app.run(c.command);

        EXPECT_TRUE(fresh.view.documentModified) << c.message;
        EXPECT_EQ(fresh.view.statusText, c.message);
        // Time moves only by this call: after 5000 ms the message has run out and the status line
        // falls back to the path of the open file.
        fresh.timers.advance(5000);
        EXPECT_EQ(fresh.view.statusText, "File: /p/save1") << c.message;
    }
}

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
    // The slot file is the bare record with nothing around it, so whole contents can be compared.
    // My Cars has no part inventory, hence no .u2ci beside it.
    EXPECT_EQ(h.fs.contents("/x/rx7.u2cc"), myCarsRecordOf(sampleProfile(), 2));
    EXPECT_FALSE(h.fs.has("/x/rx7.u2ci"));
    EXPECT_EQ(h.view.statusText, "Slot 3 exported to: /x/rx7.u2cc");
    // The name in brackets is the stem of the chosen file, rx7 from /x/rx7.u2cc. Gaining it must
    // not make the profile count as modified.
    EXPECT_EQ(h.view.rows[Garage::MyCars][2], "RX7 (rx7)");
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.chooserStartFolder(Command::ExportSlot), "/x");

    select(Garage::Career, 1);
    h.prompts.fileChoices.push_back("/x/career.u2cc");
    h.app.run(Command::ExportSlot);
    EXPECT_EQ(h.fs.contents("/x/career.u2cc"), careerRecordOf(sampleProfile(), 1));
    EXPECT_EQ(h.fs.contents("/x/career.u2ci"), careerInventoryOf(sampleProfile(), 1));
    // The first export went to /x, and the Career export starts there: the remembered folder is
    // shared by both garages.
    EXPECT_EQ(h.prompts.chooserRequests.back().startFolder, "/x");
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(SlotCommands, TheInventoryNeverSharesItsSlotFilesPath) {
    // Here .u2cc is part of the folder's name and the file itself has no extension. Swapping the
    // first .u2cc found in the path would send the inventory to /x.u2ci/car; it has to be
    // /x.u2cc/car.u2ci, built from the file name alone.
    select(Garage::Career, 0);
    h.prompts.fileChoices.push_back("/x.u2cc/car");
    h.app.run(Command::ExportSlot);
    EXPECT_EQ(h.fs.contents("/x.u2cc/car"), careerRecordOf(sampleProfile(), 0));
    EXPECT_EQ(h.fs.contents("/x.u2cc/car.u2ci"), careerInventoryOf(sampleProfile(), 0));
}

// One fill byte per file makes old content easy to tell from what an export writes. The sizes are
// the ones an import demands, 1072 bytes for a slot file and 962 for an inventory.
const files::Bytes kOldRecord(1072, 0x0C);
const files::Bytes kOldInventory(962, 0x1D);

// A Career export of slot 1 to /x/car.u2cc, where an older pair lies, with `faults` set just before it.
void exportOverOldPair(test::AppHarness& h, const std::function<void(test::AppHarness&)>& faults) {
    h.fs.put("/p/save1", sampleProfile());
    h.fs.put("/x/car.u2cc", kOldRecord);
    h.fs.put("/x/car.u2ci", kOldInventory);
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::Career);
    // Whatever opening the profile may have shown is dropped, so that the boxes counted later
    // belong to the export.
    h.prompts.boxes.clear();
    // Faults go in after the profile is open, so a numbered fault counts from the export's first
    // operation and not from the reads that opened the profile.
    faults(h);
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ExportSlot);
}

// Fails, with `reason`, the last of the export's operations of the kind and on a path starting with `pathStart`,
// as a run of the same export with `faults` set finds them.
std::function<void(test::AppHarness&)> failingLast(test::FakeFileSystem::Operation operation, std::string pathStart,
                                                   std::string reason, std::function<void(test::AppHarness&)> faults) {
    // Captures by copy, because the returned function is stored in a table of cases and runs long
    // after this call's parameters are gone.
    return [=](test::AppHarness& h) {
        // The number of the operation to fail isn't known beforehand, so the same export first
        // runs on a scout harness and its operation log is searched. The length of the log just
        // before the export marks where counting starts.
        test::AppHarness scout;
        std::size_t first = 0;
        exportOverOldPair(scout, [&](test::AppHarness& s) {
            faults(s);
            first = s.fs.operationLog().size();
        });
        int number = 0;
        const auto& log = scout.fs.operationLog();
        // There is no break on a match, so the last one wins. The number counts from 1: with 40
        // entries logged before the export and the last match at index 46, it is 46 - 40 + 1 = 7.
        for (std::size_t i = first; i < log.size(); ++i) {
            if (log[i].operation == operation && log[i].path.starts_with(pathStart)) {
                number = static_cast<int>(i - first) + 1;
            }
        }
        // With no match the number stays 0. The assertion then fails the test and leaves this
        // lambda only, so the caller's export still runs, without any fault set.
        ASSERT_GT(number, 0);
        // The scout ran with these faults too. Without them here the two runs could part ways
        // earlier, and the number would point at another operation.
        faults(h);
        h.fs.failOperation({.number = number, .reason = reason});
    };
}

// An export moves the old inventory aside, puts the new one in its place and the slot file last,
// so a slot file that fails calls for undoing the inventory. The trailing dot in "/x/car.u2ci."
// leaves out the inventory's own name and matches the names beside it. With no other fault the
// last rename of such a name places the new inventory; once the slot file has failed, the last one
// brings the old inventory back.
TEST_F(SlotCommands, ACareerPairIsReplacedAsAPairOrNotAtAll) {
    using Operation = test::FakeFileSystem::Operation;
    const auto none = [](test::AppHarness&) {};
    const auto slotFileStays = [](test::AppHarness& h) { h.fs.failRename("/x/car.u2cc", "Permission denied"); };
    // What lies at /x/car.u2ci afterwards. Gone is the case where the new inventory was removed
    // again and the old one could not return to its name.
    enum class Inventory { Old, New, Gone };
    struct Case {
        const char* what;
        std::function<void(test::AppHarness&)> faults;
        // Whether the new pair was written, which also decides the status line and the preset
        // history file. It stays true when only the clean-up of the old inventory fails, although
        // a box reports that.
        bool exported;
        Inventory inventory;
        // The old inventory is left beside it, as /x/car.u2ci.pitvault-old.
        bool oldAside;
        // The one box's text; empty: no box.
        std::string text;
    };
    const Case cases[] = {
        {"nothing fails", none, true, Inventory::New, false, ""},
        {"the inventory can't be created", [](auto& h) { h.fs.failOpen("/x/car.u2ci", "No space left on device"); },
         false, Inventory::Old, false,
         "Could not write /x/car.u2ci: the folder /x can't take a new file (No space left on device).\nThe file was "
         "not changed.\nNothing was exported."},
        {"the disk fills up in the slot file",
         [](auto& h) {
             h.fs.failWrite({1, 500, "No space left on device", "/x/car.u2cc"});
         },
         false, Inventory::Old, false,
         "Could not write /x/car.u2cc: No space left on device.\nThe file was not changed.\nNothing was exported."},
        {"the old inventory can't step aside", [](auto& h) { h.fs.failRename("/x/car.u2ci", "Permission denied"); },
         false, Inventory::Old, false,
         "Could not write /x/car.u2ci: the file there could not be moved aside (Permission denied).\nThe file was "
         "not changed.\nNothing was exported."},
        {"the new inventory can't take its place",
         failingLast(Operation::Rename, "/x/car.u2ci.", "Permission denied", none), false, Inventory::Old, false,
         "Could not write /x/car.u2ci: Permission denied.\nThe file was not changed.\nNothing was exported."},
        {"the slot file can't take its place", slotFileStays, false, Inventory::Old, false,
         "Could not write /x/car.u2cc: Permission denied.\nThe file was not changed.\nThe part inventory file "
         "/x/car.u2ci holds its old content again."},
        {"the slot file can't take its place, nor the old inventory its own again",
         failingLast(Operation::Rename, "/x/car.u2ci.", "Device or resource busy", slotFileStays), false,
         Inventory::Gone, true,
         "Could not write /x/car.u2cc: Permission denied.\nThe file was not changed.\nThe part inventory file "
         "/x/car.u2ci had already been written for this car, and was removed again.\nThe old /x/car.u2ci could not "
         "be put back under its name (Device or resource busy): it is now /x/car.u2ci.pitvault-old.\n"
         "/x/car.u2ci.pitvault-old is kept, and the next export to /x/car.u2cc, or a Career import of it, undoes this "
         "export."},
        {"the old inventory can't be removed once the pair is written",
         failingLast(Operation::Remove, "/x/car.u2ci.", "Permission denied", none), true, Inventory::New, true,
         "The slot file /x/car.u2cc and its part inventory file /x/car.u2ci were written, but the old /x/car.u2ci, "
         "moved aside as /x/car.u2ci.pitvault-old, could not be removed (Permission denied): delete it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        exportOverOldPair(fresh, c.faults);
        // A file that isn't there becomes nullopt, so one comparison covers both the content and
        // whether the file exists.
        const auto fileNow = [&fresh](const std::string& path) {
            return fresh.fs.has(path) ? std::optional(fresh.fs.contents(path)) : std::nullopt;
        };
        EXPECT_EQ(fileNow("/x/car.u2cc"), c.exported ? careerRecordOf(sampleProfile(), 0) : kOldRecord);
        const std::optional<files::Bytes> inventory = c.inventory == Inventory::Gone ? std::nullopt
                                                      : c.inventory == Inventory::Old
                                                          ? std::optional(kOldInventory)
                                                          : careerInventoryOf(sampleProfile(), 0);
        EXPECT_EQ(fileNow("/x/car.u2ci"), inventory);
        EXPECT_EQ(fileNow("/x/car.u2ci.pitvault-old"), c.oldAside ? std::optional(kOldInventory) : std::nullopt);
        // Apart from the pair and the old inventory moved aside, no file may stay in /x: a
        // leftover /x/car.u2cc.pitvault-new would fail here. Paths outside /x are passed over,
        // since the profile and the preset history live there.
        for (const auto& [path, bytes] : fresh.fs.files()) {
            EXPECT_TRUE(!path.starts_with("/x/") || path == "/x/car.u2cc" || path == "/x/car.u2ci" ||
                        path == "/x/car.u2ci.pitvault-old")
                << path;
        }
        if (c.text.empty()) {
            EXPECT_TRUE(fresh.prompts.boxes.empty());
        } else {
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            EXPECT_EQ(fresh.prompts.boxes[0].text, c.text);
        }
        // A failed export must not claim success in the status line, nor leave an entry in the
        // preset history. Both are compared with exported, so the success cases demand them too.
        EXPECT_EQ(fresh.view.statusText.starts_with("Slot 1 exported to: "), c.exported) << fresh.view.statusText;
        EXPECT_EQ(fresh.fs.has("Pitvault_presetHistory.json"), c.exported);
    }
}

// What a Career export of /x/car.u2cc left when it was cut short: the new slot file waiting whole, the old
// inventory aside, and the new inventory in its place or not yet.
const files::Bytes kNewRecord(1072, 0x4E);
const files::Bytes kNewInventory(962, 0x4F);
// Only one rename is missing here, that of the waiting slot file, and all new content is on the
// disk. Recovery can therefore go forward to the new pair.
const std::map<std::string, files::Bytes> kNewInventoryPlaced{{"/x/car.u2cc", kOldRecord},
                                                              {"/x/car.u2ci", kNewInventory},
                                                              {"/x/car.u2cc.pitvault-new", kNewRecord},
                                                              {"/x/car.u2ci.pitvault-old", kOldInventory}};
// There is no /x/car.u2ci, and no file holds the new inventory's bytes. The new pair can't be
// finished from this, so recovery has to go back to the old one.
const std::map<std::string, files::Bytes> kNewInventoryNotYetPlaced{
    {"/x/car.u2cc", kOldRecord}, {"/x/car.u2cc.pitvault-new", kNewRecord}, {"/x/car.u2ci.pitvault-old", kOldInventory}};

// Collects everything under /x/, so that comparing the map with an expected one catches missing
// files, changed content and leftovers at once.
std::map<std::string, files::Bytes> folderX(const test::FakeFileSystem& fs) {
    std::map<std::string, files::Bytes> folder;
    for (const auto& [path, bytes] : fs.files()) {
        if (path.starts_with("/x/")) {
            folder[path] = bytes;
        }
    }
    return folder;
}

// The sample profile open with Career slot `row` selected, and `folder` on the disk.
void openOnCareerRow(test::AppHarness& h, const std::map<std::string, files::Bytes>& folder, int row) {
    h.fs.put("/p/save1", sampleProfile());
    for (const auto& [path, bytes] : folder) {
        h.fs.put(path, bytes);
    }
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::Career);
    h.choose(Garage::Career, row);
    // Clears what opening may have shown, since the tests read boxes[0] as the command's own
    // message.
    h.prompts.boxes.clear();
}

// Each leftover folder is met twice, by an import and by an export, each in its own harness. Both
// must leave the same folder and begin their box with the same account of what was done to the
// pair.
TEST_F(SlotCommands, TheNextCareerImportOrExportCompletesOrUndoesAnExportCutShort) {
    struct Case {
        const char* what;
        std::map<std::string, files::Bytes> left;
        std::function<void(test::AppHarness&)> faults;
        // The folder once the command has put it in order; without it, the folder stays as left.
        std::optional<std::map<std::string, files::Bytes>> settled;
        // The part of the box text both commands share. The checks below append what the command
        // then says about itself, such as "Nothing was imported."
        std::string text;
    };
    const Case cases[] = {
        {"the new inventory was in place", kNewInventoryPlaced, [](auto&) {},
         std::map<std::string, files::Bytes>{{"/x/car.u2cc", kNewRecord}, {"/x/car.u2ci", kNewInventory}},
         "An export to /x/car.u2cc had been cut short; it was completed, so /x/car.u2cc and /x/car.u2ci are the pair "
         "it wrote."},
        {"the new inventory was not yet in place", kNewInventoryNotYetPlaced, [](auto&) {},
         std::map<std::string, files::Bytes>{{"/x/car.u2cc", kOldRecord}, {"/x/car.u2ci", kOldInventory}},
         "An export to /x/car.u2cc had been cut short; it was undone, so the files are as they were before it."},
        {"the waiting slot file can't take its place", kNewInventoryPlaced,
         [](auto& h) { h.fs.failRename("/x/car.u2cc", "Permission denied"); }, std::nullopt,
         "An export to /x/car.u2cc had been cut short, and it could not be completed: /x/car.u2cc.pitvault-new could "
         "not take the place of /x/car.u2cc (Permission denied).\nThe files were not changed."},
        {"the old inventory can't come back", kNewInventoryNotYetPlaced,
         [](auto& h) { h.fs.failRename("/x/car.u2ci", "Permission denied"); },
         std::map<std::string, files::Bytes>{{"/x/car.u2cc", kOldRecord}, {"/x/car.u2ci.pitvault-old", kOldInventory}},
         "An export to /x/car.u2cc had been cut short, and it could not be undone: /x/car.u2ci.pitvault-old could not "
         "be put back as /x/car.u2ci (Permission denied).\n/x/car.u2ci.pitvault-old is the part inventory file of "
         "/x/car.u2cc: rename it back to /x/car.u2ci."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto settledFolder = c.settled.value_or(c.left);
        // A settled folder alone is not enough. In the last case the waiting slot file is gone,
        // yet the old inventory is still aside, so /x/car.u2cc has no inventory under its proper
        // name and the command must stop there, just as when nothing could be moved.
        const bool recovered = c.settled && !settledFolder.contains("/x/car.u2ci.pitvault-old");
        {
            // An import takes the pair as it is put in order, and says what was done to it.
            test::AppHarness fresh;
            openOnCareerRow(fresh, c.left, 1);
            c.faults(fresh);
            fresh.prompts.fileChoices.push_back("/x/car.u2cc");
            fresh.app.run(Command::ImportSlot);
            EXPECT_EQ(folderX(fresh.fs), settledFolder);
            // An assertion, because the next line reads boxes[0] and must not do so on an empty
            // list.
            ASSERT_FALSE(fresh.prompts.boxes.empty());
            EXPECT_EQ(fresh.prompts.boxes[0].text, recovered ? c.text : c.text + "\nNothing was imported.");
            // After a recovery the slot holds the settled pair, whichever way it was settled;
            // otherwise both its record and its inventory must still be those of the sample
            // profile.
            const core::SlotTransfer slot = fresh.dragged(Garage::Career, 1);
            EXPECT_EQ(slot.partInventory,
                      recovered ? settledFolder.at("/x/car.u2ci") : careerInventoryOf(sampleProfile(), 1));
            // An import rewrites the position fields at the start of the record, so whole records
            // would differ even on success. Byte 100 lies in the stretch that is copied unchanged,
            // and its fill byte tells which file was read.
            EXPECT_EQ(slot.record[100],
                      recovered ? settledFolder.at("/x/car.u2cc")[100] : careerRecordOf(sampleProfile(), 1)[100]);
            EXPECT_EQ(fresh.view.documentModified, recovered);
        }
        {
            // An export puts the pair in order before it writes; one that then fails says what the pair now is.
            test::AppHarness fresh;
            openOnCareerRow(fresh, c.left, 0);
            c.faults(fresh);
            // This makes the export itself fail after the recovery, so the folder shows what the
            // recovery left and not a newly exported pair. Where recovery fails, the export stops
            // before this fault can matter, and the text has no "Could not write" part.
            fresh.fs.failOpen("/x/car.u2ci", "No space left on device");
            fresh.prompts.fileChoices.push_back("/x/car.u2cc");
            fresh.app.run(Command::ExportSlot);
            EXPECT_EQ(folderX(fresh.fs), settledFolder);
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            // The recovery and the failed export share a single box, recovery first, so the user
            // learns which pair "The file was not changed" refers to.
            EXPECT_EQ(fresh.prompts.boxes[0].text,
                      recovered ? c.text +
                                      "\nCould not write /x/car.u2ci: the folder /x can't take a new file (No space "
                                      "left on device).\nThe file was not changed.\nNothing was exported."
                                : c.text + "\nNothing was exported.");
        }
    }
}

// A My Cars slot file takes no inventory: the one an interrupted Career export moved aside comes back before the
// export takes it away with the pair, so that no later Career import finds it beside this car.
TEST_F(SlotCommands, AMyCarsExportPutsAnInterruptedCareerExportInOrderFirst) {
    // These files appear after the fixture has opened the profile, with My Cars row 0 selected, so
    // it is the export that has to notice them.
    for (const auto& [path, bytes] : kNewInventoryNotYetPlaced) {
        h.fs.put(path, bytes);
    }
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ExportSlot);
    // The undo brings back the old pair, then the export replaces the slot file and removes the
    // inventory. With neither a .pitvault-new nor a .pitvault-old file left, a later command finds
    // nothing to complete or undo.
    EXPECT_EQ(folderX(h.fs),
              (std::map<std::string, files::Bytes>{{"/x/car.u2cc", myCarsRecordOf(sampleProfile(), 0)}}));
    EXPECT_EQ(h.view.statusText, "Slot 1 exported to: /x/car.u2cc (old car.u2ci removed)");
}

// The old inventory belongs to the car being overwritten. Left beside the new slot file, it would
// be taken by the next Career import as the parts of a different car.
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
    // The first export showed no box, as checked above, so this one comes from the second. Only
    // part of its text is compared.
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_NE(h.prompts.boxes[0].text.find("/x/car.u2ci beside it, which belongs to another car, could not be removed"),
              std::string::npos);
}

// An imported record must carry the identity of the slot it lands in, not of the slot it was
// exported from. The same Career file goes into both garages to show which bytes follow the target
// and which follow the file.
TEST_F(SlotCommands, ImportWritesThePositionFieldsOfTheTargetSlot) {
    struct Case {
        Garage garage;
        int row;
        const char* id;
        const char* secondId;
        std::uint8_t kind;
    };
    // The IDs come from the slot number in two digits, before and after the garage's letters: row
    // 8 is slot 9, giving "09MC" and "MC09", and row 9 gives "10MC" and "MC10". Byte 12 is 2 in My
    // Cars and 4 in Career.
    const Case cases[] = {
        {Garage::MyCars, 8, "09MC", "MC09", 2},
        {Garage::MyCars, 9, "10MC", "MC10", 2},
        {Garage::MyCars, 19, "20MC", "MC20", 2},
        {Garage::Career, 2, "03CR", "CR03", 4},
    };
    // A Career record with its in-use flag clear, exported elsewhere.
    files::Bytes file = careerRecordOf(sampleProfile(), 0);
    // With the flag clear in the file, a 1 found later in the Career slot can only have been set
    // by the import.
    file[1069] = 0;
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/x/car.u2cc", file);
        fresh.fs.put("/x/car.u2ci", files::Bytes(962, 0xC1));
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(c.garage);
        fresh.choose(c.garage, c.row);
        fresh.prompts.fileChoices.push_back("/x/car.u2cc");
        fresh.app.run(Command::ImportSlot);

        const core::SlotTransfer slot = fresh.dragged(c.garage, static_cast<std::size_t>(c.row));
        const files::Bytes& record = slot.record;
        EXPECT_EQ(text(record, 0, 4), c.id);
        EXPECT_EQ(text(record, 4, 4), c.secondId);
        EXPECT_EQ(record[8], 1);
        EXPECT_EQ(record[12], c.kind);
        // Only Career marks the slot in use; a My Cars slot keeps the file's byte.
        EXPECT_EQ(record[1069], c.garage == Garage::Career ? 1 : 0);
        // Bytes 13 to 1068, from just after the kind byte up to the in-use flag, must be the
        // file's own: 1069 - 13 = 1056 bytes.
        EXPECT_EQ(slice(record, 13, 1069 - 13), slice(file, 13, 1069 - 13));
        EXPECT_EQ(fresh.view.rows[c.garage].at(static_cast<std::size_t>(c.row)), "RX7 (car)");
        EXPECT_TRUE(fresh.view.documentModified);
        EXPECT_EQ(fresh.view.statusText, "Imported /x/car.u2cc to slot " + std::to_string(c.row + 1));
        // Only a Career slot takes the inventory found beside the slot file; for the My Cars rows
        // the same .u2ci is on the disk and is ignored.
        if (c.garage == Garage::Career) {
            EXPECT_EQ(slot.partInventory, files::Bytes(962, 0xC1));
        }
        EXPECT_TRUE(fresh.prompts.boxes.empty());
    }
}

// A slot file exported from My Cars has no .u2ci, yet it may go into Career. The import succeeds
// with a notice, the kind byte becomes 4, and the slot's previous inventory stays, now under
// another car.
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
    const core::SlotTransfer slot = h.dragged(Garage::Career, 3);
    EXPECT_EQ(slot.partInventory, careerInventoryOf(sampleProfile(), 3));
    EXPECT_EQ(slot.record[12], 4);
    EXPECT_EQ(h.view.rows[Garage::Career][3], "SKYLINE (my)");
}

// Career 1 RX7 with its in-use flag clear, Career 2 SKYLINE the only car in use; the builder's bytes elsewhere.
files::Bytes oneCareerCarInUse() {
    // The empty My Cars slot at index 1 serves later as the source of a dropped empty record.
    files::Bytes bytes = test::ProfileBuilder()
                             .careerSlot(0, "01CR", kRx7)
                             .careerSlot(1, "02CR", kSkyline)
                             .myCarsSlot(1, "", {})
                             .build();
    // A Career slot takes 2034 bytes, its 1072-byte record followed by its 962-byte inventory, and
    // the first begins at 22636. For index 1 the flag is at 22636 + 2034 + 1069 = 25739. All five
    // flags are written, so none keeps what the builder put there.
    for (std::size_t slot = 0; slot < 5; ++slot) {
        bytes[22636 + slot * 2034 + 1069] = slot == 1 ? 1 : 0;
    }
    return bytes;
}

// The game needs a car in Career slot 1 and one Career car in use: no road into Career takes either away.
TEST_F(SlotCommands, AnEmptySlotCantTakeTheCareerCarTheGameNeeds) {
    const std::string slot1 =
        "Career slot 1 can't take an empty slot: the game needs a car there. Nothing was imported.";
    const std::string slot2 =
        "Career slot 2 can't take an empty slot: it holds the only Career car in use, and the "
        "game needs one. Nothing was imported.";
    const files::Bytes profile = oneCareerCarInUse();
    // An empty Career slot as another window's drag carries it, its in-use flag still set.
    files::Bytes emptyCareerRecord = careerRecordOf(profile, 4);
    // Zeroing the four hash bytes is what makes the slot empty. The flag stays 1 to show that a
    // record without a car is refused even when it claims to be in use.
    std::fill_n(emptyCareerRecord.begin() + 24, 4, std::uint8_t{0});
    emptyCareerRecord[1069] = 1;
    // The source path /q/other differs from the open /p/save1, so both transfers come from another
    // profile. A My Cars transfer carries no inventory.
    const core::SlotTransfer emptyMyCars{Garage::MyCars, 1, "/q/other", myCarsRecordOf(profile, 1), std::nullopt};
    const core::SlotTransfer emptyCareer{Garage::Career, 4, "/q/other", emptyCareerRecord, files::Bytes(962, 0xC1)};
    struct Road {
        const char* what;
        std::size_t row;
        // Brings the empty slot to the given row in one of the ways a user can: the import
        // command, a dropped file or a dropped slot.
        std::function<void(test::AppHarness&, std::size_t row)> take;
        // Refers to slot1 or slot2 above, which have to outlive the table.
        const std::string& refusal;
    };
    const auto importSlot = [](test::AppHarness& fresh, std::size_t row) {
        fresh.app.activeTab(Garage::Career);
        fresh.choose(Garage::Career, row);
        fresh.prompts.fileChoices.push_back("/x/zero.u2cc");
        fresh.app.run(Command::ImportSlot);
    };
    const auto dropFile = [](test::AppHarness& fresh, std::size_t row) {
        fresh.app.dropFiles({"/x/zero.u2cc"}, SlotRow{Garage::Career, row});
    };
    const auto dropSlot = [](const core::SlotTransfer& transfer) {
        // The transfer is copied into the returned function, which runs only when the loop below
        // reaches its road.
        return [transfer](test::AppHarness& fresh, std::size_t row) {
            fresh.app.dropSlot(SlotRow{Garage::Career, row}, transfer);
        };
    };
    // The two rules are tested apart. The car at row 0 isn't in use, so only the need for a car in
    // slot 1 can refuse it; row 1 isn't the first slot, so only the need for a car in use can.
    const Road roads[] = {
        {"Import slot, an all-zero slot file", 0, importSlot, slot1},
        {"a dropped all-zero slot file", 0, dropFile, slot1},
        {"a dropped empty My Cars slot", 0, dropSlot(emptyMyCars), slot1},
        {"Import slot onto the last car in use, with the inventory beside", 1, importSlot, slot2},
        {"a dropped empty Career slot onto the last car in use", 1, dropSlot(emptyCareer), slot2},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", profile);
        fresh.fs.put("/x/zero.u2cc", files::Bytes(1072, 0));
        // With an inventory of the right size on the disk, the notice about a missing one can't
        // appear, and the refusal must be the only box.
        fresh.fs.put("/x/zero.u2ci", files::Bytes(962, 0xC1));
        fresh.openProfileFrom("/p/save1");

        road.take(fresh, road.row);

        ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
        EXPECT_EQ(fresh.prompts.boxes[0].kind, "error");
        EXPECT_EQ(fresh.prompts.boxes[0].text, road.refusal);
        // A refusal comes before anything is recorded: no modified mark, no undo step, no history
        // entry, no remembered import folder, and the same slot bytes when the profile is saved.
        EXPECT_FALSE(fresh.view.documentModified);
        EXPECT_EQ(fresh.view.undoWhat, std::nullopt);
        EXPECT_FALSE(fresh.fs.has("Pitvault_presetHistory.json"));
        EXPECT_EQ(fresh.chooserStartFolder(Command::ImportSlot), "");
        EXPECT_EQ(slotAreaOf(fresh.savedProfile()), slotAreaOf(profile));
    }
}

TEST_F(SlotCommands, ACareerImportGoesThroughWhenTheGameKeepsWhatItNeeds) {
    files::Bytes slot1Empty = oneCareerCarInUse();
    // The first Career record starts at 22636, so this clears the hash of slot 1 and leaves the
    // SKYLINE in slot 2 in use.
    std::fill_n(slot1Empty.begin() + 22636 + 24, 4, std::uint8_t{0});
    // The counterpart of the refusals above. An all-zero file may go into row 2 because the
    // SKYLINE in row 1 stays in use and slot 1 keeps its RX7; the expected hash is then all zero
    // as well.
    const struct {
        const char* what;
        files::Bytes profile;
        files::Bytes file;
        int row;
        xname::HashBytes hash;
    } cases[] = {
        {"a car into Career slot 1", oneCareerCarInUse(), myCarsRecordOf(sampleProfile(), 4), 0, kSkyline},
        {"an empty slot beside the car in use", oneCareerCarInUse(), files::Bytes(1072, 0), 2, {}},
        // What an earlier import left keeps no other slot from changing.
        {"a car into slot 3 while slot 1 is already empty", slot1Empty, myCarsRecordOf(sampleProfile(), 2), 2, kRx7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", c.profile);
        fresh.fs.put("/x/car.u2cc", c.file);
        fresh.fs.put("/x/car.u2ci", files::Bytes(962, 0xC1));
        fresh.openProfileFrom("/p/save1");
        fresh.app.activeTab(Garage::Career);
        fresh.choose(Garage::Career, c.row);
        fresh.prompts.fileChoices.push_back("/x/car.u2cc");

        fresh.app.run(Command::ImportSlot);

        EXPECT_TRUE(fresh.prompts.boxes.empty());
        EXPECT_EQ(fresh.view.undoWhat, "import into Career slot " + std::to_string(c.row + 1));
        EXPECT_EQ(fresh.view.statusText, "Imported /x/car.u2cc to slot " + std::to_string(c.row + 1));
        // Checks the bytes of the saved profile, not just the view, so the car and its inventory
        // are known to reach the file.
        const files::Bytes saved = fresh.savedProfile();
        const auto row = static_cast<std::size_t>(c.row);
        EXPECT_EQ(hashOf(careerRecordOf(saved, row)), c.hash);
        EXPECT_EQ(careerInventoryOf(saved, row), files::Bytes(962, 0xC1));
    }
}

// My Cars keeps no part inventory: one beside the slot file, whole or not, has nothing to do with its import.
TEST_F(SlotCommands, AMyCarsImportLeavesTheInventoryBesideItAlone) {
    const files::Bytes file = careerRecordOf(sampleProfile(), 0);
    // Row 9 is slot 10, hence "10MC" and "MC10" over the first eight bytes. Byte 12 turns from
    // Career's 4 into 2; the in-use flag keeps the file's value, so nothing else is adjusted.
    files::Bytes expected = file;
    const std::string ids = "10MCMC10";
    std::ranges::copy(ids, expected.begin());
    expected[8] = 1;
    expected[12] = 2;
    // The right size, one byte too many, and an empty file. A Career import refuses the last two,
    // so a My Cars import that looked at the inventory at all would show a box here.
    for (const std::size_t inventorySize : {962u, 963u, 0u}) {
        SCOPED_TRACE(inventorySize);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/x/car.u2cc", file);
        fresh.fs.put("/x/car.u2ci", files::Bytes(inventorySize, 0xC1));
        fresh.openProfileFrom("/p/save1");

        test::importIntoMyCars(fresh.app, fresh.prompts, fresh.view, 9, "/x/car.u2cc");

        EXPECT_TRUE(fresh.prompts.boxes.empty());
        const core::SlotTransfer slot = fresh.dragged(Garage::MyCars, 9);
        EXPECT_EQ(slot.record, expected);
        EXPECT_FALSE(slot.partInventory.has_value());
        EXPECT_EQ(fresh.view.statusText, "Imported /x/car.u2cc to slot 10");
    }
}

TEST_F(SlotCommands, ImportRemembersItsFolderForTheNextImport) {
    h.fs.put("/some/folder/x.u2cc", myCarsRecordOf(sampleProfile(), 2));
    h.prompts.fileChoices.push_back("/some/folder/x.u2cc");
    h.app.run(Command::ImportSlot);
    // Makes sure the import really went through, because a refused one leaves no folder behind.
    ASSERT_EQ(hashOf(h.dragged(Garage::MyCars, 0).record), kRx7);
    EXPECT_EQ(h.chooserStartFolder(Command::ImportSlot), "/some/folder");
    h.app.run(Command::ImportSlot);  // the chooser is cancelled
    // The request is recorded even though no file was chosen, so the folder offered can still be
    // read from it, and cancelling must not forget it.
    EXPECT_EQ(h.prompts.chooserRequests.back().startFolder, "/some/folder");
}

TEST_F(SlotCommands, ImportRefusesFilesOfTheWrongSizeAndChangesNothing) {
    struct Case {
        std::size_t slotSize;
        std::size_t inventorySize;
        std::string message;
    };
    // A file that is too short is reported with its exact size, one that is too long only as "more
    // than that", whether by one byte or by millions. The last two rows have a good slot file, so
    // the inventory alone must be enough to refuse the import.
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
    const core::SlotTransfer before = h.dragged(Garage::Career, 1);
    for (const Case& c : cases) {
        // The harness is shared by all cases, which works because none may change it: the boxes
        // are emptied so each case counts its own, and the slot read before the loop stays the
        // reference.
        h.prompts.boxes.clear();
        h.fs.put("/x/car.u2cc", files::Bytes(c.slotSize, 7));
        h.fs.put("/x/car.u2ci", files::Bytes(c.inventorySize, 7));
        h.prompts.fileChoices.push_back("/x/car.u2cc");
        h.app.run(Command::ImportSlot);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
        const core::SlotTransfer now = h.dragged(Garage::Career, 1);
        EXPECT_EQ(now.record, before.record);
        EXPECT_EQ(now.partInventory, before.partInventory);
        EXPECT_FALSE(h.view.documentModified);
        EXPECT_FALSE(h.fs.has("Pitvault_presetHistory.json"));
        EXPECT_EQ(h.chooserStartFolder(Command::ImportSlot), "");
    }
}

TEST_F(SlotCommands, ClearLeavesTheCleanRecordAndTheCareerInventory) {
    select(Garage::Career, 1);
    h.app.run(Command::ClearSlot);
    EXPECT_EQ(h.view.rows[Garage::Career][1], "(empty)");
    EXPECT_TRUE(h.view.documentModified);

    // A second clear, in the other garage, so that one save shows the clean record of both.
    select(Garage::MyCars, 0);
    h.app.run(Command::ClearSlot);

    const files::Bytes saved = h.savedProfile();

    // savedProfile() goes through a real save, which takes the modified mark away; if it didn't,
    // the bytes read below might not be the current ones.
    ASSERT_FALSE(h.view.documentModified);
    const files::Bytes record = careerRecordOf(saved, 1);
    // A cleared slot isn't all zero: byte 8 is 1, byte 12 keeps the garage's kind, and the 205
    // bytes from 856 to 1060 are 0x64. IDs, hash and the in-use flag at 1069 are 0. The assertion
    // stops at the first wrong byte instead of listing up to 1072 of them.
    for (std::size_t i = 0; i < 1072; ++i) {
        const std::uint8_t expected = i == 8 ? 1 : i == 12 ? 4 : (i >= 856 && i <= 1060) ? 0x64 : 0;
        ASSERT_EQ(record[i], expected) << "byte " << i;
    }
    EXPECT_EQ(careerInventoryOf(saved, 1), careerInventoryOf(sampleProfile(), 1));
    // The kind byte survives a clear here too, as 2. Slot 2 is already empty in the sample, which
    // is why the first remaining ID is that of slot 3.
    EXPECT_EQ(myCarsRecordOf(saved, 0)[12], 2);
    // Slot 1 no longer has an ID: the first My Cars ID comes from slot 3.
    EXPECT_EQ(text(saved, 50639, 4), "03MC");
}

TEST_F(SlotCommands, MovesSwapWholeSlotsAndRenumberTheGarage) {
    select(Garage::MyCars, 4);
    h.app.run(Command::MoveSlotUp);
    // The selection travels with the car, from row 4 to row 3, so pressing the same button again
    // moves the same car further.
    EXPECT_EQ(h.view.highlighted[Garage::MyCars], 3);
    EXPECT_EQ(h.app.selection().selectedIndex(app::Garage::MyCars), 3u);
    EXPECT_TRUE(h.view.documentModified);
    const files::Bytes movedUp = h.savedProfile();
    // Cars trade places but IDs belong to places, so the SKYLINE from slot 5 is now numbered 04.
    EXPECT_EQ(text(myCarsRecordOf(movedUp, 3), 0, 8), "04MCMC04");
    EXPECT_EQ(hashOf(myCarsRecordOf(movedUp, 3)), kSkyline);

    // Up past the empty slot 2: it moves down and keeps its zero IDs.
    select(Garage::MyCars, 2);
    h.app.run(Command::MoveSlotUp);
    const files::Bytes pastTheEmptySlot = h.savedProfile();
    EXPECT_EQ(text(myCarsRecordOf(pastTheEmptySlot, 1), 0, 8), "02MCMC02");
    EXPECT_EQ(hashOf(myCarsRecordOf(pastTheEmptySlot, 1)), kRx7);
    EXPECT_EQ(hashOf(myCarsRecordOf(pastTheEmptySlot, 2)), (xname::HashBytes{}));
    // The empty record is moved as it was, byte for byte; giving it an ID on the way would break
    // this comparison.
    EXPECT_EQ(myCarsRecordOf(pastTheEmptySlot, 2), myCarsRecordOf(sampleProfile(), 1));

    // Moves off either end must do nothing rather than wrap around, so the slots saved afterwards
    // equal those of the previous save.
    select(Garage::MyCars, 0);
    h.app.run(Command::MoveSlotUp);
    select(Garage::MyCars, 19);
    h.app.run(Command::MoveSlotDown);
    EXPECT_EQ(slotAreaOf(h.savedProfile()), slotAreaOf(pastTheEmptySlot));
}

TEST_F(SlotCommands, AMovePastTheGarageEndSaysWhyNothingMoved) {
    const std::tuple<Garage, int, Command, const char*> cases[] = {
        {Garage::MyCars, 0, Command::MoveSlotUp, "Slot 1 is already the first"},
        {Garage::MyCars, 19, Command::MoveSlotDown, "Slot 20 is already the last"},
        {Garage::Career, 0, Command::MoveSlotUp, "Slot 1 is already the first"},
        {Garage::Career, 4, Command::MoveSlotDown, "Slot 5 is already the last"},
    };
    for (const auto& [garage, row, command, message] : cases) {
        // One harness serves all cases, since each must leave the profile exactly as it found it.
        select(garage, row);
        h.app.run(command);
        EXPECT_EQ(h.view.statusText, message);
        // Has to be read before savedProfile(), because saving would clear the flag and hide a
        // wrong change.
        EXPECT_FALSE(h.view.documentModified) << message;
        EXPECT_EQ(slotAreaOf(h.savedProfile()), slotAreaOf(sampleProfile())) << message;
    }
}

TEST_F(SlotCommands, CommandsDoNothingWithoutAnOpenProfile) {
    // A new harness is used because the fixture's own already has a profile open.
    test::AppHarness fresh;
    fresh.app.activeTab(Garage::MyCars);
    for (Command command :
         {Command::ExportSlot, Command::ImportSlot, Command::ClearSlot, Command::MoveSlotUp, Command::MoveSlotDown}) {
        fresh.app.run(command);
    }
    // Export and import must stop before asking for a file, and the slot list is never filled, not
    // even by the change of tab.
    EXPECT_TRUE(fresh.prompts.chooserRequests.empty());
    EXPECT_FALSE(fresh.view.documentModified);
    EXPECT_EQ(fresh.view.rowFills, 0);
}

}  // namespace
}  // namespace pitvault::app
