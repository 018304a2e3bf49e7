/*
 * Drives the application through a harness with a fake file system and scripted prompts, and
 * checks the exit question, the About box, the active tab and a start with damaged settings files.
 * A test queues its answers before the command that will use them, then reads the recorded boxes
 * and the files left behind. Each case builds a new harness, so no answer, box or file carries
 * over to the next. The start reads the user XNAMEs before the folder history, and several cases
 * depend on that order.
 */
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

TEST(WindowCommands, ClosingWithoutChangesAsksNothing) {
    test::AppHarness h;
    EXPECT_TRUE(h.app.mayClose());
    EXPECT_TRUE(h.prompts.boxes.empty());
}

// Cancel, closing the question and a failed save all keep the window open; No lets it close
// without writing.
TEST(WindowCommands, ExitQuestionAnswers) {
    struct Case {
        std::optional<Answer> answer;
        bool saveFails;
        bool closes;
        bool fileWritten;
    };
    const Case cases[] = {
        {Answer::Cancel, false, false, false}, {std::nullopt, false, false, false},  // the question was closed
        {Answer::No, false, true, false},      {Answer::Yes, false, true, true},    {Answer::Yes, true, false, false},
    };
    for (const Case& c : cases) {
        test::AppHarness h;
        const files::Bytes original = test::ProfileBuilder().build();
        h.fs.put("/p/save1", original);
        h.openProfileFrom("/p/save1");
        h.changeMyCarsRecord(3, 200, 0x42);
        // Without a value nothing is queued, and the prompt then reports the question as closed.
        if (c.answer) {
            h.prompts.answers.push_back(*c.answer);
        }
        if (c.saveFails) {
            h.fs.failOpen("/p/save1", "Read-only file system");
        }
        EXPECT_EQ(h.app.mayClose(), c.closes);
        // The exit question is the first box, so looking at the front keeps this check independent
        // of what a failed save may show after it.
        EXPECT_EQ(h.prompts.boxes.front().title, "Confirm exit");
        EXPECT_EQ(h.prompts.boxes.front().text, "You have unsaved changes, do you want to save before exiting?");
        EXPECT_EQ(h.fs.contents("/p/save1") != original, c.fileWritten);
        // Closing once more asks again only about changes still unsaved.
        const std::size_t boxes = h.prompts.boxes.size();
        // No answer is left for this second call, so it returns true only if nothing is unsaved,
        // which holds just where the file was written. After No the change is still pending and
        // the question comes again.
        EXPECT_EQ(h.app.mayClose(), c.fileWritten);
        EXPECT_EQ(h.prompts.boxes.size() > boxes, !c.fileWritten);
    }
}

TEST(WindowCommands, AboutBox) {
    test::AppHarness h;
    h.app.run(Command::About);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].kind, "information");
    EXPECT_EQ(h.prompts.boxes[0].title, "About Pitvault");
    EXPECT_EQ(h.prompts.boxes[0].text,
              "Pitvault v" PITVAULT_VERSION
              " \nA tool to manage and export NFSU2 profile garages' data\n\nPitvault "
              "opens a Need for Speed Underground 2 save profile and moves its cars in and out as slot and preset "
              "files, keeping a backup of the profile before every write.\n\nFree software under the GNU General "
              "Public License, version 3 or later; it comes with no warranty.");
}

// No list is active until a tab is shown, so the selection starts out empty rather than on the
// first tab.
TEST(WindowCommands, TabChangeFollowsTheShownTab) {
    test::AppHarness h;
    EXPECT_EQ(h.app.selection().activeList(), std::nullopt);
    h.app.activeTab(Garage::MyCars);
    EXPECT_EQ(h.app.selection().activeList(), app::Garage::MyCars);
    h.app.activeTab(Garage::Career);
    EXPECT_EQ(h.app.selection().activeList(), app::Garage::Career);
}

// A null text means that the file isn't there, which is no error: the last row starts without a
// box. No move-aside answer is queued, so a damaged file ends the start after its one question.
TEST(WindowCommands, ADamagedSettingsFileEndsTheStartInReadingOrder) {
    struct Case {
        const char* xnames;
        const char* folders;
        const char* message;
    };
    const Case cases[] = {
        {"[1", nullptr, "Pitvault_userXnames.json is corrupted or misconfigured."},
        {nullptr, "{\"openProfileDir\": ", "Pitvault_userDirHistory.json is corrupted or misconfigured."},
        // The user XNAMEs are read first, so theirs is the only box.
        {"{", "{", "Pitvault_userXnames.json is corrupted or misconfigured."},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        test::AppHarness h;
        const auto put = [&h](const char* name, const char* text) {
            if (text != nullptr) {
                h.fs.put(name, files::Bytes(text, text + std::char_traits<char>::length(text)));
            }
        };
        put("Pitvault_userXnames.json", c.xnames);
        put("Pitvault_userDirHistory.json", c.folders);
        EXPECT_EQ(h.app.startUp().ok(), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_TRUE(h.prompts.boxes.empty());
            continue;
        }
        ASSERT_EQ(h.prompts.boxes.size(), 1u) << c.message;
        EXPECT_EQ(h.prompts.boxes[0].kind, "move aside or quit question");
        EXPECT_EQ(h.prompts.boxes[0].title, "Error");
        // Only the opening sentence is pinned here; the detail after the blank line has its own
        // test below.
        EXPECT_TRUE(h.prompts.boxes[0].text.starts_with(std::string(c.message) + "\n\n")) << h.prompts.boxes[0].text;
    }
}

