/*
 * Drives the whole application through the test harness and checks what the user sees: the status
 * line, the list rows and the slot buttons. The harness supplies the files, the prompts' answers
 * and the timers, so time passes only when a test advances it. Tests place settings files before
 * the open that should read them, then run commands or select rows and compare the view. Much of
 * it concerns which text owns the status line when messages, build details, timers, width changes
 * and selections meet.
 */
#include <gtest/gtest.h>

#include "core/ProfileLayout.h"
#include "files/Md5.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/SettingsText.h"

namespace pitvault::app {
namespace {

namespace profile = core::profile;

// The built-in name for this hash is SKYLINE, as the list rows show. A user's names file writes
// the same bytes, in the same order, as 0x5E3748BE.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}
std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// My Cars 1 and Career 1 hold cars, My Cars 2 is empty; the others keep the builder's bytes.
files::Bytes sampleProfile() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "", {})
        .careerSlot(0, "01CR", kSkyline)
        .careerSlot(1, "", {})
        .build();
}

// The preset history is keyed by the MD5 of the preset data alone, not of the whole record. The
// slot's IDs stay out of it, so a build is still recognised after a move has given it new ones.
std::string digestOfMyCarsSlot(const files::Bytes& profileBytes, std::size_t index) {
    const std::size_t offset = profile::myCarsSlotOffset(index) + core::slot_record::kPresetDataOffset;
    return files::md5Hex(std::span(profileBytes).subspan(offset, core::slot_record::kPresetDataSize));
}

class StatusAndSelection : public ::testing::Test {
protected:
    // The profile is put in place but not opened, so a test can first add a history file, a
    // failure or a path platform.
    void SetUp() override {
        h.fs.put("/p/save1", sampleProfile());
        h.app.activeTab(Garage::MyCars);
    }

    void openSample() {
        h.openProfileFrom("/p/save1");
        h.app.fileLabelResizeCheck();
    }

    // `presetName` as the history file's JSON text writes it.
    void knowBuildOfMyCarsSlot(std::size_t index, const std::string& presetName = "MY SUPRA") {
        // This replaces the whole history with a single entry. The digest comes from a fresh
        // sample profile, so it matches only while the opened slot still has the same preset data.
        // Call it before the open whose rows should name the build.
        h.fs.put("Pitvault_presetHistory.json",
                 bytesOf("{\"" + digestOfMyCarsSlot(sampleProfile(), index) + "\": {\"presetName\": \"" + presetName +
                         "\", \"lastPath\": \"/p/presets/My Supra.bin\", "
                         "\"lastDate\": \"2026-01-02 03:04:05\"}}"));
    }

    void select(Garage garage, int row) { h.choose(garage, row); }

    test::AppHarness h;
    // A reference, so it shows the current text at each check. It must stay declared after the
    // harness, because members are initialised in the order of their declaration.
    const std::string& status = h.view.statusText;
};

TEST_F(StatusAndSelection, FileLineFollowsTheOpenProfileAndTheWindowWidth) {
    h.app.fileLabelResizeCheck();
    EXPECT_EQ(status, "");
    h.fs.put("/home/me/games/nfsu2/save1", sampleProfile());
    h.openProfileFrom("/home/me/games/nfsu2/save1");
    EXPECT_EQ(status, "File: /home/me/games/nfsu2/save1");

    h.view.width = 180;  // 24 characters at most
    h.app.fileLabelResizeCheck();
    // This text has 21 characters. One more folder, "/games", would make 27 and pass the limit of
    // 24, so the "File: " label counts towards the length.
    EXPECT_EQ(status, "File: .../nfsu2/save1");
    // The unshortened text is kept beside the fitted one, and widening the window brings it back.
    EXPECT_EQ(h.view.wholeStatusText, "File: /home/me/games/nfsu2/save1");
    h.view.width = 600;
    h.app.fileLabelResizeCheck();
    EXPECT_EQ(status, "File: /home/me/games/nfsu2/save1");
}

TEST_F(StatusAndSelection, SavedMessageGivesWayToTheFileLineAfterFiveSeconds) {
    openSample();
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(status, "File saved to: /p/save1");
    // One millisecond short of the five seconds; the next step lands on 5000 exactly, and the
    // timer is due then, not after it.
    h.timers.advance(4999);
    EXPECT_EQ(status, "File saved to: /p/save1");
    h.timers.advance(1);
    EXPECT_EQ(status, "File: /p/save1");
}

