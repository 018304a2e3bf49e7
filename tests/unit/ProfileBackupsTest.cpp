#include <gtest/gtest.h>
#include <set>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const files::Bytes kSave1 = ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build();
const files::Bytes kSave2 = ProfileBuilder().careerSlot(0, "01CR", kSkyline).build();

std::set<std::string> backupNames(const test::FakeFileSystem& fs) {
    const files::NamesResult listed = fs.listFiles("Pitvault_backups");
    return listed.ok ? std::set<std::string>(listed.names.begin(), listed.names.end()) : std::set<std::string>{};
}

class ProfileBackups : public ::testing::Test {
protected:
    ProfileBackups() {
        h.fs.put("/p/save1", kSave1);
        h.openProfileFrom("/p/save1");
    }

    // Changes the garages and saves them in place; true when the save went through.
    bool changeAndSave(std::uint8_t value) {
        h.changeMyCarsRecord(0, 100, value);
        return h.app.profile().saveProfile();
    }

    test::AppHarness h;
};

TEST_F(ProfileBackups, TheFirstWriteIntoEachProfileOfARunKeepsItsOldBytesOnce) {
    ASSERT_TRUE(changeAndSave(0xEE));
    EXPECT_EQ(backupNames(h.fs), std::set<std::string>{"save1-20261216-074009"});
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-20261216-074009"), kSave1);
    EXPECT_TRUE(h.prompts.boxes.empty());

    // Neither another Save nor Save As onto the same file copies it again in this run.
    ASSERT_TRUE(changeAndSave(0xDD));
    h.prompts.fileChoices.push_back("/p/save1");
    h.app.profile().saveProfileAs();
    EXPECT_EQ(backupNames(h.fs).size(), 1u);

    // Save As onto another profile keeps that one; a new file and a file that is no profile have
    // nothing to keep.
    h.fs.put("/q/save2", kSave2);
    h.fs.put("/q/notes", files::Bytes(100, 7));
    for (const char* target : {"/q/save2", "/q/new", "/q/notes"}) {
        h.prompts.fileChoices.push_back(target);
        h.app.profile().saveProfileAs();
    }
    EXPECT_EQ(backupNames(h.fs), (std::set<std::string>{"save1-20261216-074009", "save2-20261216-074009"}));
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save2-20261216-074009"), kSave2);

    // The next run copies the file again, as it is then; in the same second, under a numbered name.
    const files::Bytes savedByFirstRun = h.fs.contents("/p/save1");
    Application laterRun(h.fs, h.prompts, h.timers);
    laterRun.attachView(h.view);
    laterRun.setWallClock([this] { return h.localNow; });
    h.prompts.fileChoices.push_back("/p/save1");
    laterRun.profile().openProfile();
    ASSERT_TRUE(laterRun.profile().saveProfile());
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-20261216-074009-2"), savedByFirstRun);
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-20261216-074009"), kSave1);
}

TEST_F(ProfileBackups, TheNewestTenPerFileNameAreKeptAndNothingElseIsTouched) {
    const std::vector<std::string> ownBackups = {
        "save1-20251101-120000-2", "save1-20251101-120000-10", "save1-20251102-080000", "save1-20251103-080000",
        "save1-20251104-080000",   "save1-20251105-080000",    "save1-20251106-080000", "save1-20251107-080000",
        "save1-20251108-080000",   "save1-20251108-080000-2",
    };
    const std::vector<std::string> othersFiles = {"save1-20200101-000000-x",  "save10-20200101-000000",
                                                  "save1-2020010-1000000",    "save1-20200101-000000-1",
                                                  "save1-20200101-000000-02", "notes.txt"};
    for (const std::vector<std::string>& names : {ownBackups, othersFiles}) {
        for (const std::string& name : names) {
            h.fs.put("Pitvault_backups/" + name, files::Bytes{1});
        }
    }

    ASSERT_TRUE(changeAndSave(0xEE));
    std::set<std::string> expected(ownBackups.begin() + 1, ownBackups.end());
    expected.insert(othersFiles.begin(), othersFiles.end());
    expected.insert("save1-20261216-074009");
    EXPECT_EQ(backupNames(h.fs), expected);

    // A later run removes the next oldest, the number counting as a number.
    h.localNow = LocalDateTime{2027, 1, 2, 3, 4, 5};
    Application laterRun(h.fs, h.prompts, h.timers);
    laterRun.attachView(h.view);
    laterRun.setWallClock([this] { return h.localNow; });
    h.prompts.fileChoices.push_back("/p/save1");
    laterRun.profile().openProfile();
    ASSERT_TRUE(laterRun.profile().saveProfile());
    expected.erase("save1-20251101-120000-10");
    expected.insert("save1-20270102-030405");
    EXPECT_EQ(backupNames(h.fs), expected);
}

