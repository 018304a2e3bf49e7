/*
 * Checks how the bytes of a profile are kept before Pitvault writes over them, and what happens
 * when they can't be. The first tests drive the whole application through a harness with a fake
 * disk, queued answers and a settable clock; others call ProfileBackups directly, on the fake disk
 * or on a real folder. A copy is named after the profile, a digest of its folder and the local
 * time, so the fixed clocks decide the names expected. Answers and disk failures have to be
 * arranged before the command that meets them. What one run remembers about bytes already kept is
 * lost in the next, which several tests bring about by building a second object on the same disk.
 */
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ProfileBackups.h"
#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ResultText.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;
namespace fs = std::filesystem;

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
// Two whole profiles with different contents, so that a comparison of bytes tells which of them
// ended up in a file.
const files::Bytes kSave1 = ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build();
const files::Bytes kSave2 = ProfileBuilder().careerSlot(0, "01CR", kSkyline).build();

// Returns at once, so that waiting costs the tests no time.
const Pause kNoPause = [](std::chrono::milliseconds) {};

// Lists all files in the folder, not just well-formed backups. A listing that fails gives an empty
// set, so a missing folder and an empty one look the same to the caller.
std::set<std::string> backupNames(const test::FakeFileSystem& fs) {
    const Result<std::vector<std::string>> listed = fs.listFiles("Pitvault_backups");
    return listed ? std::set<std::string>(listed->begin(), listed->end()) : std::set<std::string>{};
}

// Starts each test with /p/save1 on the fake disk and already opened in the application, so the
// bytes Pitvault read are kSave1 until a test changes them.
class ProfileBackups : public ::testing::Test {
protected:
    ProfileBackups() {
        h.fs.put("/p/save1", kSave1);
        h.openProfileFrom("/p/save1");
    }

    // Changes the garages and saves them in place; true when the save went through.
    bool changeAndSave(std::uint8_t value) {
        // Sets the byte at offset 100 of the first record. The save is judged by the modified
        // mark, which stays set when the write was refused or failed; queue any answer the save
        // will ask for before calling this.
        h.changeMyCarsRecord(0, 100, value);
        h.app.run(app::Command::SaveProfile);
        return !h.view.documentModified;
    }

    test::AppHarness h;
};

TEST_F(ProfileBackups, EveryContentAboutToBeOverwrittenIsCopiedOnce) {
    // The first save overwrites bytes that Pitvault only read, so they are copied. The name is
    // made of the file name, the digest of the folder /p and the harness clock, 2026-12-16
    // 07:40:09.
    ASSERT_TRUE(changeAndSave(0xEE));
    EXPECT_EQ(backupNames(h.fs), std::set<std::string>{"save1-b86493d2-20261216-074009"});
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074009"), kSave1);
    EXPECT_TRUE(h.prompts.boxes.empty());

    // The bytes Pitvault wrote itself: neither another Save nor Save As onto the same file copies them.
    ASSERT_TRUE(changeAndSave(0xDD));
    h.prompts.fileChoices.push_back("/p/save1");
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_EQ(backupNames(h.fs).size(), 1u);

    // The game saves between two of Pitvault's saves: its version is copied before it is written over.
    files::Bytes gameSave = h.fs.contents("/p/save1");
    // One changed byte is enough to make the file differ from what Pitvault last wrote, while its
    // size stays that of a whole profile.
    gameSave[100] = 0x99;
    h.fs.put("/p/save1", gameSave);
    // Moving the clock gives the second copy a stamp of its own, so that the name shows which save
    // made it.
    h.localNow = LocalDateTime{2026, 12, 16, 7, 45, 0};
    h.prompts.changedFileAnswers.push_back(ChangedFileAnswer::Overwrite);
    ASSERT_TRUE(changeAndSave(0xCC));
    EXPECT_EQ(backupNames(h.fs),
              (std::set<std::string>{"save1-b86493d2-20261216-074009", "save1-b86493d2-20261216-074500"}));
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074500"), gameSave);

    // Save As onto another profile keeps that one; a new file has nothing to keep, and a file that is no profile
    // is not copied as one: what never became a whole profile while Pitvault looked stays beside the backups.
    h.fs.put("/q/save2", kSave2);
    h.fs.put("/q/notes", files::Bytes(100, 7));
    for (const char* target : {"/q/save2", "/q/new", "/q/notes"}) {
        h.prompts.fileChoices.push_back(target);
        h.app.run(app::Command::SaveProfileAs);
    }
    // Two copies of save1 from before, one of save2 and the unfinished notes make four; /q/new
    // adds none because nothing was there to overwrite.
    EXPECT_EQ(backupNames(h.fs).size(), 4u);
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save2-96ce73b1-20261216-074500"), kSave2);
    EXPECT_EQ(h.fs.contents("Pitvault_backups/notes-96ce73b1-20261216-074500.unfinished"), files::Bytes(100, 7));

    // The next run copies the file again, as it is then; in the same second, under a numbered name.
    const files::Bytes savedByFirstRun = h.fs.contents("/p/save1");
    // A second Application on the same disk knows nothing of the first one's writes, so it treats
    // the file as unknown bytes although Pitvault wrote them. The clock still says 07:45:00, and
    // since that name is taken the copy gets -2.
    Application laterRun(h.fs, h.prompts, h.timers);
    laterRun.attachView(h.view);
    laterRun.setWallClock([this] { return h.localNow; });
    h.prompts.fileChoices.push_back("/p/save1");
    laterRun.run(app::Command::OpenProfile);
    laterRun.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074500-2"), savedByFirstRun);
    // The earlier copy under the plain name must survive: a clash of names leads to a new number,
    // not to a replacement.
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074500"), gameSave);
}