TEST_F(StatusAndSelection, WidthChangeShowsTheFileLineWithoutCancellingTheMessageTimer) {
    openSample();
    h.app.run(app::Command::SaveProfile);
    h.view.width = 500;
    h.app.fileLabelResizeCheck();
    EXPECT_EQ(status, "File: /p/save1");
    // The width check replaced the text but left the message's timer running. When it fires it
    // shows the file line again, which changes nothing the user can see.
    EXPECT_EQ(h.timers.pendingCount(), 1u);
    h.timers.advance(5000);
    EXPECT_EQ(status, "File: /p/save1");
    EXPECT_EQ(h.timers.pendingCount(), 0u);
}

TEST_F(StatusAndSelection, SecondMessageWithinFiveSecondsEndsWithTheFirstOnesTimer) {
    openSample();
    h.app.run(app::Command::SaveProfile);
    h.timers.advance(3000);
    h.prompts.fileChoices.push_back("/q/copy");
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_EQ(status, "File saved to: /q/copy");
    // 3000 and 2000 ms reach the first message's five seconds, so the second message is gone after
    // only two. The file line still names /p/save1, as saving under another name does not change
    // which profile is open.
    h.timers.advance(2000);
    EXPECT_EQ(status, "File: /p/save1");
}

// A Windows user's chooser gives drive letters and forward slashes; the file line shows backslashes and fits by
// Windows' wider text ratio, and a file at a root keeps the root as its folder.
TEST_F(StatusAndSelection, WindowsPathsAreShownAndRememberedByWindowsRules) {
    h.app.setPathPlatform(files::PathPlatform::Windows);
    h.fs.put("C:/Users/me/Documents/NFSU2/save1", sampleProfile());
    h.openProfileFrom("C:/Users/me/Documents/NFSU2/save1");
    EXPECT_EQ(status, "File: C:\\Users\\me\\Documents\\NFSU2\\save1");
    // Only the displayed text turns to backslashes; the remembered folder keeps the slashes the
    // chooser gave.
    EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "C:/Users/me/Documents/NFSU2");
    h.view.width = 220;  // 35 characters at most; 30 by the POSIX ratio
    h.app.fileLabelResizeCheck();
    // This text has 34 characters, within 35. Adding "\me" would make 37, so that folder gives way
    // to the dots, while the drive stays in front.
    EXPECT_EQ(status, "File: C:\\...\\Documents\\NFSU2\\save1");

    h.fs.put("//srv/share/save2", sampleProfile());
    h.openProfileFrom("//srv/share/save2");
    EXPECT_EQ(status, "File: \\\\srv\\share\\save2");
    EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "//srv/share/");
}

TEST_F(StatusAndSelection, OpenAndSaveAsRememberTheOpenProfilesFolder) {
    openSample();
    const std::string remembered = test::withLineEnds(
        "{\n    \"openProfileDir\": \"/p\",\n    \"importPresetDir\": \"\",\n    \"exportPresetDir\": \"\",\n"
        "    \"importSlotDir\": \"\",\n    \"exportSlotDir\": \"\"\n}");
    EXPECT_EQ(textOf(h.fs.contents("Pitvault_userDirHistory.json")), remembered);
    h.prompts.fileChoices.push_back("/elsewhere/copy");
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_EQ(textOf(h.fs.contents("Pitvault_userDirHistory.json")), remembered);
    // No choice is queued any more, so this chooser is cancelled. It is run for the folder it
    // starts in, which must still be the opened profile's and not the one the copy went to.
    h.app.run(app::Command::OpenProfile);
    EXPECT_EQ(h.prompts.chooserRequests.back().startFolder, "/p");

    // The same folder again is no change, so the file is not rewritten, unless it has gone.
    const int writes = h.fs.writeCalls();
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.fs.writeCalls(), writes);
    ASSERT_TRUE(h.fs.remove("Pitvault_userDirHistory.json").ok());
    h.app.run(app::Command::ReloadProfile);
    EXPECT_TRUE(h.fs.has("Pitvault_userDirHistory.json"));
    h.fs.put("/q/save2", sampleProfile());
    h.openProfileFrom("/q/save2");
    EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "/q");
    EXPECT_TRUE(h.fs.has("Pitvault_userDirHistory.json"));
}

