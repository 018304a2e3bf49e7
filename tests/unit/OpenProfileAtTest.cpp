/*
 * Opens profiles by path with openProfileAt and compares the outcome with opening the same path
 * through the file chooser. Each comparison uses two identical sessions with an unsaved change, so
 * the question about saving comes first and a failed or cancelled open has something to lose.
 * Message boxes, profile, rows, status text and folder history must then agree. Further tests
 * cover a clean open without questions and a cancel that keeps the change. Answers are queued
 * before the call that uses them.
 */
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};
constexpr std::size_t kChangedByte = 100;

// A harness with /p/save1 open and its first My Cars slot changed, and the files of the case on its disk.
struct ChangedSession {
    test::AppHarness h;

    // The files must be on the fake disk before the open, and the open must come before the
    // change, which needs a loaded record. The open goes through the chooser and so leaves one
    // chooser request behind.
    ChangedSession() {
        h.fs.put("/p/save1", ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
        h.fs.put("/q/save2", ProfileBuilder().myCarsSlot(0, "01MC", kUnknown).build());
        // One byte short of the 54966 that a profile must have.
        h.fs.put("/q/short", files::Bytes(54965));
        h.fs.failRead("/q/locked", "Permission denied");
        h.openProfileFrom("/p/save1");
        h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    }
};

// What the user sees and what stays on disk after an open.
void expectSameOutcome(const ChangedSession& chosen, const ChangedSession& given, const std::string& path) {
    // The loop below indexes both lists by one counter, so differing counts must stop here. The
    // assertion leaves this helper, not the calling test.
    ASSERT_EQ(chosen.h.prompts.boxes.size(), given.h.prompts.boxes.size()) << path;
    for (std::size_t i = 0; i < chosen.h.prompts.boxes.size(); ++i) {
        EXPECT_EQ(chosen.h.prompts.boxes[i].kind, given.h.prompts.boxes[i].kind) << path;
        EXPECT_EQ(chosen.h.prompts.boxes[i].title, given.h.prompts.boxes[i].title) << path;
        EXPECT_EQ(chosen.h.prompts.boxes[i].text, given.h.prompts.boxes[i].text) << path;
    }
    const app::LoadedProfile& a = chosen.h.app.loadedProfile();
    const app::LoadedProfile& b = given.h.app.loadedProfile();
    EXPECT_EQ(a.path(), b.path()) << path;
    EXPECT_EQ(a.isDirty(), b.isDirty()) << path;
    // Shows whether the unsaved change of 0xEE survived: it must be gone in both sessions after an
    // accepted open and present in both after a refused one.
    EXPECT_EQ(a.garages().myCarsSlots[0].record.bytes()[kChangedByte],
              b.garages().myCarsSlots[0].record.bytes()[kChangedByte])
        << path;
    EXPECT_EQ(chosen.h.view.rows, given.h.view.rows) << path;
    EXPECT_EQ(chosen.h.view.statusText, given.h.view.statusText) << path;
    EXPECT_EQ(chosen.h.fs.contents("Pitvault_userDirHistory.json"), given.h.fs.contents("Pitvault_userDirHistory.json"))
        << path;
}

TEST(OpenProfileAt, TakesTheSameStepsAsOpenWithoutTheChooser) {
    struct Case {
        const char* path;
        Answer answer;
        std::string openPath;
        std::string lastBox;
    };
    // With No, the question is followed by reading the file: a good one replaces the profile with
    // no further box, while a bad one adds an error box and leaves /p/save1 open. With Cancel, the
    // question stays the last box, as the open goes no further.
    const Case cases[] = {
        {"/q/save2", Answer::No, "/q/save2", "You have unsaved changes, do you want to save?"},
        {"/q/short", Answer::No, "/p/save1",
         "Invalid profile file, please select another file\n\n/q/short holds 54965 bytes; an NFSU2 profile holds "
         "exactly 54966.\n\n/p/save1 is still open, unchanged."},
        {"/q/locked", Answer::No, "/p/save1",
         "Could not read /q/locked: Permission denied.\n\n/p/save1 is still open, unchanged."},
        {"/q/missing", Answer::No, "/p/save1",
         "Could not read /q/missing: No such file or directory.\n\n/p/save1 is still open, unchanged."},
        {"/q/save2", Answer::Cancel, "/p/save1", "You have unsaved changes, do you want to save?"},
    };
    for (const Case& c : cases) {
        ChangedSession chosen;
        chosen.h.prompts.answers.push_back(c.answer);
        chosen.h.openProfileFrom(c.path);

        ChangedSession given;
        given.h.prompts.answers.push_back(c.answer);
        given.h.app.openProfileAt(c.path);

        // The one request comes from the session's own set-up, so openProfileAt added none.
        EXPECT_EQ(given.h.prompts.chooserRequests.size(), 1u) << "only the first open asked for a file";
        EXPECT_EQ(given.h.app.loadedProfile().path(), c.openPath) << c.path;
        // Taking back() of an empty list would be undefined, so the test stops here if no box was
        // shown.
        ASSERT_FALSE(given.h.prompts.boxes.empty());
        EXPECT_EQ(given.h.prompts.boxes.back().text, c.lastBox) << c.path;
        expectSameOutcome(chosen, given, c.path);
    }
}

TEST(OpenProfileAt, AnAcceptedFileIsOpenAndItsFolderRemembered) {
    test::AppHarness h;
    h.fs.put("/q/save2", ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
    // Nothing was open or changed before, so no question is due and no answer is queued.
    h.app.openProfileAt("/q/save2");

    EXPECT_TRUE(h.prompts.chooserRequests.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.app.loadedProfile().path(), "/q/save2");
    EXPECT_FALSE(h.app.loadedProfile().isDirty());
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "SKYLINE");
    EXPECT_EQ(h.view.statusText, "File: /q/save2");
    EXPECT_TRUE(h.view.toolButtonEnabled[ToolButton::Save]);
    EXPECT_EQ(h.app.settings().directoryHistory().folder(app::DirKey::OpenProfile), "/q");
}

TEST(OpenProfileAt, CancelInTheQuestionKeepsTheOpenProfileAndItsChanges) {
    ChangedSession s;
    test::AppHarness& h = s.h;
    // Counted after the set-up has filled the rows; the same number at the end shows that the
    // cancelled open didn't refill them.
    const int fills = h.view.rowFills;
    h.prompts.answers.push_back(Answer::Cancel);
    h.app.openProfileAt("/q/save2");

    ASSERT_FALSE(h.prompts.boxes.empty());
    EXPECT_EQ(h.prompts.boxes.back().title, "Confirm changes");
    EXPECT_EQ(h.app.loadedProfile().path(), "/p/save1");
    EXPECT_TRUE(h.app.loadedProfile().isDirty());
    EXPECT_EQ(h.app.loadedProfile().garages().myCarsSlots[0].record.bytes()[kChangedByte], 0xEE);
    EXPECT_EQ(h.view.rowFills, fills);
    // The change lives in memory alone: the file on disk still equals a freshly built profile.
    EXPECT_EQ(h.fs.contents("/p/save1"), ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build());
}

}  // namespace
}  // namespace pitvault::app
