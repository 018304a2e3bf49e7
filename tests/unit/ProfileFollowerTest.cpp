/*
 * Drives the app through a fake file system, watcher and clock to pin down what happens when
 * another program changes the open profile on disk. A change takes three moves: bytes are put into
 * the file system, the watcher gives notice, and the clock is advanced until the app looks at the
 * file. The outcome is read from the view's rows and status line, the boxes shown, and the path or
 * folder the watcher is left on. A clean profile is read in again, unsaved changes lead to a
 * question, and a file that has gone is waited for.
 */
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

// slot2Shown() is compared with the name SKYLINE, so these must stay the bytes the app shows under
// that name.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

// My Cars 1 SKYLINE, 3 RX7; Career 1 RX7.
files::Bytes openedProfile() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(2, "03MC", kRx7)
        .careerSlot(0, "01CR", kRx7)
        .build();
}

// The same profile after the game saved it: a SKYLINE bought into My Cars 2.
files::Bytes gameSave() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "02MC", kSkyline)
        .myCarsSlot(2, "03MC", kRx7)
        .careerSlot(0, "01CR", kRx7)
        .build();
}

// Starts each test with a clean /p/save1 open and My Cars slot 3 chosen, the slot that
// Command::ClearSlot then empties. Tests that need unsaved changes make them with that command.
class ProfileFollower : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"/", "/p"}) {
            ASSERT_TRUE(h.fs.createDirectory(folder).ok());
        }
        h.fs.put("/p/save1", openedProfile());
        h.openProfileFrom("/p/save1");
        h.app.activeTab(Garage::MyCars);
        // The index counts from 0, so 2 is slot 3, the RX7. The game's save fills slot 2 and
        // leaves this one alone, so the choice can be checked to outlive a reload.
        h.choose(Garage::MyCars, 2);
    }

    // The game writes its save, and the system tells of it.
    void gameSaves(files::Bytes bytes) {
        h.fs.put("/p/save1", std::move(bytes));
        h.watcher.notice();
    }

    // The name My Cars slot 2 shows: the game's save puts a SKYLINE there.
    std::string slot2Shown() const { return h.view.rows.at(Garage::MyCars).at(1); }

    test::AppHarness h;
};

TEST_F(ProfileFollower, AGameSaveOverACleanProfileIsReadInOnceTheFileIsStill) {
    EXPECT_EQ(h.watcher.watched, "/p/save1");
    const std::map<Garage, std::vector<std::string>> opened = h.view.rows;
    // One save in several writes: each notice puts the look at the file off again.
    h.fs.put("/p/save1", files::Bytes(100, 0));
    h.watcher.notice();
    h.timers.advance(300);
    gameSaves(gameSave());
    // The second notice came at 300 ms, so the look is due at 300 + 500 = 800. At 799 the rows
    // must still be the old ones; the one millisecond below brings the reload.
    h.timers.advance(499);
    EXPECT_EQ(h.view.rows, opened);

    h.timers.advance(1);
    EXPECT_NE(h.view.rows, opened);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(slot2Shown(), "SKYLINE");
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], h.view.rows[Garage::MyCars][0]);
    EXPECT_EQ(h.view.highlighted[Garage::MyCars], 2);
    EXPECT_EQ(h.app.selection().selectedIndex(Garage::MyCars), 2u);
    EXPECT_EQ(h.view.statusText, "save1 changed on disk: reloaded");
    EXPECT_TRUE(h.prompts.boxes.empty());
    h.timers.advance(5000);
    EXPECT_EQ(h.view.statusText, "File: /p/save1");
}