// What a swap took out of the profile's place while the game was still writing it: the rest of the game's save lands
// in that file, a few looks later or after Pitvault stopped looking, or never.
TEST(SwappedOutFile, IsRemovedOnlyOnceItsBytesAreKept) {
    // The name under which a swap leaves the old file, beside the profile. Settling has to empty
    // this place, either by a proper backup or by moving the file to the unfinished name.
    const std::string swappedOut = "/p/save1.0123abcd.pitvault-tmp";
    const std::string unfinished = "Pitvault_backups/save1-b86493d2-20261216-074009.unfinished";
    struct Case {
        const char* what;
        // Disk steps until the rest of the save lands; none: it never does.
        std::optional<int> restAfter;
        bool otherFileSystem;
        // The backup folder can't be made: the file stays where the swap left it.
        bool noFolder;
        // What the backup folder holds afterwards, by name.
        std::map<std::string, files::Bytes> backups;
        // The start of what the user is told; empty: nothing.
        std::string told;
    };
    // 27483 is half of 54967, rounded down. A file this short is not a whole profile, which is
    // what makes the code under test wait and look again.
    const files::Bytes half(kSave2.begin(), kSave2.begin() + 27483);
    const std::string keptText =
        "What /p/save1 held when Pitvault wrote over it was not a whole profile, and did not "
        "become one while Pitvault waited: in case another program, the game perhaps, was "
        "still writing it, it is kept as ";
    const std::string leftText =
        "What /p/save1 held when Pitvault wrote over it was not a whole profile, and did not "
        "become one while Pitvault waited; in case another program, the game perhaps, was "
        "still writing it, it is left as /p/save1.0123abcd.pitvault-tmp (it could not be kept "
        "in Pitvault_backups: the folder Pitvault_backups could not be created (Permission "
        "denied)).";
    const Case cases[] = {
        {"whole within the looks", 3, false, false, {{"save1-b86493d2-20261216-074009", kSave2}}, ""},
        {"whole only later", 1000, false, false, {{"save1-b86493d2-20261216-074009.unfinished", kSave2}}, keptText},
        {"never whole, on another file system",
         std::nullopt,
         true,
         false,
         {{"save1-b86493d2-20261216-074009.unfinished", half}},
         keptText},
        {"never whole, and no backup folder", std::nullopt, false, true, {}, leftText},
    };
    for (const Case& c : cases) {
        // Each case gets a disk of its own, so that failures and files arranged for one can't
        // reach the next.
        test::FakeFileSystem disk;
        if (c.noFolder) {
            disk.failCreateDirectory("Pitvault_backups", "Permission denied");
        } else {
            static_cast<void>(disk.createDirectory("Pitvault_backups"));
        }
        if (c.otherFileSystem) {
            // With renames into the folder failing, the file can only be kept by copying its bytes
            // and removing the original, and the checks below expect both.
            disk.failRenamesAcross("Pitvault_backups");
        }
        // The restored profile in its place, and the game's file swapped out half written.
        disk.put("/p/save1", kSave1);
        disk.put(swappedOut, kSave1);
        // Until the given number of disk steps has passed, the file holds just the first half. The
        // default of 1000000 means that the second half does not land while the call is looking,
        // and without finishWrites it never does.
        disk.writeInTwoHalves(swappedOut, kSave2, c.restAfter.value_or(1000000));
        const WallClock clock = [] { return std::optional(LocalDateTime{2026, 12, 16, 7, 40, 9}); };
        std::chrono::milliseconds paused{0};
        // Adds up the waiting instead of sleeping, so the checks at the end can bound the total.
        const Pause pause = [&](std::chrono::milliseconds duration) { paused += duration; };
        app::ProfileBackups backups(disk, clock, pause);

        // The callback gets the bytes once they are whole and makes the ordinary backup, which has
        // the plain name without .unfinished. Passing kSave1 tells the call what was written in
        // the profile's place.
        const std::optional<std::string> told = backups.settleSwappedOut(
            "/p/save1", swappedOut, kSave1,
            [&](const Result<files::Bytes>& replaced) { return backups.backUpBeforeWrite("/p/save1", replaced); });
        if (c.restAfter) {
            // Lets the second half land after the call has returned. In the case with 1000 steps
            // the file already has its unfinished name by then, and still has to end up holding
            // all of kSave2: this works because it was renamed and not copied.
            disk.finishWrites();
        }
        EXPECT_EQ(told.value_or("").substr(0, c.told.size()), c.told) << c.what;
        if (c.told == keptText) {
            // The kept text goes on with the path of the file and a full stop, while the text for
            // a file left in place is already complete in the table.
            EXPECT_EQ(*told, c.told + unfinished + ".") << c.what;
        }
        // Only when there is no backup folder may the file stay where the swap put it. Removing it
        // in that case would lose the only copy of its bytes.
        EXPECT_EQ(disk.has(swappedOut), c.noFolder) << c.what;
        std::map<std::string, files::Bytes> kept;
        for (const std::string& name : backupNames(disk)) {
            kept[name] = disk.contents("Pitvault_backups/" + name);
        }
        EXPECT_EQ(kept, c.backups) << c.what;
        // Some waiting must take place, since the file is half written at the first look, but it
        // has to end within two seconds even when the rest never comes.
        EXPECT_GT(paused, std::chrono::milliseconds(0)) << c.what;
        EXPECT_LE(paused, std::chrono::milliseconds(2000)) << c.what;
    }
}