TEST_F(StatusAndSelection, AHistoryFileThatCantBeWrittenIsToldAndTheOpenGoesOn) {
    // The failure is set before the open, because opening a profile is what writes this file.
    h.fs.failRename("Pitvault_userDirHistory.json", "Read-only file system");
    openSample();
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text, "Could not write Pitvault_userDirHistory.json: Read-only file system.");
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_EQ(h.view.rows[Garage::MyCars].size(), 20u);
}

TEST_F(StatusAndSelection, ListRowsNameTheKnownBuild) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE (MY SUPRA)");
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], "(empty)");
}

TEST_F(StatusAndSelection, ListRowsWriteOutTheNamesTheSettingsFilesGive) {
    h.fs.put("Pitvault_userXnames.json", bytesOf("{\"TWO\\nLINES\": \"0x5E3748BE\"}"));
    knowBuildOfMyCarsSlot(0, "MY\\u202eSUPRA");
    ASSERT_TRUE(h.app.startUp());
    openSample();
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "TWO\\u000ALINES (MY\\u202ESUPRA)");
}

TEST_F(StatusAndSelection, EveryOpenRereadsThePresetHistoryEvenWhenCancelled) {
    openSample();
    knowBuildOfMyCarsSlot(0);
    h.app.run(app::Command::OpenProfile);  // the chooser is cancelled
    ASSERT_EQ(h.presetDetailsShown(Garage::MyCars, 0).front(), "Preset MY SUPRA last modified 2026-01-02 03:04:05");
    // The cancelled open read the history, so the details already know the build, but the rows are
    // made when a profile loads and keep their old text until the reload.
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE");
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE (MY SUPRA)");
}

TEST_F(StatusAndSelection, PresetDetailsThenPathThenFileLine) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    select(Garage::MyCars, 0);
    EXPECT_EQ(status, "Preset MY SUPRA last modified 2026-01-02 03:04:05");
    // The details have two steps of 3500 ms: first the name and date, then the path, and the file
    // line at 7000 ms.
    h.timers.advance(3500);
    EXPECT_EQ(status, "Preset last path: /p/presets/My Supra.bin");
    h.timers.advance(3500);
    EXPECT_EQ(status, "File: /p/save1");
}

TEST_F(StatusAndSelection, AMessageWithoutAPathStaysAsItIsInANarrowWindow) {
    openSample();
    h.view.width = 100;
    // The width is changed without a resize check, so the move's own message is what has to cope
    // with the narrow window.
    select(Garage::MyCars, 0);
    h.app.run(Command::MoveSlotDown);
    EXPECT_EQ(status, "Slot 1 moved down to 2");
}

TEST_F(StatusAndSelection, NarrowWindowShowsTheShortDetailForm) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    h.view.width = 300;
    select(Garage::MyCars, 0);
    EXPECT_EQ(status, "Preset last modified 2026-01-02 03:04:05");
}

TEST_F(StatusAndSelection, DetailSequenceEndsAtAnotherSelectionOrATabChange) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    select(Garage::MyCars, 0);
    // Past the 3500 ms step, so the selection below interrupts the sequence while the path line is
    // showing.
    h.timers.advance(4000);
    select(Garage::MyCars, 5);  // a car the history doesn't know
    EXPECT_EQ(status, "File: /p/save1");
    EXPECT_EQ(h.timers.pendingCount(), 0u);

    select(Garage::MyCars, 0);
    h.app.activeTab(Garage::Career);
    EXPECT_EQ(h.timers.pendingCount(), 0u);
    // The tab change removes the timers but not the text, so the first detail line stays, with
    // nothing pending to replace it.
    EXPECT_EQ(status, "Preset MY SUPRA last modified 2026-01-02 03:04:05");
}

TEST_F(StatusAndSelection, SavedMessageEndsAPresetDetailSequence) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    select(Garage::MyCars, 0);
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(status, "File saved to: /p/save1");
    h.timers.advance(4000);  // the path line would have come at 3500 ms
    EXPECT_EQ(status, "File saved to: /p/save1");
    h.timers.advance(1000);
    EXPECT_EQ(status, "File: /p/save1");
    // Nor does the file line that would have ended the details at 7000 ms cut a later message short.
    h.timers.advance(1000);
    h.app.run(app::Command::SaveProfile);
    // Now 7000 ms have passed since the selection (4000 and three times 1000), while the new
    // message is only 1000 ms old.
    h.timers.advance(1000);
    EXPECT_EQ(status, "File saved to: /p/save1");
}