TEST_F(ProfileFollower, ABusyFolderPutsTheLookOffByTwoSecondsAtMost) {
    const struct {
        const char* what;
        // Another notice every so many milliseconds, before `until`, after the first at 0.
        int every;
        int until;
        // Milliseconds from the first notice to the reload. With notices at 0, 300, 600 and 900
        // the last one decides: 900 + 500 = 1400. When they go on for 5 s, no quiet 500 ms comes
        // in time, and the look is made 2000 ms after the first notice instead.
        long long readAt;
    } cases[] = {
        {"one notice", 0, 0, 500},
        {"notices every 300 ms for a second", 300, 1000, 1400},
        {"notices every 300 ms for 5 s", 300, 5000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case, so that no pending look or reloaded profile carries over
        // from the one before.
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", openedProfile());
        fresh.openProfileFrom("/p/save1");
        const long long start = fresh.timers.now();
        fresh.fs.put("/p/save1", gameSave());
        std::optional<long long> readAt;
        // Goes one millisecond at a time so that readAt is exact. Without a reload the loop ends
        // after 6000 and readAt stays empty, which fails the comparison below.
        for (long long t = 0; t <= 6000 && !readAt; ++t) {
            fresh.timers.advance(t == 0 ? 0 : 1);
            // Checked before a notice is given, so a reload due at this very moment is seen first.
            // For the single notice c.every is 0, and the test for that in the other branch keeps
            // the remainder from dividing by zero.
            if (fresh.view.rows.at(Garage::MyCars).at(1) == "SKYLINE") {
                readAt = fresh.timers.now() - start;
            } else if (t == 0 || (c.every > 0 && t % c.every == 0 && t < c.until)) {
                fresh.watcher.notice();
            }
        }
        EXPECT_EQ(readAt, c.readAt);
        EXPECT_EQ(fresh.view.statusText, "save1 changed on disk: reloaded");
    }
}

TEST_F(ProfileFollower, PitvaultsOwnWritesAreNoChange) {
    h.app.run(Command::ClearSlot);
    h.app.run(Command::SaveProfile);
    const std::map<Garage, std::vector<std::string>> saved = h.view.rows;
    const std::string savedMessage = h.view.statusText;
    // This notice is for the bytes Save itself has just written. The look finds the file as the
    // app left it and must leave rows, status line and undo alone.
    h.watcher.notice();
    h.timers.advance(500);
    EXPECT_EQ(h.view.rows, saved);
    EXPECT_EQ(h.view.statusText, savedMessage);
    // Reading the file in again would have emptied the history.
    EXPECT_EQ(h.view.undoWhat, "clear My Cars slot 3");
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(ProfileFollower, WithUnsavedChangesTheUserIsAskedOnceWhetherToReload) {
    // Both answers run in one test, so the first steps of each round have to undo the one before:
    // after "Keep my changes" the app still holds an edit and the disk holds the game's save.
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "Reload" : "Keep my changes");
        gameSaves(openedProfile());
        h.timers.advance(500);
        h.prompts.answers.push_back(Answer::No);
        h.openProfileFrom("/p/save1");
        // Boxes the setup may have put up are dropped, so that the counts below start at zero.
        h.prompts.boxes.clear();
        h.app.run(Command::ClearSlot);
        const std::map<Garage, std::vector<std::string>> edited = h.view.rows;
        h.prompts.reloadAnswers.push_back(reload);
        gameSaves(gameSave());
        h.timers.advance(500);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].kind, "reload or keep question");
        EXPECT_EQ(h.prompts.boxes[0].title, "File changed on disk");
        EXPECT_EQ(h.prompts.boxes[0].text,
                  "/p/save1 was changed by another program. Reload it and lose your changes here?");
        if (reload) {
            EXPECT_EQ(slot2Shown(), "SKYLINE");
            EXPECT_FALSE(h.view.documentModified);
            EXPECT_EQ(h.view.statusText, "save1 changed on disk: reloaded");
            continue;
        }
        EXPECT_EQ(h.view.rows, edited);
        EXPECT_TRUE(h.view.documentModified);
        // The same save told of again is not asked about again; Save still stops before writing over it.
        h.watcher.notice();
        h.timers.advance(500);
        EXPECT_EQ(h.prompts.boxes.size(), 1u);
        h.app.run(Command::SaveProfile);
        // The second box is of another kind: it comes from Save, not from the watch. The disk must
        // still hold the game's bytes after it.
        ASSERT_EQ(h.prompts.boxes.size(), 2u);
        EXPECT_EQ(h.prompts.boxes[1].kind, "reload question");
        EXPECT_EQ(h.fs.contents("/p/save1"), gameSave());
    }
}