TEST(SwappedOutFile, KeptUnderANameWithinTheLimitWhateverTheProfilesName) {
    // The name alone fits, but the digest and stamp add 25 bytes and .unfinished another 11: 250 +
    // 36 = 286, beyond the limit of 255.
    const std::string longName(250, 's');
    const std::string swappedOut = "/p/" + longName.substr(0, 200) + ".0123abcd.pitvault-tmp";
    test::FakeFileSystem disk;
    disk.put("/p/" + longName, kSave1);
    disk.put(swappedOut, files::Bytes(100, 7));
    const WallClock clock = [] { return std::optional(LocalDateTime{2026, 12, 16, 7, 40, 9}); };
    const Pause pause = [](std::chrono::milliseconds) {};
    app::ProfileBackups backups(disk, clock, pause);

    // A returned text means that the file never became whole and the user is told where it went.
    // The 100 bytes of 7 on this disk are no profile, however often they are looked at.
    ASSERT_TRUE(
        backups.settleSwappedOut("/p/" + longName, swappedOut, kSave1, [](const auto&) { return Result<void>(); }));
    const std::set<std::string> kept = backupNames(disk);
    ASSERT_EQ(kept.size(), 1u);
    const std::string& name = *kept.begin();
    EXPECT_LE(name.size(), 255u);
    // The cut has to fall on the profile's part of the name. The stamp and the ending stay
    // complete, as they tell when the file was kept and that it is not a whole backup.
    EXPECT_TRUE(name.starts_with("sssss")) << name;
    EXPECT_TRUE(name.ends_with("-20261216-074009.unfinished")) << name;
}