// The status line knows what it shows: a folder named with the words of a build's details is a path like any other,
// and a selection leaves the message that names it alone.
TEST_F(StatusAndSelection, ASelectionLeavesAMessageAloneWhateverItsPathSays) {
    for (const std::string path : {"/p/save1", "/p/last modified/save1", "/p/last path:/save1"}) {
        SCOPED_TRACE(path);
        h.fs.put(path, sampleProfile());
        h.openProfileFrom(path);
        h.app.run(app::Command::SaveProfile);
        // No history file is set up here, so this car has no known build and the selection has no
        // details of its own to show.
        select(Garage::MyCars, 0);
        EXPECT_EQ(status, "File saved to: " + path);
        h.timers.advance(5000);
        EXPECT_EQ(status, "File: " + path);
    }
}

TEST_F(StatusAndSelection, AMovedSlotWithAKnownBuildShowsTheMoveNotTheBuild) {
    knowBuildOfMyCarsSlot(0);
    openSample();
    select(Garage::MyCars, 0);
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    // Counted just before the move, so that a line shown for an instant and then overwritten is
    // noticed too; the final text alone would not reveal it.
    const int shows = h.view.statusShows;
    h.app.run(Command::MoveSlotDown);
    ASSERT_EQ(h.app.selection().selectedIndex(app::Garage::MyCars), 1u);
    EXPECT_EQ(status, "Slot 1 moved down to 2");
    // Nor for a moment before the move's message.
    EXPECT_EQ(h.view.statusShows, shows + 1);
    // The selection followed the car to slot 2 and its buttons were set for that place, from which
    // it can still move down.
    EXPECT_TRUE((h.view.slotButtonEnabled[{Garage::MyCars, SlotButton::MoveSlotDown}]));
    // Only the selection run of the move itself leaves the details out.
    select(Garage::MyCars, 1);
    EXPECT_EQ(status, "Preset MY SUPRA last modified 2026-01-02 03:04:05");
}

TEST_F(StatusAndSelection, EmptyMyCarsSlotEndsAMessageButAnEmptyCareerSlotDoesNot) {
    openSample();
    h.app.run(app::Command::SaveProfile);
    h.app.activeTab(Garage::Career);
    select(Garage::Career, 1);
    EXPECT_EQ(status, "File saved to: /p/save1");
    h.app.activeTab(Garage::MyCars);
    select(Garage::MyCars, 1);
    EXPECT_EQ(status, "File: /p/save1");
}

TEST_F(StatusAndSelection, ButtonsFollowTheSelectedSlotOfTheActiveGarage) {
    openSample();
    select(Garage::MyCars, 1);
    EXPECT_EQ(h.app.selection().selectedIndex(app::Garage::MyCars), 1u);
    for (SlotButton button : kSlotButtons) {
        // An empty slot has nothing to export, clear or move, so only the two imports are on.
        const bool importButton = button == SlotButton::ImportSlot || button == SlotButton::ImportPreset;
        EXPECT_EQ((h.view.slotButtonEnabled[{Garage::MyCars, button}]), importButton);
    }

    h.app.activeTab(Garage::Career);  // no row chosen in it yet: slot 1, as the load set its buttons
    EXPECT_EQ(h.app.selection().selectedIndex(app::Garage::Career), 0u);
    // Career slot 1 holds a car, yet clearing is off because the game needs one there; exporting
    // takes nothing away and stays on.
    EXPECT_FALSE((h.view.slotButtonEnabled[{Garage::Career, SlotButton::ClearSlot}]));
    EXPECT_TRUE((h.view.slotButtonEnabled[{Garage::Career, SlotButton::ExportSlot}]));
    EXPECT_FALSE((h.view.slotButtonEnabled[{Garage::MyCars, SlotButton::ExportSlot}]));
}

TEST_F(StatusAndSelection, DamagedPresetHistoryEndsTheOpenBeforeItsQuestion) {
    openSample();
    // An unsaved change is made so that the open would have a question to ask. The one box
    // expected below is the history error, so that question never came.
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.fs.put("Pitvault_presetHistory.json", bytesOf("{\"abc\": "));
    h.app.run(app::Command::OpenProfile);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text, "Pitvault_presetHistory.json is corrupted or misconfigured.");
    // The single request is from opening the sample; the failed open ended before showing a
    // chooser, and the unsaved change is still there.
    EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_TRUE(h.view.documentModified);
}

}  // namespace
}  // namespace pitvault::app
