/*
 * Drives garage edits through the application's commands and checks that Undo and Redo bring back
 * the slot bytes, the highlighted row, the status text and the unsaved mark together. The fixture
 * opens a small profile from the harness's file store; a test selects a garage row, runs a
 * command, then reads the result from the view, the copied profile or the stored file. Answers to
 * prompts are queued before the command that needs them. The step limit is tested on EditHistory
 * directly, without the application.
 */
#include <functional>
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

// My Cars 1 SKYLINE, 3 RX7; Career 1 and 2 RX7.
files::Bytes sampleProfile() {
    // Indexes count from 0 while the shown slot numbers count from 1, so index 2 is "slot 3" in
    // the edit descriptions.
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(2, "03MC", kRx7)
        .careerSlot(0, "01CR", kRx7)
        .careerSlot(1, "02CR", kRx7)
        .build();
}

// A preset file of the game for an RX7, its build bytes counting up from byte 76.
files::Bytes rx7Preset() {
    files::Bytes bytes(824, 0);
    const std::string_view xname = "RX7";
    std::copy(xname.begin(), xname.end(), bytes.begin() + 8);
    for (std::size_t i = 76; i < 824; ++i) {
        // The cast keeps the low 8 bits: byte 76 is 532 - 512 = 20, byte 77 is 27. As 7 is odd,
        // the pattern repeats only after 256 bytes.
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    return bytes;
}

class EditCommands : public ::testing::Test {
protected:
    // The profile is opened last. The Career import names only car.u2cc, and its .u2ci lies beside
    // it under the same stem.
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.fs.put("/x/car.u2cc", files::Bytes(1072, 0x5A));
        h.fs.put("/x/car.u2ci", files::Bytes(962, 0xC3));
        h.fs.put("/x/rx7.bin", rx7Preset());
        h.openProfileFrom("/p/save1");
    }

    void select(Garage garage, int row) {
        h.app.activeTab(garage);
        h.choose(garage, row);
    }

    test::AppHarness h;
};

// `what` is both the trace label and the exact text expected in undoWhat. `row` is selected before
// the edit and must be highlighted again after Undo; `rowAfter` must be highlighted after Redo.
// Moving slot 3 up goes from row 2 to row 1.
struct EditCase {
    std::string what;
    Garage garage;
    int row;
    int rowAfter;
    std::function<void(test::AppHarness&)> edit;
};

TEST_F(EditCommands, EachGarageEditIsUndoneToTheBytesItFoundAndRedoneToTheBytesItMade) {
    const std::vector<EditCase> cases{
        {"clear My Cars slot 3", Garage::MyCars, 2, 2, [](test::AppHarness& a) { a.app.run(Command::ClearSlot); }},
        {"move My Cars slot 3 up", Garage::MyCars, 2, 1, [](test::AppHarness& a) { a.app.run(Command::MoveSlotUp); }},
        {"move Career slot 2 down", Garage::Career, 1, 2,
         [](test::AppHarness& a) { a.app.run(Command::MoveSlotDown); }},
        {"import into Career slot 2", Garage::Career, 1, 1,
         [](test::AppHarness& a) {
             a.prompts.fileChoices.push_back("/x/car.u2cc");
             a.app.run(Command::ImportSlot);
         }},
        {"preset import into My Cars slot 1", Garage::MyCars, 0, 0,
         [](test::AppHarness& a) {
             a.prompts.fileChoices.push_back("/x/rx7.bin");
             a.prompts.performanceChoices.push_back(PerformanceChoice::DetectFromFile);
             a.app.run(Command::ImportPreset);
         }},
    };
    // Save writes the garages' first-slot IDs at 44415 and 50639, whatever the file held there.
    test::AppHarness unedited;
    unedited.fs.put("/p/save1", sampleProfile());
    unedited.openProfileFrom("/p/save1");
    unedited.app.run(Command::SaveProfile);
    const files::Bytes savedUnedited = unedited.fs.contents("/p/save1");
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended with a save over this file, so the sample is put back first.
        // That case also left nothing unsaved, so no answer is queued for this opening.
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        const files::Bytes opened = test::slotAreaOf(sampleProfile());
        select(c.garage, c.row);
        c.edit(h);
        EXPECT_EQ(h.view.undoWhat, c.what);
        const files::Bytes edited = test::slotAreaOf(h.copiedProfile());
        // An edit that changed nothing would let the byte checks after Undo and Redo pass without
        // proving anything.
        ASSERT_NE(edited, opened);
        // The edit's own message has gone; another garage is shown.
        h.timers.advance(10000);
        // Row 4 of the other garage is no case's row, so Undo has to switch the garage and move
        // the highlight itself for the checks below to hold.
        select(c.garage == Garage::MyCars ? Garage::Career : Garage::MyCars, 4);

        h.app.run(Command::Undo);
        EXPECT_FALSE(h.view.documentModified);
        EXPECT_EQ(h.view.shownGarage, c.garage);
        EXPECT_EQ(h.app.selection().activeList(), c.garage);
        EXPECT_EQ(h.view.highlighted[c.garage], c.row);
        EXPECT_EQ(h.view.statusText, "Undone: " + c.what);
        EXPECT_EQ(h.view.undoWhat, std::nullopt);
        EXPECT_EQ(h.view.redoWhat, c.what);
        // Pins the message's lifetime to the unit: still shown at 4999, gone at 5000.
        h.timers.advance(4999);
        EXPECT_EQ(h.view.statusText, "Undone: " + c.what);
        h.timers.advance(1);
        EXPECT_NE(h.view.statusText, "Undone: " + c.what);
        EXPECT_EQ(test::slotAreaOf(h.copiedProfile()), opened);

        h.app.run(Command::Redo);
        EXPECT_TRUE(h.view.documentModified);
        EXPECT_EQ(h.view.highlighted[c.garage], c.rowAfter);
        EXPECT_EQ(h.view.statusText, "Redone: " + c.what);
        EXPECT_EQ(h.view.undoWhat, c.what);
        EXPECT_EQ(h.view.redoWhat, std::nullopt);
        EXPECT_EQ(test::slotAreaOf(h.copiedProfile()), edited);

        // The comparison after this covers the whole saved file, not just the slot area, so a
        // trace of the edit left elsewhere would show.
        h.app.run(Command::Undo);
        h.app.run(Command::SaveProfile);
        EXPECT_EQ(h.fs.contents("/p/save1"), savedUnedited);
    }
}