TEST_F(ProfileBackups, TheNewestTenWholeCopiesOfEachProfileAreKept) {
    // Whole copies of /p/save1, whose folder digest is b86493d2.
    const std::vector<std::string> ownBackups = {
        "save1-b86493d2-20251101-120000-2", "save1-b86493d2-20251101-120000-10", "save1-b86493d2-20251102-080000",
        "save1-b86493d2-20251103-080000",   "save1-b86493d2-20251104-080000",    "save1-b86493d2-20251105-080000",
        "save1-b86493d2-20251106-080000",   "save1-b86493d2-20251107-080000",    "save1-b86493d2-20251108-080000",
        "save1-b86493d2-20251108-080000-2",
    };
    // Whole copies of /q/save1, a profile of the same name in another folder, count for that one alone.
    std::vector<std::string> otherProfiles;
    // Ten copies, days 10 to 19, under the digest of /q. If they counted for /p/save1 as well, far
    // more than one file would go at the next save.
    for (int day = 10; day < 20; ++day) {
        otherProfiles.push_back("save1-96ce73b1-202511" + std::to_string(day) + "-080000");
    }
    // Files that are no whole copy of /p/save1: an empty one under a backup name among them.
    const std::vector<std::string> noCopies = {"save1-b86493d2-20251201-080000",
                                               "save1-b86493d2-20200101-000000-x",
                                               "save10-b86493d2-20200101-000000",
                                               "save1-b86493d2-2020010-1000000",
                                               "save1-b86493d2-20200101-000000-1",
                                               "save1-b86493d2-20200101-000000-02",
                                               "notes.txt"};
    std::set<std::string> wholeCopies(ownBackups.begin(), ownBackups.end());
    wholeCopies.insert(otherProfiles.begin(), otherProfiles.end());
    for (const std::string& name : wholeCopies) {
        h.fs.put("Pitvault_backups/" + name, kSave1);
    }
    // All of these are written empty. The first has a well-formed name, so only its content shows
    // that it is no copy; the others also differ from the pattern in the name, for example by a
    // number below 2 or one with a leading zero.
    for (const std::string& name : noCopies) {
        h.fs.put("Pitvault_backups/" + name, files::Bytes{});
    }

    ASSERT_TRUE(changeAndSave(0xEE));
    // Ten whole copies and the new one make eleven, so the oldest goes. That is the first in the
    // list, 20251101-120000-2: it comes before -10 as a number, although as text -10 would sort
    // first.
    std::set<std::string> expected(ownBackups.begin() + 1, ownBackups.end());
    expected.insert(otherProfiles.begin(), otherProfiles.end());
    expected.insert(noCopies.begin(), noCopies.end());
    expected.insert("save1-b86493d2-20261216-074009");
    EXPECT_EQ(backupNames(h.fs), expected);

    // A later run removes the next oldest, the number counting as a number.
    h.localNow = LocalDateTime{2027, 1, 2, 3, 4, 5};
    Application laterRun(h.fs, h.prompts, h.timers);
    laterRun.attachView(h.view);
    laterRun.setWallClock([this] { return h.localNow; });
    h.prompts.fileChoices.push_back("/p/save1");
    laterRun.run(app::Command::OpenProfile);
    laterRun.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    // Nine old copies and the one of 2026 were left, so the copy of 2027 is again the eleventh and
    // pushes out -10, now the oldest.
    expected.erase("save1-b86493d2-20251101-120000-10");
    expected.insert("save1-b86493d2-20270102-030405");
    EXPECT_EQ(backupNames(h.fs), expected);
}

// Runs each cause of failure with both answers. A missing backup must not block saving for good,
// but writing without one needs the user's consent, and a No has to leave the disk and the unsaved
// changes as they were.
TEST_F(ProfileBackups, ABackupThatCantBeMadeAsksAndNoWritesNothing) {
    const std::string backup = "Pitvault_backups/save1-b86493d2-20261216-074009";
    struct Case {
        const char* what;
        std::function<void(test::AppHarness&)> arrange;
        std::string reason;
    };
    const Case cases[] = {
        {"no folder", [](auto& h) { h.fs.failCreateDirectory("Pitvault_backups", "Permission denied"); },
         "the folder Pitvault_backups could not be created (Permission denied)"},
        {"disk full",
         [](auto& h) {
             h.fs.failWrite({1, 1000, "No space left on device"});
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
            // The failure is set up only after the profile is open and changed, so that it strikes
            // the save and not the opening.
            c.arrange(fresh);
            fresh.prompts.answers.push_back(answer);

            fresh.app.run(app::Command::SaveProfile);
            EXPECT_EQ(!fresh.view.documentModified, answer == Answer::Yes) << c.what;
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << c.what;
            EXPECT_EQ(fresh.prompts.boxes[0].title, "Attention");
            EXPECT_EQ(fresh.prompts.boxes[0].text,
                      "No backup of /p/save1 could be made: " + c.reason + ".\n\nSave anyway?")
                << c.what;
            // Nothing may remain under the backup name, not even after a write that failed on a
            // full disk: a partial file there could be taken for a copy.
            EXPECT_FALSE(fresh.fs.has(backup)) << c.what;
            if (answer == Answer::No) {
                EXPECT_EQ(fresh.fs.contents("/p/save1"), kSave1) << c.what;
                EXPECT_TRUE(fresh.view.documentModified) << c.what;
                EXPECT_EQ(fresh.view.statusText, "Not saved: /p/save1 is unchanged") << c.what;
            } else {
                // The first record begins at byte 1196 of the file, so its offset 100 is byte
                // 1296.
                EXPECT_EQ(fresh.fs.contents("/p/save1")[1196 + 100], 0xEE) << c.what;
                EXPECT_FALSE(fresh.view.documentModified) << c.what;
            }
        }
    }
}

// Nothing can be compared with what Pitvault read, nor kept: there is no question to answer.
TEST_F(ProfileBackups, AProfileThatCantBeReadIsNotWrittenInto) {
    h.fs.put("/p/save1", kSave1);
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, 100, 0xEE);
    // Set after the opening, which needs a readable file. The save then fails when it reads the
    // file again, and the one box shown reports that instead of offering to save anyway.
    h.fs.failRead("/p/save1", "Input/output error");

    h.app.run(app::Command::SaveProfile);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text,
              "Could not save to /p/save1: Input/output error.\nThe file was not changed. Your changes are still in "
              "memory.");
    EXPECT_EQ(h.fs.contents("/p/save1"), kSave1);
    EXPECT_TRUE(h.view.documentModified);
}