files::Bytes textBytes(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

TEST(WindowCommands, ADamagedSettingsFileSaysWhatIsWrongAndMayBeMovedAside) {
    struct Case {
        const char* what;
        const char* text;
        std::string problem;
    };
    const Case cases[] = {
        {"not JSON", "{\"RX8\": \"0x1\",\n  \"RX9\" 1}",
         "parse error at line 2, column 9: syntax error while parsing object separator - unexpected number literal; "
         "expected ':'"},
        {"not an object", "[1]", "its text is JSON, but not the {...} object Pitvault writes"},
        {"a value of the wrong kind", "{\"RX8\": 1}",
         "its text is JSON, but a value in it is not of the kind Pitvault writes there"},
    };
    for (const Case& c : cases) {
        test::AppHarness h;
        h.fs.put("Pitvault_userXnames.json", textBytes(c.text));
        h.fs.put("Pitvault_userDirHistory.json", textBytes("{\"openProfileDir\": \"/p\"}"));
        h.prompts.moveAsideAnswers.push_back(true);

        EXPECT_TRUE(h.app.startUp()) << c.what;

        ASSERT_EQ(h.prompts.boxes.size(), 1u) << c.what;
        EXPECT_EQ(h.prompts.boxes[0].text,
                  "Pitvault_userXnames.json is corrupted or misconfigured.\n\nPitvault_userXnames.json: " + c.problem +
                      ".\n\nMend it in a text editor and start Pitvault again, or move it aside: it is renamed "
                      "Pitvault_userXnames.json.damaged-20261216-074009, and Pitvault starts without what it holds.")
            << c.what;
        EXPECT_FALSE(h.fs.exists("Pitvault_userXnames.json")) << c.what;
        EXPECT_EQ(h.fs.contents("Pitvault_userXnames.json.damaged-20261216-074009"), textBytes(c.text)) << c.what;
        // The file after it is still read.
        EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "/p") << c.what;
    }
}

// With the damaged file out of the way, the folder comes from Pitvault_userDirPaths.txt, which is
// read as JSON with the same key. The legacy file adds no box of its own.
TEST(WindowCommands, AMovedAsideFileLeavesTheLegacyOneToBeRead) {
    test::AppHarness h;
    h.fs.put("Pitvault_userDirHistory.json", textBytes("{"));
    h.fs.put("Pitvault_userDirPaths.txt", textBytes("{\"openProfileDir\": \"/legacy\"}"));
    h.prompts.moveAsideAnswers.push_back(true);

    EXPECT_TRUE(h.app.startUp());
    EXPECT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "/legacy");
}

// In every row the start fails and the file keeps its contents. A file that already has the aside
// name must block the rename, or the older copy would be lost.
TEST(WindowCommands, OnlyADamagedFileIsOfferedToBeMovedAside) {
    struct Case {
        const char* what;
        bool answer;
        bool nameTaken;
        bool unreadable;
        // Another window holds the lock that the settings writes take.
        bool locked;
        std::string lastBox;
    };
    const Case cases[] = {
        {"Quit", false, false, false, false, "move aside or quit question"},
        {"the aside name is taken", true, true, false, false, "error"},
        {"an unreadable file isn't damaged", true, false, true, false, "error"},
        {"the lock can't be had", true, false, false, true, "error"},
    };
    for (const Case& c : cases) {
        test::AppHarness h;
        h.fs.put("Pitvault_userXnames.json", textBytes("{"));
        if (c.nameTaken) {
            h.fs.put("Pitvault_userXnames.json.damaged-20261216-074009", textBytes("older"));
        }
        if (c.unreadable) {
            h.fs.failRead("Pitvault_userXnames.json", "Permission denied");
        }
        if (c.locked) {
            h.fs.failLock("Pitvault_userXnames.json", "another Pitvault window holds Pitvault_userXnames.json.lock");
        }
        h.prompts.moveAsideAnswers.push_back(c.answer);

        EXPECT_FALSE(h.app.startUp()) << c.what;

        // Calling back() on an empty list is undefined, so this check has to stop the test.
        ASSERT_FALSE(h.prompts.boxes.empty()) << c.what;
        EXPECT_EQ(h.prompts.boxes.back().kind, c.lastBox) << c.what;
        EXPECT_EQ(h.fs.contents("Pitvault_userXnames.json"), textBytes("{")) << c.what;
    }
}

}  // namespace
}  // namespace pitvault::app