TEST_F(EditCommands, UnsavedChangesFollowTheHistoryAroundTheLastSave) {
    select(Garage::MyCars, 0);
    h.app.run(Command::ClearSlot);
    h.app.run(Command::SaveProfile);
    const files::Bytes saved = h.fs.contents("/p/save1");
    select(Garage::MyCars, 2);
    h.app.run(Command::ClearSlot);
    EXPECT_TRUE(h.view.documentModified);

    h.app.run(Command::Undo);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_TRUE(h.app.mayClose());
    EXPECT_TRUE(h.prompts.boxes.empty());
    // Steps back past the save: slot 1 is filled again in memory but cleared in the file, so the
    // profile counts as modified although nothing is left to undo.
    h.app.run(Command::Undo);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.undoWhat, std::nullopt);
    h.app.run(Command::Redo);
    EXPECT_FALSE(h.view.documentModified);

    // A new edit from before the save leaves no way back to what the file holds.
    h.app.run(Command::Undo);
    select(Garage::MyCars, 2);
    h.app.run(Command::MoveSlotDown);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.redoWhat, std::nullopt);
    h.app.run(Command::Undo);
    EXPECT_TRUE(h.view.documentModified);
    // Stands one step into the history, the same depth as at the save, but that step is now the
    // move and not the clear. Comparing step counts alone would wrongly report no changes.
    h.app.run(Command::Redo);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.fs.contents("/p/save1"), saved);
}

TEST_F(EditCommands, OpenAndReloadStartAnEmptyHistory) {
    const std::vector<std::pair<std::string, std::function<void()>>> starts{
        {"reload",
         [&] {
             // One clear is still applied when the command runs, so the profile has unsaved
             // changes and an answer must be waiting.
             h.prompts.answers.push_back(Answer::No);
             h.app.run(Command::ReloadProfile);
         }},
        {"open",
         [&] {
             h.prompts.answers.push_back(Answer::No);
             h.openProfileFrom("/p/save1");
         }},
    };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        select(Garage::MyCars, 0);
        h.app.run(Command::ClearSlot);
        select(Garage::MyCars, 2);
        h.app.run(Command::ClearSlot);
        h.app.run(Command::Undo);
        // Two edits and one Undo leave a step on each side; otherwise the checks for an empty
        // history would prove nothing.
        ASSERT_TRUE(h.view.undoWhat && h.view.redoWhat);
        start();
        EXPECT_EQ(h.view.undoWhat, std::nullopt);
        EXPECT_EQ(h.view.redoWhat, std::nullopt);
        EXPECT_FALSE(h.view.documentModified);
        h.app.run(Command::Undo);
        EXPECT_EQ(test::slotAreaOf(h.copiedProfile()), test::slotAreaOf(sampleProfile()));
    }
}

// A copy under another name leaves the opened profile as it was: undoing every edit still comes back to it, and
// nothing is unsaved there.
TEST_F(EditCommands, SaveAsACopyKeepsTheHistoryOfTheOpenedProfile) {
    select(Garage::MyCars, 0);
    h.app.run(Command::ClearSlot);
    h.prompts.fileChoices.push_back("/p/copy1");
    h.app.run(Command::SaveProfileAs);
    ASSERT_TRUE(h.fs.has("/p/copy1"));
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.undoWhat, "clear My Cars slot 1");

    h.app.run(Command::Undo);
    // Would fail if saving the copy had moved the clean point to the state with slot 1 cleared.
    EXPECT_FALSE(h.view.documentModified);
}

// Records edits 0 to 200, one more than fits, so edit 0 is dropped. The clean state lay before
// edit 0 and can't be reached again, so isClean() must stay false even after the last possible
// undo. That undo takes back edit 1, which is then the next to redo.
TEST(EditHistory, KeepsTheLatest200StepsAndLosesTheCleanPointWithTheOldest) {
    EditHistory history;
    core::Garages garages;
    garages.slotsOf(core::Garage::MyCars).resize(1);
    for (int i = 0; i < 201; ++i) {
        history.record({"edit " + std::to_string(i), Garage::MyCars, 0, 0, garages.slotsOf(core::Garage::MyCars)});
    }
    int undone = 0;
    while (history.undo(garages) != nullptr) {
        ++undone;
        EXPECT_FALSE(history.isClean());
    }
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(history.nextRedo()->what, "edit 1");
}

TEST(EditCommandsWithoutAProfile, UndoAndRedoDoNothing) {
    test::AppHarness h;
    h.app.run(Command::Undo);
    h.app.run(Command::Redo);
    EXPECT_EQ(h.view.undoWhat, std::nullopt);
    EXPECT_EQ(h.view.redoWhat, std::nullopt);
    EXPECT_EQ(h.view.statusText, "");
}

}  // namespace
}  // namespace pitvault::app