TEST_F(ProfileFollower, AFileThatIsNoWholeProfileIsToldOfAndNotReadIn) {
    struct Case {
        std::string name;
        std::function<void(test::FakeFileSystem&)> change;
        std::string told;
    };
    const std::vector<Case> cases{
        {"cut", [](test::FakeFileSystem& fs) { fs.put("/p/save1", files::Bytes(54965, 0)); },
         "save1 changed on disk and is no longer a whole profile: not reloaded"},
        {"removed", [](test::FakeFileSystem& fs) { ASSERT_TRUE(fs.remove("/p/save1").ok()); },
         "save1 is no longer on disk: not reloaded"},
        {"unreadable", [](test::FakeFileSystem& fs) { fs.failRead("/p/save1", "Input/output error"); },
         "save1 changed on disk and can't be read: not reloaded"},
    };
    const std::map<Garage, std::vector<std::string>> opened = h.view.rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(h.fs);
        h.watcher.notice();
        h.timers.advance(500);
        EXPECT_EQ(h.view.rows, opened);
        EXPECT_EQ(h.view.statusText, c.told);
        EXPECT_TRUE(h.prompts.boxes.empty());
        h.timers.advance(5000);
        // Once the file is whole again, it is followed as before.
        h.fs.mendRead("/p/save1");
        // These bytes equal what is already open, so the file is whole again with nothing new to
        // read, and the status line stays the plain one.
        h.fs.put("/p/save1", openedProfile());
        h.watcher.notice();
        h.timers.advance(500);
        EXPECT_EQ(h.view.statusText, "File: /p/save1");
    }
    // No notice is given this time and the clock stands still, so Save has to see for itself that
    // the file is no longer what was opened. The cut bytes must survive it.
    h.fs.put("/p/save1", files::Bytes(54965, 0));
    h.app.run(Command::ClearSlot);
    h.app.run(Command::SaveProfile);
    EXPECT_EQ(h.fs.contents("/p/save1"), files::Bytes(54965, 0));
}

TEST_F(ProfileFollower, WhileTheFoldersAreGoneTheNearestOneThereIsWatchedUntilTheProfileIsBack) {
    for (const char* folder : {"/g", "/g/p"}) {
        ASSERT_TRUE(h.fs.createDirectory(folder).ok());
    }
    h.fs.put("/g/p/save1", openedProfile());
    h.openProfileFrom("/g/p/save1");
    h.fs.removeFolder("/g");
    h.watcher.folderRemoved();
    h.timers.advance(500);
    EXPECT_EQ(h.view.statusText, "save1 is no longer on disk: not reloaded");
    EXPECT_EQ(h.watcher.watchedFolder, "/");

    // The way back is made one folder at a time, and each one's notice watches the next.
    ASSERT_TRUE(h.fs.createDirectory("/g").ok());
    h.watcher.notice();
    h.timers.advance(500);
    EXPECT_EQ(h.watcher.watchedFolder, "/g");
    ASSERT_TRUE(h.fs.createDirectory("/g/p").ok());
    h.watcher.notice();
    h.timers.advance(500);
    // The save itself is not back yet: once its folder is there, the watch returns to the file's
    // own path and waits for it.
    EXPECT_EQ(h.watcher.watched, "/g/p/save1");

    h.fs.put("/g/p/save1", gameSave());
    h.watcher.notice();
    h.timers.advance(500);
    EXPECT_EQ(slot2Shown(), "SKYLINE");
    EXPECT_EQ(h.view.statusText, "save1 changed on disk: reloaded");
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(ProfileFollower, AFolderMadeAgainBeforeTheLookIsWatchedAgainAndItsSaveAskedAbout) {
    h.app.run(Command::ClearSlot);
    h.fs.removeFolder("/p");
    h.watcher.folderRemoved();
    // Made again within the 500 ms, so at the time of the look /p exists, yet it is not the folder
    // that was watched. Finding that the path is there is not enough; the watch has to be set
    // anew.
    ASSERT_TRUE(h.fs.createDirectory("/p").ok());
    h.timers.advance(500);
    EXPECT_EQ(h.watcher.watched, "/p/save1");

    h.prompts.reloadAnswers.push_back(true);
    gameSaves(gameSave());
    h.timers.advance(500);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].title, "File changed on disk");
    EXPECT_EQ(slot2Shown(), "SKYLINE");
    EXPECT_FALSE(h.view.documentModified);
}