// Bytes that Pitvault wrote itself are normally not copied again. Here the first save went through
// without a backup, so that rule must not apply, and the next save has to copy what the first one
// wrote.
TEST_F(ProfileBackups, AFileSavedWithoutItsBackupIsCopiedAtTheNextSave) {
    // Without a local time the copy can't be named, so the backup fails and the queued Yes lets
    // the save go on.
    h.localNow.reset();
    h.prompts.answers.push_back(Answer::Yes);
    ASSERT_TRUE(changeAndSave(0xEE));
    const files::Bytes savedWithoutBackup = h.fs.contents("/p/save1");

    h.localNow = LocalDateTime{2026, 12, 16, 7, 41, 0};
    ASSERT_TRUE(changeAndSave(0xDD));
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074100"), savedWithoutBackup);
}

// The question concerns the file chosen as the target, not the profile that is open. After a No
// the target keeps its bytes and the changes still count as unsaved.
TEST_F(ProfileBackups, SaveAsOntoAProfileWithoutItsBackupWritesNothingOnNo) {
    h.fs.put("/q/save2", kSave2);
    h.fs.failCreateDirectory("Pitvault_backups", "Read-only file system");
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.prompts.fileChoices.push_back("/q/save2");
    h.prompts.answers.push_back(Answer::No);
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_EQ(h.fs.contents("/q/save2"), kSave2);
    EXPECT_TRUE(h.view.documentModified);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text,
              "No backup of /q/save2 could be made: the folder Pitvault_backups could not be created (Read-only file "
              "system).\n\nSave anyway?");
}

TEST_F(ProfileBackups, RestoringTheOldestOfTenBackupsStillCopiesItsBytesBeforeTheNextSave) {
    // Ten whole copies from an earlier run, each of other bytes; the oldest comes last in the list.
    static_cast<void>(h.fs.createDirectory("Pitvault_backups"));
    std::vector<files::Bytes> earlier;
    for (int day = 11; day <= 20; ++day) {
        files::Bytes bytes = kSave1;
        // Gives each copy a byte of its own, from 0xAB for day 11 to 0xB4 for day 20, so that a
        // comparison shows exactly which one was restored.
        bytes[40000] = static_cast<std::uint8_t>(0xA0 + day);
        h.fs.put("Pitvault_backups/save1-b86493d2-202511" + std::to_string(day) + "-080000", bytes);
        earlier.push_back(bytes);
    }
    // The list offered runs from the newest to the oldest, so index 9 is the tenth entry, day 11,
    // which is earlier[0].
    h.prompts.backupChoices.push_back(9);
    h.app.run(app::Command::RestoreBackup);
    ASSERT_EQ(h.fs.contents("/p/save1"), earlier[0]);
    // The copy made before the restore pushed the restored backup itself out of the ten.
    EXPECT_EQ(h.fs.contents("Pitvault_backups/save1-b86493d2-20261216-074009"), kSave1);
    EXPECT_FALSE(h.fs.has("Pitvault_backups/save1-b86493d2-20251111-080000"));

    h.localNow = LocalDateTime{2026, 12, 16, 7, 41, 0};
    // The restored bytes now exist only in /p/save1, because their backup has been removed.
    // Pitvault put them there itself, yet skipping the copy as for its own saves would lose them
    // with this write.
    ASSERT_TRUE(changeAndSave(0xEE));
    const std::string copied = "Pitvault_backups/save1-b86493d2-20261216-074100";
    ASSERT_TRUE(h.fs.has(copied));
    EXPECT_EQ(h.fs.contents(copied), earlier[0]);
}

