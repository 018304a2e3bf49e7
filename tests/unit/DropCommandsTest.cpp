/*
 * Checks what the application does when something is dropped on it or dragged out of it, and when
 * a profile is opened in a second window. Most tests drive an Application through a harness of
 * fakes: they put profiles into the fake file system, open one, issue a drop, move, drag or
 * command, and then read the view, the message boxes and the slots. Undoing once and comparing the
 * slot area with the starting profile shows that a drop or move was a single step. Rows are
 * counted from 0 in the code and from 1 in the texts, so row 9 is slot 10. The last test uses the
 * real disk, where links can be made.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "files/LocalFileSystem.h"
#include "support/AppHarness.h"
#include "support/FakeSecondWindow.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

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

// A preset file of the game for the RX7: level byte 0, a recognisable build.
files::Bytes rx7PresetFile() {
    // The buffer starts out as zeros, so the level byte and whatever follows the three letters of
    // the name stay 0.
    files::Bytes bytes(824, 0);
    const std::string xname = "RX7";
    std::copy(xname.begin(), xname.end(), bytes.begin() + 8);
    // The cast keeps the product modulo 256: position 76 gives 988, stored as 220. As 13 is odd,
    // 256 positions in a row all get different values, so a build copied from the wrong offset
    // would not match.
    for (std::size_t i = 76; i < 824; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    }
    return bytes;
}

class DropCommands : public ::testing::Test {
protected:
    // The profile must be in the fake file system before it is opened. My Cars is made the active
    // tab, so each test starts from the same list.
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        h.app.activeTab(Garage::MyCars);
    }

    // Tests that loop over cases mostly build a harness of their own per case, because this one
    // would carry changes, boxes and undo steps from one case into the next.
    test::AppHarness h;
};

TEST_F(DropCommands, ADraggedSlotLandsInTheDropRowAsAnImportInOneStep) {
    const files::Bytes profile = sampleProfile();
    // Sent along with the Career slots in place of the inventory in the sample profile, so the
    // check further down shows which of the two ended up in the row.
    core::PartInventory ownInventory;
    ownInventory.fill(0xC1);
    const files::Bytes inventory(ownInventory.begin(), ownInventory.end());
    struct Case {
        core::SlotTransfer transfer;
        SlotRow target;
        // The first eight bytes of the record as they must read after the drop. They follow the
        // target and not the source: slot 3 dropped on row 9 gives "10MC" and "MC10".
        const char* ids;
        // Expected at byte 12 of the record: 2 in a My Cars row and 4 in a Career row, whichever
        // garage the slot came from.
        std::uint8_t kind;
        const char* undo;
        const char* status;
        // True just for My Cars to Career, where the target needs a part inventory and the
        // transfer brings none.
        bool noInventoryBox;
    };
    // The four cases are the four pairings of source and target garage, since the ids, the kind
    // byte and the inventory are each settled by that pairing.
    const Case cases[] = {
        {{Garage::MyCars, 2, "/q/other", myCarsRecordOf(profile, 2), std::nullopt},
         {Garage::MyCars, 9},
         "10MCMC10",
         2,
         "import into My Cars slot 10",
         "Imported My Cars slot 3 of /q/other to slot 10",
         false},
        {{Garage::Career, 0, "/q/other", careerRecordOf(profile, 0), inventory},
         {Garage::Career, 3},
         "04CRCR04",
         4,
         "import into Career slot 4",
         "Imported Career slot 1 of /q/other to slot 4",
         false},
        {{Garage::MyCars, 2, "/q/other", myCarsRecordOf(profile, 2), std::nullopt},
         {Garage::Career, 2},
         "03CRCR03",
         4,
         "import into Career slot 3",
         "Imported My Cars slot 3 of /q/other to slot 3",
         true},
        {{Garage::Career, 0, "/q/other", careerRecordOf(profile, 0), inventory},
         {Garage::MyCars, 0},
         "01MCMC01",
         2,
         "import into My Cars slot 1",
         "Imported Career slot 1 of /q/other to slot 1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undo);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", profile);
        fresh.openProfileFrom("/p/save1");

        fresh.app.dropSlot(c.target, c.transfer);

        EXPECT_EQ(fresh.view.rows[c.target.garage].at(c.target.row), "RX7");
        EXPECT_EQ(fresh.view.shownGarage, c.target.garage);
        EXPECT_EQ(fresh.view.highlighted[c.target.garage], static_cast<int>(c.target.row));
        EXPECT_EQ(fresh.view.undoWhat, c.undo);
        EXPECT_EQ(fresh.view.statusText, c.status);
        // The row is read back as a transfer, which gives the record and the part inventory
        // together.
        const core::SlotTransfer slot = fresh.dragged(c.target.garage, c.target.row);
        const files::Bytes& record = slot.record;
        EXPECT_EQ(text(record, 0, 8), c.ids);
        EXPECT_EQ(record[12], c.kind);
        EXPECT_EQ(hashOf(record), kRx7);
        // The build itself has to arrive byte for byte; only the fields that tie a record to its
        // row and garage are rewritten.
        EXPECT_EQ(slice(record, 28, 748), slice(c.transfer.record, 28, 748));
        // A Career row takes the inventory that came with the slot, or else keeps the one the
        // profile held for that row. A My Cars row has none, so one that was sent along is
        // dropped.
        if (c.target.garage == Garage::Career) {
            const files::Bytes kept = careerInventoryOf(profile, c.target.row);
            EXPECT_EQ(slot.partInventory, c.transfer.partInventory ? inventory : kept);
        } else {
            EXPECT_FALSE(slot.partInventory.has_value());
        }
        if (c.noInventoryBox) {
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            EXPECT_EQ(fresh.prompts.boxes[0].text,
                      "The dropped slot comes from My Cars and has no part inventory. "
                      "\nImported slot will inherit the inventory from the save file slot.");
        } else {
            EXPECT_TRUE(fresh.prompts.boxes.empty());
        }
        // No file went through the drop: the build is not registered under any name.
        EXPECT_FALSE(fresh.fs.has("Pitvault_presetHistory.json"));

        // One Undo must take back everything, ids and inventory included. Had the drop been
        // recorded as two steps, the document would still count as modified.
        fresh.app.run(Command::Undo);
        EXPECT_FALSE(fresh.view.documentModified);
        EXPECT_EQ(slotAreaOf(fresh.savedProfile()), slotAreaOf(profile));
    }
}

// Another program may put a slot of Pitvault's kind on a drag, naming its profile as it likes.
TEST_F(DropCommands, ADraggedSlotsProfilePathCantBreakOrTurnTheStatusLine) {
    // E2 80 A8 is U+2028, a line separator, and E2 80 AE is U+202E, which turns the text after it
    // right to left. Shown raw, the path could start a second line that looks like a genuine
    // "File:" status. The literal is split after A8 because the "F" of "File" would be read as
    // another hex digit.
    core::SlotTransfer sent{Garage::MyCars, 2,
                            "/q/a\xE2\x80\xA8"
                            "File: /p/save1\xE2\x80\xAEgnp.exe",
                            myCarsRecordOf(sampleProfile(), 2), std::nullopt};
    // Encoding and decoding takes the path through the form a drag carries, which must accept such
    // a path and not refuse it.
    const std::optional<core::SlotTransfer> dropped = core::decodeSlotTransfer(core::encodeSlotTransfer(sent));
    ASSERT_TRUE(dropped.has_value());
    // Wide enough for the whole line, so that the shown text and the full text can be expected to
    // be equal.
    h.view.width = 1200;

    h.app.dropSlot(SlotRow{Garage::MyCars, 9}, *dropped);

    EXPECT_EQ(h.view.statusText, "Imported My Cars slot 3 of /q/a\\u2028File: /p/save1\\u202Egnp.exe to slot 10");
    EXPECT_EQ(h.view.wholeStatusText, h.view.statusText);
    EXPECT_EQ(hashOf(h.dragged(Garage::MyCars, 9).record), kRx7);
}

TEST_F(DropCommands, ARowDraggedWithinItsListMovesThereInOneStep) {
    struct Case {
        Garage garage;
        std::size_t from;
        std::size_t to;
        // The build that must be found in the target row afterwards, which proves that the right
        // car was moved and not merely some car renumbered.
        xname::HashBytes moved;
        const char* ids;
        const char* undo;
        const char* status;
    };
    // Moves down and up within a list, in both garages. The ids follow the new row: row 0 moved to
    // row 4 becomes "05MCMC05".
    const Case cases[] = {
        {Garage::MyCars, 0, 4, kSkyline, "05MCMC05", "move My Cars slot 1 to 5", "Slot 1 moved to 5"},
        {Garage::MyCars, 2, 0, kRx7, "01MCMC01", "move My Cars slot 3 to 1", "Slot 3 moved to 1"},
        {Garage::MyCars, 4, 19, kSkyline, "20MCMC20", "move My Cars slot 5 to 20", "Slot 5 moved to 20"},
        {Garage::Career, 1, 3, kRx7, "04CRCR04", "move Career slot 2 to 4", "Slot 2 moved to 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undo);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");

        fresh.app.moveRow(c.garage, c.from, c.to);

        EXPECT_EQ(fresh.view.highlighted[c.garage], static_cast<int>(c.to));
        EXPECT_EQ(fresh.view.undoWhat, c.undo);
        EXPECT_EQ(fresh.view.statusText, c.status);
        EXPECT_TRUE(fresh.prompts.boxes.empty());
        const files::Bytes record = fresh.dragged(c.garage, c.to).record;
        EXPECT_EQ(hashOf(record), c.moved);
        EXPECT_EQ(text(record, 0, 8), c.ids);

        // With no undo step left after a single Undo, the removal from one row and the arrival in
        // the other were recorded together.
        fresh.app.run(Command::Undo);
        EXPECT_EQ(fresh.view.undoWhat, std::nullopt);
        EXPECT_EQ(slotAreaOf(fresh.savedProfile()), slotAreaOf(sampleProfile()));
    }
}

TEST_F(DropCommands, AMoveTheRulesKeepFromItsSlotChangesNothing) {
    struct Case {
        Garage garage;
        std::size_t from;
        std::size_t to;
        const char* status;
    };
    // Three reasons for not moving: the first Career slot is fixed, an empty slot has nothing to
    // move, and a row dropped on itself is no move. The last has no status text to compare.
    const Case cases[] = {
        {Garage::Career, 0, 2, "Career slot 1 stays where it is"},
        {Garage::MyCars, 1, 5, "Slot 2 is empty"},
        {Garage::MyCars, 2, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        // Opening a profile writes a status of its own, so it is cleared to leave only what the
        // move says.
        fresh.view.statusText.clear();

        fresh.app.moveRow(c.garage, c.from, c.to);

        // A refused move may not leave an undo step either, or the next Undo would appear to do
        // nothing.
        EXPECT_FALSE(fresh.view.documentModified);
        EXPECT_EQ(fresh.view.undoWhat, std::nullopt);
        if (*c.status != '\0') {
            EXPECT_EQ(fresh.view.statusText, c.status);
        }
        EXPECT_EQ(slotAreaOf(fresh.savedProfile()), slotAreaOf(sampleProfile()));
    }
}

TEST_F(DropCommands, ADroppedFileRunsTheCommandOfWhatItIs) {
    const files::Bytes profile = sampleProfile();
    struct Case {
        const char* name;
        files::Bytes content;
        const char* status;
        // The text of the one box expected for a file that is refused, or null for a file that is
        // imported; the checks below branch on it.
        const char* box;
    };
    // The extension decides first: .u2cc is read as a slot file and .bin as a preset. Without one
    // the content counts, so a slot record is imported as a slot, while ten bytes are taken for a
    // profile and refused with the profile's message.
    const Case cases[] = {
        {"/x/car.u2cc", myCarsRecordOf(profile, 2), "Imported /x/car.u2cc to slot 10", nullptr},
        {"/x/car", myCarsRecordOf(profile, 2), "Imported /x/car to slot 10", nullptr},
        {"/x/p.bin", rx7PresetFile(), "Imported /x/p.bin to slot 10", nullptr},
        {"/x/short.u2cc", files::Bytes(10, 1), nullptr,
         "/x/short.u2cc is not a slot file: it must hold exactly 1072 bytes, and it holds 10 bytes. Nothing was "
         "imported."},
        {"/x/short.bin", files::Bytes(10, 1), nullptr,
         "Invalid preset file, please select a valid unserialized preset file."},
        {"/x/short", files::Bytes(10, 1), nullptr,
         "Invalid profile file, please select another file\n\n/x/short holds 10 bytes; an NFSU2 profile holds exactly "
         "54966.\n\n/p/save1 is still open, unchanged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", profile);
        fresh.fs.put(c.name, c.content);
        fresh.openProfileFrom("/p/save1");
        // An answer waits here for an import that asks about performance; none of the checks
        // depends on its being used.
        fresh.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
        // Emptied after the profile was opened, so that the check below sees only choosers the
        // drop itself brought up. A dropped file already has its path and must not lead to another
        // question.
        fresh.prompts.chooserRequests.clear();

        fresh.app.dropFiles({c.name}, SlotRow{Garage::MyCars, 9});

        if (c.box == nullptr) {
            EXPECT_TRUE(fresh.prompts.boxes.empty());
            EXPECT_EQ(fresh.view.statusText, c.status);
            EXPECT_EQ(hashOf(fresh.dragged(Garage::MyCars, 9).record), kRx7);
            EXPECT_TRUE(fresh.prompts.chooserRequests.empty());
        } else {
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            EXPECT_EQ(fresh.prompts.boxes[0].text, c.box);
            // Beyond the message, a refused file must leave the slots of the open profile as they
            // were.
            EXPECT_EQ(slotAreaOf(fresh.savedProfile()), slotAreaOf(profile));
        }
    }
}

TEST_F(DropCommands, AProfileDroppedOnARowOrBesideTheListsOpens) {
    // A profile replaces the whole document, so the row under the pointer must make no difference:
    // one pass names a row and the other has none.
    for (const std::optional<SlotRow> row : {std::optional(SlotRow{Garage::Career, 1}), std::optional<SlotRow>()}) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        // Its first My Cars slot holds the RX7, where the sample profile has the Skyline, so the
        // hash below tells which profile is really open.
        fresh.fs.put("/p/other", test::ProfileBuilder().myCarsSlot(0, "01MC", kRx7).build());
        fresh.openProfileFrom("/p/save1");

        fresh.app.dropFiles({"/p/other"}, row);

        EXPECT_EQ(fresh.view.documentName, "other");
        EXPECT_EQ(fresh.view.statusText, "File: /p/other");
        EXPECT_EQ(hashOf(fresh.dragged(Garage::MyCars, 0).record), kRx7);
    }
}

TEST_F(DropCommands, SeveralFilesAreRefusedTogetherWithOneMessage) {
    // Either file would be accepted by itself, so the refusal can only come from their number.
    h.fs.put("/x/car.u2cc", myCarsRecordOf(sampleProfile(), 2));
    h.fs.put("/p/other", sampleProfile());

    h.app.dropFiles({"/x/car.u2cc", "/p/other"}, SlotRow{Garage::MyCars, 9});

    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text, "Drop one file at a time: 2 files were dropped, and none of them was taken.");
    // Neither the slot file nor the profile may take effect: the old document stays open and its
    // slots are unchanged.
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(slotAreaOf(h.savedProfile()), slotAreaOf(sampleProfile()));
}

// The exception to one file at a time: a .u2cc and a .u2ci of the same name belong together and
// count as one slot.
TEST_F(DropCommands, ACareerSlotFileDroppedWithItsInventoryFileIsOneSlot) {
    h.fs.put("/x/car.u2cc", careerRecordOf(sampleProfile(), 0));
    h.fs.put("/x/car.u2ci", files::Bytes(962, 0xC1));
    // The order in which files arrive in a drop must not matter, so both are tried.
    for (const std::vector<std::string>& dropped : {std::vector<std::string>{"/x/car.u2cc", "/x/car.u2ci"},
                                                    std::vector<std::string>{"/x/car.u2ci", "/x/car.u2cc"}}) {
        h.app.dropFiles(dropped, SlotRow{Garage::Career, 3});

        EXPECT_TRUE(h.prompts.boxes.empty());
        const core::SlotTransfer slot = h.dragged(Garage::Career, 3);
        EXPECT_EQ(hashOf(slot.record), kRx7);
        EXPECT_EQ(slot.partInventory, files::Bytes(962, 0xC1));
        // Only the slot file is named; the inventory is part of the same import.
        EXPECT_EQ(h.view.statusText, "Imported /x/car.u2cc to slot 4");
        // Puts the row back before the second order is tried. Otherwise that pass could succeed on
        // what the first one left behind.
        h.app.run(Command::Undo);
    }
}

TEST_F(DropCommands, ARowDraggedOutCarriesItsSlotAndBecomesItsFilesNamedForTheCar) {
    const files::Bytes profile = sampleProfile();
    struct Case {
        SlotRow row;
        files::Bytes record;
        std::optional<files::Bytes> inventory;
        const char* status;
    };
    // One row from each garage: My Cars carries a record only, Career a record and its part
    // inventory.
    const Case cases[] = {
        {{Garage::MyCars, 2}, myCarsRecordOf(profile, 2), std::nullopt, "Slot 3 dragged out as RX7.u2cc"},
        {{Garage::Career, 1},
         careerRecordOf(profile, 1),
         careerInventoryOf(profile, 1),
         "Slot 2 dragged out as RX7.u2cc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", profile);
        fresh.openProfileFrom("/p/save1");
        // The build went out once through Export slot: the history knows it by that file.
        fresh.app.activeTab(c.row.garage);
        // The export works on the chosen row, so the tab and the row are set first, and the path
        // for the chooser has to be queued before the command runs.
        fresh.choose(c.row.garage, c.row.row);
        fresh.prompts.fileChoices.push_back("/x/Old.u2cc");
        fresh.app.run(Command::ExportSlot);
        // Taken after the export and before the drag, as the state the drag must leave untouched.
        const files::Bytes history = fresh.fs.contents("Pitvault_presetHistory.json");

        // The first of three calls in a drag: this one hands over the slot itself, the next writes
        // it as files into a folder, and the last reports that those files were taken.
        const std::optional<core::SlotTransfer> slot = fresh.app.startDrag(c.row);
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(slot->garage, c.row.garage);
        EXPECT_EQ(slot->index, c.row.row);
        EXPECT_EQ(slot->sourceProfile, "/p/save1");
        EXPECT_EQ(slot->record, c.record);
        EXPECT_EQ(slot->partInventory, c.inventory);

        // The file is named for the car and not for the earlier export: "RX7.u2cc", although the
        // history knows the build as "Old".
        const std::optional<std::string> written = fresh.app.writeDragFiles(c.row, "/tmp/drag/1");
        ASSERT_EQ(written, std::optional<std::string>("/tmp/drag/1/RX7.u2cc"));
        EXPECT_EQ(fresh.fs.contents("/tmp/drag/1/RX7.u2cc"), c.record);
        // The inventory file is written beside the slot file for Career only; a .u2ci next to a My
        // Cars slot would claim an inventory it does not have.
        EXPECT_EQ(fresh.fs.has("/tmp/drag/1/RX7.u2ci"), c.inventory.has_value());
        if (c.inventory) {
            EXPECT_EQ(fresh.fs.contents("/tmp/drag/1/RX7.u2ci"), *c.inventory);
        }
        fresh.app.dragFilesTaken(*slot, *written);

        // The drag's own copy is gone once the drop ends, and where the other program put the car is unknown:
        // the history still names the build's last known file.
        EXPECT_EQ(fresh.fs.contents("Pitvault_presetHistory.json"), history);
        // The "Old" in the row comes from /x/Old.u2cc. It would change if the drag had been
        // entered in the history as an export.
        EXPECT_EQ(fresh.view.rows[c.row.garage][c.row.row], "RX7 (Old)");
        EXPECT_EQ(fresh.view.statusText, c.status);
        EXPECT_FALSE(fresh.view.documentModified);
        EXPECT_EQ(fresh.presetDetailsShown(c.row.garage, c.row.row).back(), "Preset last path: /x/Old.u2cc");
    }
}

TEST_F(DropCommands, AnEmptySlotCantBeDragged) {
    EXPECT_FALSE(h.app.startDrag(SlotRow{Garage::MyCars, 1}).has_value());
    EXPECT_EQ(h.view.statusText, "Slot 2 is empty");
    // Writing the files checks for an empty slot on its own, so it does not depend on the caller
    // having asked startDrag first.
    EXPECT_FALSE(h.app.writeDragFiles(SlotRow{Garage::MyCars, 1}, "/tmp/drag/1").has_value());
    EXPECT_FALSE(h.fs.has("/tmp/drag/1/(empty).u2cc"));
    // An empty row is an everyday slip, so it is told in the status line without a box to dismiss.
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(DropCommands, OpenProfileInNewWindowStartsASecondPitvaultOnAChosenProfile) {
    struct Case {
        const char* chosen;
        // What the fake second window reports when asked to start; without a value the start
        // succeeds.
        std::optional<std::string> startFailure;
        std::vector<std::string> opened;
        const char* box;
    };
    // The profile is checked before anything is started: one already open here and one of the
    // wrong size are refused in this window, so no second window is asked for. When the start
    // itself fails, its reason is passed on in the box.
    const Case cases[] = {
        {"/p/other", std::nullopt, {"/p/other"}, nullptr},
        {"", std::nullopt, {}, nullptr},
        {"/p/save1", std::nullopt, {}, "/p/save1 is open in this window already."},
        {"/p/short",
         std::nullopt,
         {},
         "Invalid profile file, please select another file\n\n/p/short holds 10 bytes; an NFSU2 profile holds exactly "
         "54966."},
        {"/p/other",
         "the program /usr/bin/pitvault could not be run",
         {},
         "Could not start a second Pitvault on /p/other: the program /usr/bin/pitvault could not be run."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        test::AppHarness fresh;
        test::FakeSecondWindow second;
        second.failure = c.startFailure;
        fresh.app.attachSecondWindow(second);
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/p/other", sampleProfile());
        fresh.fs.put("/p/short", files::Bytes(10, 0));
        fresh.openProfileFrom("/p/save1");
        // Opening the first profile must not count, as the check below expects exactly one chooser
        // request.
        fresh.prompts.chooserRequests.clear();
        fresh.prompts.fileChoices.push_back(c.chosen);

        fresh.app.run(Command::OpenProfileInNewWindow);

        ASSERT_EQ(fresh.prompts.chooserRequests.size(), 1u);
        EXPECT_EQ(fresh.prompts.chooserRequests[0].title, "Open profile in new window");
        EXPECT_EQ(second.opened, c.opened);
        if (c.box == nullptr) {
            EXPECT_TRUE(fresh.prompts.boxes.empty());
        } else {
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            EXPECT_EQ(fresh.prompts.boxes[0].text, c.box);
        }
        if (!c.opened.empty()) {
            // The path can be written out because /p/other is the only profile a case gets to
            // open.
            EXPECT_EQ(fresh.view.statusText, "Opening /p/other in a new window");
        }
        // This window stays on its own profile.
        EXPECT_EQ(fresh.view.documentName, "save1");
    }
}

#ifndef _WIN32
// The real disk, in a working folder of its own: only there can two names lead to one file.
class OpenProfileInNewWindowOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder. The
        // folder is removed first in case an earlier run with that id left it behind.
        m_folder = std::filesystem::temp_directory_path() / ("pitvault-new-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_before = std::filesystem::current_path();
        // The application uses bare names for its own files, such as Pitvault_presetHistory.json.
        // With the working folder moved here they land in the test's folder and not wherever the
        // tests were started.
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override {
        // The working folder is put back first, since some systems refuse to remove the folder a
        // process is working in, and later tests expect the old one.
        std::filesystem::current_path(m_before);
        std::filesystem::remove_all(m_folder);
    }
    std::string path(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
    std::filesystem::path m_before;
};

TEST_F(OpenProfileInNewWindowOnDisk, ALinkToTheOpenProfileIsTheOpenProfile) {
    const files::Bytes profile = sampleProfile();
    // The stream is a temporary that closes at the end of this statement, so all bytes are on disk
    // before the file is copied and linked below.
    std::ofstream(path("save1"), std::ios::binary)
        .write(reinterpret_cast<const char*>(profile.data()), static_cast<std::streamsize>(profile.size()));
    std::filesystem::copy_file(path("save1"), path("copy"));
    // A relative target is resolved from the folder the link is in, so "save1" leads to the file
    // beside it.
    std::filesystem::create_symlink("save1", path("link"));
    std::filesystem::create_hard_link(path("save1"), path("hard"));
    // Three other names for the open file, by symbolic link, by hard link and by a detour through
    // the parent folder, and one copy. The copy has equal bytes but is a file of its own, so it
    // may open: identity counts, not content or spelling.
    const struct {
        std::string chosen;
        bool opens;
    } cases[] = {{path("link"), false},
                 {path("hard"), false},
                 {(m_folder / "." / ".." / m_folder.filename() / "save1").string(), false},
                 {path("copy"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        files::LocalFileSystem disk;
        test::FakePrompts prompts;
        test::FakeTimers timers;
        test::FakeView view;
        test::FakeSecondWindow second;
        // Declared after the objects it is given, so it is destroyed before them.
        Application app(disk, prompts, timers);
        ASSERT_TRUE(app.startUp());
        app.attachView(view);
        app.attachSecondWindow(second);
        // The chooser takes its answers from this queue, so each path is pushed just before the
        // command that asks for it.
        prompts.fileChoices.push_back(path("save1"));
        app.run(Command::OpenProfile);
        ASSERT_EQ(view.documentName, "save1");
        prompts.fileChoices.push_back(c.chosen);

        app.run(Command::OpenProfileInNewWindow);

        if (c.opens) {
            // The second window gets the path as it was chosen, and the refusal below also names
            // the chosen path, not the one the profile was opened by.
            EXPECT_EQ(second.opened, std::vector<std::string>{c.chosen});
            EXPECT_TRUE(prompts.boxes.empty());
        } else {
            EXPECT_TRUE(second.opened.empty());
            ASSERT_EQ(prompts.boxes.size(), 1u);
            EXPECT_EQ(prompts.boxes[0].text, c.chosen + " is open in this window already.");
        }
    }
}
#endif

}  // namespace
}  // namespace pitvault::app
