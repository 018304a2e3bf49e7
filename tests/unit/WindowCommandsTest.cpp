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
        if (c.answer) {
            h.prompts.answers.push_back(*c.answer);
        }
        if (c.saveFails) {
            h.fs.failOpen("/p/save1", "Read-only file system");
        }
        EXPECT_EQ(h.app.mayClose(), c.closes);
        EXPECT_EQ(h.prompts.boxes.front().title, "Confirm exit");
        EXPECT_EQ(h.prompts.boxes.front().text, "You have unsaved changes, do you want to save before exiting?");
        EXPECT_EQ(h.fs.contents("/p/save1") != original, c.fileWritten);
        EXPECT_EQ(h.app.loadedProfile().isDirty(), !c.fileWritten);
    }
}

TEST(WindowCommands, AboutBox) {
    test::AppHarness h;
    h.app.run(Command::About);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].kind, "information");
    EXPECT_EQ(h.prompts.boxes[0].title, "About Pitvault");
    EXPECT_EQ(h.prompts.boxes[0].text, "Pitvault v1.6 \nA tool to manage and export NFSU2 profile garages' data");
}

TEST(WindowCommands, TabChangeFollowsTheShownTab) {
    test::AppHarness h;
    EXPECT_EQ(h.app.selection().activeList(), std::nullopt);
    h.app.activeTab(0);
    EXPECT_EQ(h.app.selection().activeList(), app::Garage::MyCars);
    h.app.activeTab(1);
    EXPECT_EQ(h.app.selection().activeList(), app::Garage::Career);
}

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
        EXPECT_EQ(h.app.loadStartupSettings().ok(), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_TRUE(h.prompts.boxes.empty());
            continue;
        }
        ASSERT_EQ(h.prompts.boxes.size(), 1u) << c.message;
        EXPECT_EQ(h.prompts.boxes[0].title, "Error");
        EXPECT_EQ(h.prompts.boxes[0].text, c.message);
    }
}

}  // namespace
}  // namespace pitvault::app