// A clock that was once wrong can leave names far in the future. If these counted among the ten,
// they would hold places that newer real copies need, so they are shown but left out of the count.
// The limit is one day by the calendar: from 28 February 2027 at noon it reaches 1 March at noon.
TEST(ProfileBackupsOfAFolder, ABackupNamedMoreThanADayAheadIsListedButNeitherCountsNorIsRemoved) {
    struct Case {
        const char* what;
        LocalDateTime now;
        std::string stamp;
        bool ahead;
    };
    const Case cases[] = {
        {"a day ahead", {2026, 12, 16, 7, 40, 9}, "20261217-074009", false},
        {"a day and a second", {2026, 12, 16, 7, 40, 9}, "20261217-074010", true},
        {"into the next year", {2026, 12, 31, 23, 0, 0}, "20270101-230000", false},
        {"past it", {2026, 12, 31, 23, 0, 0}, "20270101-230001", true},
        {"out of February", {2027, 2, 28, 12, 0, 0}, "20270301-120000", false},
        {"years ahead", {2027, 2, 28, 12, 0, 0}, "20990101-000000", true},
    };
    const std::string folder = "Pitvault_backups/save1-b86493d2-";
    for (const Case& c : cases) {
        test::FakeFileSystem disk;
        disk.put("/p/save1", kSave1);
        static_cast<void>(disk.createDirectory("Pitvault_backups"));
        // Ten old copies fill the quota, so the number of them that go tells whether the stamped
        // one was counted.
        for (int day = 10; day < 20; ++day) {
            disk.put(folder + "202001" + std::to_string(day) + "-080000", kSave2);
        }
        disk.put(folder + c.stamp, kSave2);
        const WallClock clock = [&c] { return std::optional(c.now); };
        app::ProfileBackups backups(disk, clock, kNoPause);

        ASSERT_EQ(test::failureText(backups.backUpBeforeWrite("/p/save1", disk.readUpTo("/p/save1", 54967))),
                  std::nullopt)
            << c.what;
        EXPECT_TRUE(disk.has(folder + c.stamp)) << c.what;
        EXPECT_FALSE(disk.has(folder + "20200110-080000")) << c.what;
        // With the new copy there are twelve when the stamped one counts, and the two oldest go,
        // leaving ten. When it is ahead only eleven count, so day 11 stays and the list has ten
        // plus the stamped one.
        EXPECT_EQ(disk.has(folder + "20200111-080000"), c.ahead) << c.what;
        const std::vector<ProfileBackup> listed = backups.backupsOf("/p/save1");
        EXPECT_EQ(listed.size(), c.ahead ? 11u : 10u) << c.what;
        ASSERT_FALSE(listed.empty()) << c.what;
        // The list is ordered by the stamp in the name, so even a copy that is not counted comes
        // first when its time is the latest.
        EXPECT_EQ(listed.front().name, "save1-b86493d2-" + c.stamp) << c.what;
    }
}

TEST(ProfileBackupsOfAFolder, OnlyTheNewestWholeBackupsAreRead) {
    test::FakeFileSystem disk;
    disk.put("/p/save1", kSave1);
    static_cast<void>(disk.createDirectory("Pitvault_backups"));
    // Pads the second to two digits, so name(7) ends in 080007; the stamp has a fixed width.
    const auto name = [](int second) {
        return "save1-b86493d2-20200101-0800" + std::string(second < 10 ? "0" : "") + std::to_string(second);
    };
    for (int second = 0; second < 30; ++second) {
        disk.put("Pitvault_backups/" + name(second), kSave2);
    }
    // Newer than all of them, two files that restore nothing.
    disk.put("Pitvault_backups/save1-b86493d2-20200102-080000", files::Bytes(100, 1));
    disk.put("Pitvault_backups/save1-b86493d2-20200102-080000-2", files::Bytes{});
    const WallClock clock = [] { return std::optional(LocalDateTime{2026, 12, 16, 7, 40, 9}); };
    app::ProfileBackups backups(disk, clock, kNoPause);

    const int before = disk.readCalls();
    EXPECT_TRUE(backups.hasBackups("/p/save1"));
    // The search goes from the newest name and stops at the first whole copy: the two files that
    // restore nothing and then name(29) make three reads.
    EXPECT_EQ(disk.readCalls() - before, 3);
    const std::vector<ProfileBackup> listed = backups.backupsOf("/p/save1");
    // Twelve more reads are the same two files and the ten newest whole copies. The twenty older
    // ones are not opened, so a large folder does not slow the list down.
    EXPECT_EQ(disk.readCalls() - before, 3 + 12);
    std::vector<std::string> names;
    for (const ProfileBackup& backup : listed) {
        names.push_back(backup.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{name(29), name(28), name(27), name(26), name(25), name(24), name(23),
                                               name(22), name(21), name(20)}));

    // A new copy leaves the nine newest beside it, and the files that restore nothing.
    ASSERT_EQ(test::failureText(backups.backUpBeforeWrite("/p/save1", disk.readUpTo("/p/save1", 54967))), std::nullopt);
    std::set<std::string> expected{"save1-b86493d2-20261216-074009", "save1-b86493d2-20200102-080000",
                                   "save1-b86493d2-20200102-080000-2"};
    // The new copy and seconds 21 to 29 are the ten that stay. The 21 older copies go in one step,
    // while the two newer files that are no copies take no place and are not removed.
    for (int second = 21; second < 30; ++second) {
        expected.insert(name(second));
    }
    EXPECT_EQ(backupNames(disk), expected);
}

#ifndef _WIN32