TEST_F(ProfileBackups, ABackupThatCantBeMadeAsksAndNoWritesNothing) {
    const std::string backup = "Pitvault_backups/save1-20261216-074009";
    struct Case {
        const char* what;
        std::function<void(test::AppHarness&)> arrange;
        std::string reason;
    };
    const Case cases[] = {
        {"no folder", [](auto& h) { h.fs.failCreateDirectory("Pitvault_backups", "Permission denied"); },
         "the folder Pitvault_backups could not be created (Permission denied)"},
        {"profile unreadable", [](auto& h) { h.fs.failRead("/p/save1", "Input/output error"); },
         "it could not be read (Input/output error)"},
        {"disk full",
         [backup](auto& h) {
             h.fs.failWrite({1, 1000, "No space left on device", backup});
         },
         backup + " could not be written (No space left on device)"},
        {"no local time", [](auto& h) { h.localNow.reset(); },
         "the system does not tell the local time to name the copy by"},
    };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            test::AppHarness fresh;
            fresh.fs.put("/p/save1", kSave1);
            fresh.openProfileFrom("/p/save1");
            fresh.changeMyCarsRecord(0, 100, 0xEE);
            c.arrange(fresh);
            fresh.prompts.answers.push_back(answer);

            EXPECT_EQ(fresh.app.profile().saveProfile(), answer == Answer::Yes) << c.what;
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << c.what;
            EXPECT_EQ(fresh.prompts.boxes[0].title, "Attention");
            EXPECT_EQ(fresh.prompts.boxes[0].text,
                      "No backup of /p/save1 could be made: " + c.reason + ".\n\nSave anyway?")
                << c.what;
            EXPECT_FALSE(fresh.fs.has(backup)) << c.what;
            if (answer == Answer::No) {
                EXPECT_EQ(fresh.fs.contents("/p/save1"), kSave1) << c.what;
                EXPECT_TRUE(fresh.app.state().dirtyFlag) << c.what;
                EXPECT_EQ(fresh.view.statusText, "File: /p/save1") << c.what;
            } else {
                EXPECT_EQ(fresh.fs.contents("/p/save1")[1196 + 100], 0xEE) << c.what;
                EXPECT_FALSE(fresh.app.state().dirtyFlag) << c.what;
            }
        }
    }
}

TEST_F(ProfileBackups, AFileSavedWithoutItsBackupIsCopiedAtTheNextSave) {
    h.localNow.reset();
    h.prompts.answers.push_back(Answer::Yes);
    ASSERT_TRUE(changeAndSave(0xEE));
    const files::Bytes savedWithoutBackup = h.fs.contents("/p/save1");

    h.localNow = LocalDateTime{2026, 12, 16, 7, 41, 0};
    ASSERT_TRUE(changeAndSave(0xDD));
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-20261216-074100"), savedWithoutBackup);
}

TEST_F(ProfileBackups, SaveAsOntoAProfileWithoutItsBackupWritesNothingOnNo) {
    h.fs.put("/q/save2", kSave2);
    h.fs.failCreateDirectory("Pitvault_backups", "Read-only file system");
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.prompts.fileChoices.push_back("/q/save2");
    h.prompts.answers.push_back(Answer::No);
    h.app.profile().saveProfileAs();
    EXPECT_EQ(h.fs.contents("/q/save2"), kSave2);
    EXPECT_TRUE(h.app.state().dirtyFlag);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text,
              "No backup of /q/save2 could be made: the folder Pitvault_backups could not be created (Read-only file "
              "system).\n\nSave anyway?");
}

}  // namespace
}  // namespace pitvault::app
