/*
 * Drives opening a profile by its path, without the file chooser: by openProfileAt directly and by
 * dropFiles, with or without a row under the drop. ChangedSession sets up an open, changed
 * /p/save1, the test queues an answer, openByRoad opens the file, and the boxes, the window's
 * state and the fake disk are compared with the case. A file that can't be a profile is refused
 * with an error box before any question. A good one leads to the question, whose answer decides
 * whether the change is saved, dropped or kept with the profile still open.
 */
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;

// The tables name this hash SKYLINE, as the row text checked further down shows.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};
constexpr std::size_t kChangedByte = 100;

// A harness with /p/save1 open and its first My Cars slot changed, and the files of the case on its disk.
struct ChangedSession {
    test::AppHarness h;

    ChangedSession() {
        h.fs.put("/p/save1", ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
        h.fs.put("/q/save2", ProfileBuilder().myCarsSlot(0, "01MC", kUnknown).build());
        // One byte short of the 54966 a profile holds.
        h.fs.put("/q/short", files::Bytes(54965));
        h.fs.put("/q/notes.log", files::Bytes(25, 'x'));
        h.fs.put("/q/picture.png", files::Bytes(60000, 0x89));
        h.fs.failRead("/q/locked", "Permission denied");
        // The open comes before the change, so the file on disk keeps its old byte 100 until a
        // save.
        h.openProfileFrom("/p/save1");
        h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    }
};

// The ways a file reaches Open from outside the chooser.
enum class Road { NamedOnTheCommandLine, DroppedBesideTheLists, DroppedOnARow };

void openByRoad(test::AppHarness& h, Road road, const std::string& path) {
    switch (road) {
        case Road::NamedOnTheCommandLine:
            h.app.openProfileAt(path);
            break;
        case Road::DroppedBesideTheLists:
            h.app.dropFiles({path}, std::nullopt);
            break;
        case Road::DroppedOnARow:
            // The row under the drop must make no difference: a profile opens as a whole and is
            // not put into that slot.
            h.app.dropFiles({path}, SlotRow{Garage::MyCars, 3});
            break;
    }
}

TEST(OpenProfileAt, AFileThatWontOpenIsRefusedBeforeTheUnsavedChangesQuestion) {
    const std::string question = "You have unsaved changes, do you want to save?";
    const std::string stays = "\n\n/p/save1 is still open, unchanged.";
    struct Case {
        const char* path;
        Answer answer;
        std::string box;
        // The name of the file the window has open afterwards.
        std::string openName;
        // Where the change made to /p/save1 is afterwards: in the garages shown, in the file on disk.
        bool changeShown;
        bool changeSaved;
        bool dirty;
    };
    // The error cases queue a Yes that must stay unused: had the question come first, it would
    // have saved the change, and changeSaved is false for them.
    const Case cases[] = {
        {"/q/notes.log", Answer::Yes,
         "Invalid profile file, please select another file\n\n/q/notes.log holds 25 bytes; an NFSU2 profile holds "
         "exactly 54966." +
             stays,
         "save1", true, false, true},
        {"/q/picture.png", Answer::Yes,
         "Invalid profile file, please select another file\n\n/q/picture.png holds more than 54966 bytes; an NFSU2 "
         "profile holds exactly 54966." +
             stays,
         "save1", true, false, true},
        {"/q/short", Answer::Yes,
         "Invalid profile file, please select another file\n\n/q/short holds 54965 bytes; an NFSU2 profile holds "
         "exactly 54966." +
             stays,
         "save1", true, false, true},
        {"/q/locked", Answer::Yes, "Could not read /q/locked: Permission denied." + stays, "save1", true, false, true},
        {"/q/missing", Answer::Yes, "Could not read /q/missing: No such file or directory." + stays, "save1", true,
         false, true},
        {"/q/save2", Answer::No, question, "save2", false, false, false},
        {"/q/save2", Answer::Yes, question, "save2", false, true, false},
        // Read again after the answer: the Yes just saved the changes into the very file that opens.
        {"/p/save1", Answer::Yes, question, "save1", true, true, false},
    };
    for (const Road road : {Road::NamedOnTheCommandLine, Road::DroppedBesideTheLists, Road::DroppedOnARow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + " by road " + std::to_string(static_cast<int>(road)));
            ChangedSession s;
            test::AppHarness& h = s.h;
            h.prompts.answers.push_back(c.answer);

            openByRoad(h, road, c.path);

            ASSERT_EQ(h.prompts.boxes.size(), 1u);
            EXPECT_EQ(h.prompts.boxes[0].text, c.box);
            const bool asked = c.box == question;
            EXPECT_EQ(h.prompts.boxes[0].kind, asked ? "question" : "error");
            // The queued answer is taken exactly when the question was shown; a refused file
            // leaves it in the queue.
            EXPECT_EQ(h.prompts.answers.empty(), asked);
            EXPECT_EQ(h.prompts.chooserRequests.size(), 1u) << "only the set-up's open asked for a file";
            EXPECT_EQ(h.view.documentName, c.openName);
            EXPECT_EQ(h.view.documentModified, c.dirty);
            EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte] == 0xEE, c.changeShown);
            // The first My Cars record starts at byte 1196 of the file, so the changed byte is at
            // 1296.
            EXPECT_EQ(h.fs.contents("/p/save1")[1196 + kChangedByte] == 0xEE, c.changeSaved);
        }
    }
}

TEST(OpenProfileAt, AnAcceptedFileIsOpenAndItsFolderRemembered) {
    test::AppHarness h;
    h.fs.put("/q/save2", ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
    h.app.openProfileAt("/q/save2");

    // No chooser, because the path was given, and no box, because no open profile had changes to
    // ask about.
    EXPECT_TRUE(h.prompts.chooserRequests.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.view.documentName, "save2");
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE");
    EXPECT_EQ(h.view.statusText, "File: /q/save2");
    EXPECT_TRUE(h.view.toolButtonEnabled[ToolButton::Save]);
    // The folder is remembered for the next chooser even though this file came in without one.
    EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "/q");
}

TEST(OpenProfileAt, CancelInTheQuestionKeepsTheOpenProfileAndItsChanges) {
    ChangedSession s;
    test::AppHarness& h = s.h;
    // Taken after the set-up's own fills, so that the equal count below means the lists were not
    // filled again.
    const int fills = h.view.rowFills;
    h.prompts.answers.push_back(Answer::Cancel);
    h.app.openProfileAt("/q/save2");

    ASSERT_FALSE(h.prompts.boxes.empty());
    EXPECT_EQ(h.prompts.boxes.back().title, "Confirm changes");
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], 0xEE);
    EXPECT_EQ(h.view.rowFills, fills);
    // Cancel saves nothing either: the disk still holds the profile as built, without the 0xEE.
    EXPECT_EQ(h.fs.contents("/p/save1"), ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
}

}  // namespace
}  // namespace pitvault::app