TEST_F(ProfileFollower, AFolderThatGoesOnlyOnceItsWatchEndsCountsAsGone) {
    // The game's save in it goes at once, the folder once nothing holds it.
    ASSERT_TRUE(h.fs.remove("/p/save1").ok());
    // The look finds /p still there and the save gone. Ending the watch is what makes the folder
    // vanish, so the nearest folder has to be settled after the old watch is let go, or the app
    // would stay on /p.
    h.watcher.whenWatchEnds = [this] { h.fs.removeFolder("/p"); };
    h.watcher.notice();
    h.timers.advance(500);
    EXPECT_EQ(h.watcher.watchedFolder, "/");

    ASSERT_TRUE(h.fs.createDirectory("/p").ok());
    h.fs.put("/p/save1", gameSave());
    // One notice covers both the folder and the save in it, so the look that moves the watch back
    // to the file must also read it in.
    h.watcher.notice();
    h.timers.advance(500);
    EXPECT_EQ(h.watcher.watched, "/p/save1");
    EXPECT_EQ(slot2Shown(), "SKYLINE");
}

TEST_F(ProfileFollower, AChangeSeenWhileACommandAsksSomethingWaitsForTheCommandToEnd) {
    const std::map<Garage, std::vector<std::string>> opened = h.view.rows;
    h.fs.put("/p/short", files::Bytes(10, 0));
    // Starts as true so that the test fails if no box is shown and the callback below doesn't run.
    bool readInUnderTheCommand = true;
    h.prompts.whileBoxShown = [&] {
        gameSaves(gameSave());
        h.timers.advance(500);
        readInUnderTheCommand = h.view.rows != opened;
    };
    // Ten bytes are no profile, so opening the file puts up a box, and the save, its notice and
    // the full wait all pass while that box is open. The clock isn't advanced afterwards: the
    // reload has to come as the command ends.
    h.openProfileFrom("/p/short");
    EXPECT_FALSE(readInUnderTheCommand);
    EXPECT_EQ(slot2Shown(), "SKYLINE");
    EXPECT_EQ(h.view.statusText, "save1 changed on disk: reloaded");
}

TEST_F(ProfileFollower, TheWatchFollowsTheOpenProfileUntilTheWindowCloses) {
    h.fs.put("/p/save2", openedProfile());
    h.openProfileFrom("/p/save2");
    EXPECT_EQ(h.watcher.watched, "/p/save2");
    // gameSaves() still writes /p/save1, the file just left. Its notice must not bring the game's
    // car into save2.
    gameSaves(gameSave());
    h.timers.advance(500);
    EXPECT_NE(slot2Shown(), "SKYLINE");

    h.app.run(Command::ClearSlot);
    // Answers the question about the cleared slot, so that closing is allowed and the watch can be
    // seen to end.
    h.prompts.answers.push_back(Answer::No);
    ASSERT_TRUE(h.app.mayClose());
    EXPECT_EQ(h.watcher.watched, "");
}

}  // namespace
}  // namespace pitvault::app