// The copies on the real disk, in a folder of the test's own.
class ProfileBackupsOnDisk : public ::testing::Test {
protected:
    // The process number and the test's name keep tests running at the same time out of each
    // other's folder. The backups folder is not made here, because creating it is part of what is
    // tested.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("pitvault-backups-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    std::string backupPath(const std::string& name) const { return (m_dir / "backups" / name).string(); }
    files::Bytes contents(const std::string& file) const { return m_disk.readUpTo(file, 1 << 20).value(); }
    void put(const std::string& file, const files::Bytes& bytes) {
        // A failed assertion in a helper ends only the helper, so a test goes on after a put that
        // did not work.
        ASSERT_TRUE(files::saveWholeFile(m_disk, file, bytes).ok());
    }
    std::set<std::string> backupNames() const {
        std::set<std::string> found;
        // Iterating over a folder that does not exist throws, so call this only after a backup has
        // created it. Links are listed by their own names, whatever they lead to.
        for (const auto& entry : fs::directory_iterator(m_dir / "backups")) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    // One run's backup of the profile at `profile` before a write into it.
    std::optional<std::string> backUpInANewRun(const std::string& profile) {
        // A new object for each call remembers no earlier copies, so the same bytes are copied
        // again. The result is nullopt on success and the reason otherwise.
        app::ProfileBackups run(m_disk, m_clock, kNoPause, (m_dir / "backups").string());
        return test::failureText(run.backUpBeforeWrite(profile, m_disk.readUpTo(profile, 54967)));
    }

    fs::path m_dir;
    files::LocalFileSystem m_disk;
    // The time stands still, so all runs in a test want the same name and later copies need a
    // number.
    WallClock m_clock = [] { return std::optional<LocalDateTime>(LocalDateTime{2026, 12, 16, 7, 40, 9}); };
};

#ifndef _WIN32
// The game goes on writing through the file it opened, after Pitvault stopped waiting for it: a rename keeps that
// very file, so the rest of its save lands in what is kept.
TEST_F(ProfileBackupsOnDisk, AGameSaveFinishedAfterTheWaitLandsInTheKeptFile) {
    const std::string swappedOut = path("save1.0123abcd.pitvault-tmp");
    put(path("save1"), kSave1);
    // Plays the game's part: this descriptor stays open while the backups deal with the file, and
    // it refers to the file itself and not to its name.
    const int game = ::open(swappedOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(game, 0);
    const std::size_t half = kSave2.size() / 2;
    ASSERT_EQ(::pwrite(game, kSave2.data(), half, 0), static_cast<ssize_t>(half));
    app::ProfileBackups backups(m_disk, m_clock, kNoPause, (m_dir / "backups").string());

    const std::optional<std::string> told =
        backups.settleSwappedOut(path("save1"), swappedOut, kSave1, [](const auto&) { return Result<void>(); });
    // Writes the second half at its own offset through the old descriptor. Had the file been
    // copied and deleted, these bytes would go to a file without a name and the kept one would
    // stay half.
    ASSERT_EQ(::pwrite(game, kSave2.data() + half, kSave2.size() - half, static_cast<off_t>(half)),
              static_cast<ssize_t>(kSave2.size() - half));
    ::close(game);

    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(fs::exists(swappedOut));
    ASSERT_EQ(backupNames().size(), 1u);
    const std::string kept = *backupNames().begin();
    EXPECT_TRUE(kept.ends_with("-20261216-074009.unfinished")) << kept;
    EXPECT_NE(told->find(backupPath(kept)), std::string::npos) << *told;
    EXPECT_EQ(contents(backupPath(kept)), kSave2);
}
#endif

TEST_F(ProfileBackupsOnDisk, ANameSomethingHoldsIsNeitherFollowedNorReplaced) {
    put(path("save1"), kSave1);
    ASSERT_EQ(backUpInANewRun(path("save1")), std::nullopt);
    ASSERT_EQ(backupNames().size(), 1u);
    // The first run is made only to learn the name, which the next run will want again because the
    // clock stands still.
    const std::string first = *backupNames().begin();

    // Under the next run's first two names: a link to a file of someone else's, and a file.
    const files::Bytes theirs(10, 0x42);
    fs::remove(backupPath(first));
    put(path("theirs"), theirs);
    // Writing through this link would overwrite a file that is not Pitvault's, so a name held by a
    // link has to count as taken, just as one held by a plain file. The copy therefore lands on
    // the third name, -3.
    fs::create_symlink(path("theirs"), backupPath(first));
    put(backupPath(first + "-2"), theirs);

    ASSERT_EQ(backUpInANewRun(path("save1")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(backupPath(first)));
    EXPECT_EQ(contents(path("theirs")), theirs);
    EXPECT_EQ(contents(backupPath(first + "-2")), theirs);
    EXPECT_EQ(contents(backupPath(first + "-3")), kSave1);
}

// A link to the profile would read as a perfect copy of it, but would change along with the
// profile at the next write and so keep nothing. Links must therefore be passed over when backups
// are listed or searched.
TEST_F(ProfileBackupsOnDisk, ALinkUnderABackupNameIsNoBackup) {
    put(path("save1"), kSave1);
    ASSERT_EQ(backUpInANewRun(path("save1")), std::nullopt);
    const std::string made = *backupNames().begin();
    fs::remove(backupPath(made));
    // Under backup names: a link to the profile itself, one to a folder and one to nothing.
    fs::create_symlink(path("save1"), backupPath(made));
    fs::create_directories(m_dir / "folder");
    fs::create_symlink(m_dir / "folder", backupPath(made + "-2"));
    fs::create_symlink(path("nowhere"), backupPath(made + "-3"));

    app::ProfileBackups run(m_disk, m_clock, kNoPause, (m_dir / "backups").string());
    EXPECT_FALSE(run.hasBackups(path("save1")));
    EXPECT_TRUE(run.backupsOf(path("save1")).empty());
    // So the copy before a restore finds nothing holding the profile's bytes, and is made.
    const Result<std::optional<std::string>> kept =
        run.backUpBeforeRestore(path("save1"), m_disk.readUpTo(path("save1"), 54967));
    ASSERT_TRUE(kept.ok()) << kept.error();
    // The plain name, -2 and -3 are held by links, so the copy takes the next free number. The
    // name returned is the one under which the bytes were kept.
    EXPECT_EQ(*kept, made + "-4");
    const std::vector<ProfileBackup> listed = run.backupsOf(path("save1"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, made + "-4");
    // symlink_status looks at the entry itself; a check that follows links would also accept a
    // link to a regular file.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(backupPath(made + "-4"))));
    EXPECT_EQ(contents(backupPath(made + "-4")), kSave1);
}

TEST_F(ProfileBackupsOnDisk, ACopyHasTheProfilesPermissionBits) {
    for (const std::uint32_t mode : {0600U, 0640U}) {
        // Starting without the folder leaves exactly one copy in it, so the first name found is
        // the one made with this mode.
        fs::remove_all(m_dir / "backups");
        put(path("save1"), kSave1);
        ASSERT_EQ(::chmod(path("save1").c_str(), mode), 0);
        ASSERT_EQ(backUpInANewRun(path("save1")), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat(backupPath(*backupNames().begin()).c_str(), &info), 0);
        // The mask drops the bits for the file type and leaves the permission bits to compare.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(ProfileBackupsOnDisk, SomethingElseUnderTheFoldersNameIsToldApart) {
    put(path("save1"), kSave1);
    put(path("notes"), files::Bytes{1, 2, 3});
    const std::string folder = (m_dir / "backups").string();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string why;
    };
    const Case cases[] = {
        {"a link to nothing", [&] { fs::create_symlink(path("nowhere"), folder); },
         ": a link of that name leads nowhere"},
        {"a link to a file", [&] { fs::create_symlink(path("notes"), folder); }, ": a file of that name is in the way"},
        {"a file", [&] { fs::copy_file(path("notes"), folder); }, ": a file of that name is in the way"},
    };
    for (const Case& c : cases) {
        // Removes a link itself and not the file it leads to, so notes survives from case to case.
        // In the first round there is nothing to remove, which is no error.
        fs::remove(folder);
        c.arrange();
        EXPECT_EQ(backUpInANewRun(path("save1")), "the folder " + folder + " could not be created" + c.why) << c.what;
        // Creating the folder through the dangling link would make something at its target, so the
        // target must still be missing afterwards.
        EXPECT_FALSE(fs::exists(path("nowhere"))) << c.what;
        EXPECT_EQ(contents(path("notes")), (files::Bytes{1, 2, 3})) << c.what;
    }
}

TEST_F(ProfileBackupsOnDisk, AProfileWithALongNameIsCopiedUnderItsNameCut) {
    // 249 bytes: "a" and 124 two-byte characters.
    std::string name = "a";
    for (int i = 0; i < 124; ++i) {
        name += "\xC3\xA9";
    }
    put(path(name), kSave1);

    ASSERT_EQ(backUpInANewRun(path(name)), std::nullopt);
    ASSERT_EQ(backupNames().size(), 1u);
    const std::string backup = *backupNames().begin();
    // The name's first 219 bytes, as its 220th byte is the second of a character, then
    // "-{8 digits}-{stamp}", with room left for a "-{number}" up to 255 bytes.
    EXPECT_EQ(backup.size(), 244u);
    // The part kept is the "a" and 109 whole characters, 1 + 218 = 219 bytes, so no character is
    // split. The digest and the stamp with their dashes add 25, which gives the 244 above.
    EXPECT_TRUE(backup.starts_with(name.substr(0, 219) + "-")) << backup;
    EXPECT_TRUE(backup.ends_with("-20261216-074009")) << backup;
    EXPECT_EQ(contents(backupPath(backup)), kSave1);
}

#endif

}  // namespace
}  // namespace pitvault::app
