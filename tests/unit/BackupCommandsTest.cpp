/*
 * Runs the restore command through a harness whose files, clock, prompts and timers the tests
 * script, then checks the bytes on disk, the rows offered, the status line and what the editor
 * shows. Two profiles carry most tests: one lies at /p/save1, the other is its backup of 21:04:05,
 * so a successful restore shows as one replacing the other. Answers and row choices are queued
 * before the command runs, because the run takes them as its prompts come up. The clock stands
 * still unless a test moves it, which makes the names of new copies predictable.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
// Unlike the hash above, which rows show as SKYLINE, this one has no name in the tables. Rows fall
// back on its hash text, 0x11223344, with the bytes in stored order.
const xname::HashBytes kSupra{0x11, 0x22, 0x33, 0x44};
// The backups of /p/save1, whose folder digest is b86493d2.
const std::string kPrefix = "Pitvault_backups/save1-b86493d2-";

// Returns the builder and not the finished bytes, so that kOlder can change further slots on the
// same start. Slot indexes count from 0 here and from 1 in the rows: myCarsSlot(4, ...) comes out
// as My Cars 5.
ProfileBuilder baseBuilder() {
    return ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).careerSlot(0, "01CR", kSkyline);
}

const files::Bytes kBase = baseBuilder().build();
// My Cars slots 2 and 5 hold other cars, and Career slot 1 is empty.
const files::Bytes kOlder =
    baseBuilder().myCarsSlot(1, "02MC", kSupra).myCarsSlot(4, "05MC", kSkyline).careerSlot(0, "", {}).build();

// Takes the bytes by value, so kBase and kOlder stay as they are. The offset must lie inside the
// bytes, since nothing is appended, and a value equal to the byte already there would leave a test
// no difference to find.
files::Bytes withByte(files::Bytes bytes, std::size_t offset, std::uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

std::vector<std::string> rowTexts(const std::vector<BackupRow>& rows) {
    std::vector<std::string> texts;
    for (const BackupRow& row : rows) {
        texts.push_back(row.time + " | " + row.differences);
    }
    return texts;
}

// GoogleTest builds a new fixture for each test, so no file or queued answer carries over. The
// tests here that loop over cases build their own harness in every round and leave h alone.
class BackupCommands : public ::testing::Test {
protected:
    BackupCommands() {
        // Later than the backup below, so a copy made now is named 20261216-220000 and is listed
        // above the one of 21:04:05.
        h.localNow = LocalDateTime{2026, 12, 16, 22, 0, 0};
        // Wide enough for the whole status message after a restore.
        h.view.width = 1000;
        h.fs.put("/p/save1", kBase);
        static_cast<void>(h.fs.createDirectory("Pitvault_backups"));
        h.fs.put(kPrefix + "20261216-210405", kOlder);
    }

    test::AppHarness h;
};

// Rows are ordered by time and then by the number after it, compared as a number: 10 comes before
// 2, and the name without a number comes last of its second.
TEST_F(BackupCommands, ListsTheWholeBackupsNewestFirstWithTheSlotsEachWouldChange) {
    // In Career slot 3 only the part inventory after the 1072-byte record differs; outside the
    // slot area nothing is a slot of a garage.
    h.fs.put(kPrefix + "20261216-210405-2", kBase);
    // Career slots start at 22636 and take 2034 bytes each, a 1072-byte record and a 962-byte part
    // inventory. The offset is 22636 + 4068 + 1072 + 5 = 27781, byte 5 of the inventory at slot
    // index 2, shown as Career 3.
    h.fs.put(kPrefix + "20261216-210405-10", withByte(kBase, 22636 + 2 * 2034 + 1072 + 5, 0xEE));
    h.fs.put(kPrefix + "20251101-080000", withByte(kBase, 53797, 'x'));
    // No whole backup of this profile: cut, too long, of another profile, of another folder's save1.
    h.fs.put(kPrefix + "20261217-000000", files::Bytes(kOlder.begin(), kOlder.end() - 1));
    // A whole profile has 54966 bytes, so the copy above is one byte short and this one is one
    // byte too long. Both are dated later than the valid backups and would head the list if they
    // were let in.
    h.fs.put(kPrefix + "20261218-000000", withByte(files::Bytes(54967, 0), 0, 0));
    // The first name has the right digest but another file name, the second the right file name
    // but another digest: neither part is enough alone.
    h.fs.put("Pitvault_backups/save10-b86493d2-20261219-000000", kOlder);
    h.fs.put("Pitvault_backups/save1-96ce73b1-20261219-000000", kOlder);
    h.openProfileFrom("/p/save1");
    EXPECT_TRUE(h.app.restoreBackupAvailable());

    h.app.run(Command::RestoreBackup);
    ASSERT_EQ(h.prompts.backupListings.size(), 1u);
    // A slot that no car was put in holds the builder's filler bytes, whose hash no table names.
    EXPECT_EQ(rowTexts(h.prompts.backupListings[0]),
              (std::vector<std::string>{
                  "2026-12-16 21:04:05 (10) | Career 3: 0xDBE2E9F0, another part inventory",
                  "2026-12-16 21:04:05 (2) | same garages",
                  "2026-12-16 21:04:05 | My Cars 2: 0xAFB6BDC4 \xE2\x86\x92 0x11223344 \xC2\xB7 My Cars 5: 0x9FA6ADB4 "
                  "\xE2\x86\x92 SKYLINE \xC2\xB7 Career 1: SKYLINE \xE2\x86\x92 (empty)",
                  "2025-11-01 08:00:00 | same garages",
              }));

    // The slots are told against the file as it is now, another program's save included ...
    h.fs.put("/p/save1", kOlder);
    // Row 2 holds kOlder, which now equals the file. Row 1 holds kBase, so its differences are
    // those row 2 had in the first listing, with the sides swapped.
    h.app.run(Command::RestoreBackup);
    EXPECT_EQ(rowTexts(h.prompts.backupListings[1])[2], "2026-12-16 21:04:05 | same garages");
    EXPECT_EQ(rowTexts(h.prompts.backupListings[1])[1],
              "2026-12-16 21:04:05 (2) | My Cars 2: 0x11223344 \xE2\x86\x92 0xAFB6BDC4 \xC2\xB7 My Cars 5: SKYLINE "
              "\xE2\x86\x92 0x9FA6ADB4 \xC2\xB7 Career 1: (empty) \xE2\x86\x92 SKYLINE");
    // ... or, once that is no profile, against the profile as it was read.
    h.fs.put("/p/save1", files::Bytes(100, 7));
    const std::map<std::string, files::Bytes> filesBefore = h.fs.files();
    const test::EditorShown shownBefore = h.editorShown();
    h.app.run(Command::RestoreBackup);
    EXPECT_EQ(rowTexts(h.prompts.backupListings[2]), rowTexts(h.prompts.backupListings[0]));

    // Cancel leaves everything.
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.fs.files(), filesBefore);
    EXPECT_EQ(h.editorShown(), shownBefore);
}

// The restores run one after another on the same harness, each working on the files the one before
// left. A queued choice is a row number in the listing shown at that moment, newest first, so each
// new copy shifts the older rows down.
TEST_F(BackupCommands, RestoreWritesTheBackupOverTheProfileAndKeepsWhatItReplaced) {
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.prompts.answers.push_back(Answer::No);
    h.prompts.backupChoices.push_back(0);

    h.app.run(Command::RestoreBackup);
    EXPECT_EQ(h.fs.contents("/p/save1"), kOlder);
    EXPECT_EQ(h.fs.contents(kPrefix + "20261216-220000"), kBase);
    // Reopened: the backup's garages, nothing to save and nothing to undo.
    EXPECT_EQ(test::hashOf(h.dragged(Garage::MyCars, 1).record), kSupra);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_FALSE(h.view.undoWhat.has_value());
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], "0x11223344");
    EXPECT_EQ(h.view.rows[Garage::Career][0], "(empty)");
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text, "You have unsaved changes, do you want to save?");
    const std::string restored =
        "Restored save1-b86493d2-20261216-210405; what it replaced is kept as save1-b86493d2-20261216-220000";
    EXPECT_EQ(h.view.statusText, restored);
    // The message stands for 5000 units of the timer: it is still there after 4999 and gone with
    // one more.
    h.timers.advance(4999);
    EXPECT_EQ(h.view.statusText, restored);
    h.timers.advance(1);
    EXPECT_NE(h.view.statusText, restored);

    // A save copies nothing that a restore wrote, and asks nothing: the file holds what Pitvault restored ...
    h.localNow = LocalDateTime{2026, 12, 16, 22, 5, 0};
    h.changeMyCarsRecord(0, 100, 0xDD);
    h.app.run(Command::SaveProfile);
    EXPECT_EQ(h.prompts.boxes.size(), 1u);
    const files::Bytes saved = h.fs.contents("/p/save1");
    // My Cars records begin at 1196, so this is byte 100 of the first one.
    EXPECT_EQ(saved[1196 + 100], 0xDD);
    EXPECT_EQ(h.fs.listFiles("Pitvault_backups")->size(), 2u);

    // ... but a restore copies what a save wrote, so that it can be restored in turn.
    h.localNow = LocalDateTime{2026, 12, 16, 22, 10, 0};
    h.prompts.backupChoices.push_back(0);
    h.app.run(Command::RestoreBackup);
    EXPECT_EQ(h.prompts.backupListings[1][0].time, "2026-12-16 22:00:00");
    EXPECT_EQ(h.fs.contents("/p/save1"), kBase);
    EXPECT_EQ(h.fs.contents(kPrefix + "20261216-221000"), saved);
    EXPECT_EQ(h.view.statusText,
              "Restored save1-b86493d2-20261216-220000; what it replaced is kept as save1-b86493d2-20261216-221000");

    // Bytes that a backup holds already get no second copy.
    h.localNow = LocalDateTime{2026, 12, 16, 22, 15, 0};
    // By now the list has 22:10:00, 22:00:00 and 21:04:05, so row 2 is the oldest. The file holds
    // kBase again, which the copy of 22:00:00 already has: the folder stays at three files and the
    // status line names that copy.
    h.prompts.backupChoices.push_back(2);
    h.app.run(Command::RestoreBackup);
    EXPECT_EQ(h.prompts.backupListings[2][2].time, "2026-12-16 21:04:05");
    EXPECT_EQ(h.fs.contents("/p/save1"), kOlder);
    EXPECT_EQ(h.fs.listFiles("Pitvault_backups")->size(), 3u);
    EXPECT_EQ(h.view.statusText,
              "Restored save1-b86493d2-20261216-210405; what it replaced is kept as save1-b86493d2-20261216-220000");
    EXPECT_TRUE(h.app.restoreBackupAvailable());
}

// Each case alters the same starting profile and expects the single row the list then shows. The
// altered side is the backup, so the car before the arrow is the profile's and the one after it
// the backup's. Slots with different hashes name both cars; slots with equal hashes but other
// bytes name one car and say what differs.
TEST(BackupRows, EachSlotThatDiffersNamesItsCarNowAndInTheBackup) {
    const xname::HashBytes rx7{0x00, 0xDC, 0x00, 0x00};
    const xname::HashBytes rx8{0x01, 0xDC, 0x00, 0x00};
    const xname::HashBytes userCar{0x00, 0x00, 0x00, 0x01};
    // My Cars: RX7, SKYLINE, then an empty slot; Career: SKYLINE.
    const auto profile = [&] {
        return ProfileBuilder()
            .myCarsSlot(0, "01MC", rx7)
            .myCarsSlot(1, "02MC", kSkyline)
            .myCarsSlot(2, "", {})
            .careerSlot(0, "01CR", kSkyline);
    };
    struct Case {
        const char* what;
        files::Bytes backup;
        std::string row;
    };
    // The offsets select a slot: 1196 + 100 is byte 100 of My Cars 1, 22636 + 1072 + 5 is byte 5
    // of the inventory behind the Career 1 record, and 1196 + 2 * 1072 + 100 = 3440 is byte 100 of
    // My Cars 3, which stays empty though its bytes differ.
    const Case cases[] = {
        {"a slot emptied", profile().myCarsSlot(0, "", {}).build(), "My Cars 1: RX7 \xE2\x86\x92 (empty)"},
        {"a slot filled", profile().myCarsSlot(2, "03MC", rx8).build(), "My Cars 3: (empty) \xE2\x86\x92 RX8"},
        {"another car", profile().careerSlot(0, "01CR", rx8).build(), "Career 1: SKYLINE \xE2\x86\x92 RX8"},
        {"a car only the hash text names", profile().myCarsSlot(1, "02MC", kSupra).build(),
         "My Cars 2: SKYLINE \xE2\x86\x92 0x11223344"},
        {"a car the user named", profile().myCarsSlot(1, "02MC", userCar).build(),
         "My Cars 2: SKYLINE \xE2\x86\x92 MYCAR"},
        {"another build of the same car", withByte(profile().build(), 1196 + 100, 0xEE),
         "My Cars 1: RX7, another build"},
        {"only the part inventory of a Career slot", withByte(profile().build(), 22636 + 1072 + 5, 0xEE),
         "Career 1: SKYLINE, another part inventory"},
        {"an empty slot's other bytes", withByte(profile().build(), 1196 + 2 * 1072 + 100, 0xEE),
         "My Cars 3: (empty), other bytes"},
        {"both garages", profile().myCarsSlot(0, "", {}).myCarsSlot(1, "02MC", rx7).careerSlot(0, "01CR", rx8).build(),
         "My Cars 1: RX7 \xE2\x86\x92 (empty) \xC2\xB7 My Cars 2: SKYLINE \xE2\x86\x92 RX7 \xC2\xB7 Career 1: "
         "SKYLINE \xE2\x86\x92 RX8"},
        {"nothing in a slot", withByte(profile().build(), 53797, 'x'), "same garages"},
    };
    for (const Case& c : cases) {
        test::AppHarness h;
        const std::string userXnames = R"({"MYCAR": "0x00000001"})";
        // Put in place before startUp, so that the name is known when the rows are made. It maps
        // MYCAR to 0x00000001, the bytes of userCar in stored order.
        h.fs.put("Pitvault_userXnames.json", files::Bytes(userXnames.begin(), userXnames.end()));
        ASSERT_TRUE(h.app.startUp());
        h.fs.put("/p/save1", profile().build());
        static_cast<void>(h.fs.createDirectory("Pitvault_backups"));
        h.fs.put(kPrefix + "20261216-210405", c.backup);
        h.openProfileFrom("/p/save1");

        h.app.run(Command::RestoreBackup);
        ASSERT_EQ(h.prompts.backupListings.size(), 1u) << c.what;
        EXPECT_EQ(rowTexts(h.prompts.backupListings[0]), std::vector<std::string>{"2026-12-16 21:04:05 | " + c.row})
            << c.what;
    }
}

// Each change is made from whileBackupListShown, after the rows are built and before the chosen
// backup is restored. The restore therefore has to look at the files again and can't rely on what
// the list was made from.
TEST_F(BackupCommands, TheStatusLineNamesTheBackupThatHoldsWhatTheRestoreReplaced) {
    struct Case {
        const char* what;
        std::function<void(test::AppHarness&)> whileListShown;
        std::string status;
        // A file that never became a whole profile, kept beside the backups and told of.
        std::string keptUnfinished = {};
    };
    const std::string restored = "Restored save1-b86493d2-20261216-210405";
    // In the third case the copies of 18:00 and 19:00 hold the replaced bytes and the one of 20:00
    // differs in one byte, so 19:00 is named although 20:00 is newer. With the profile file gone
    // nothing is replaced, and the status line ends after the restored name.
    const Case cases[] = {
        {"copied now", [](auto&) {}, restored + "; what it replaced is kept as save1-b86493d2-20261216-220000"},
        {"where names can't be swapped", [](auto& t) { t.fs.failExchanges(); },
         restored + "; what it replaced is kept as save1-b86493d2-20261216-220000"},
        // The newest of the backups that hold it, whatever their order in the folder.
        {"held by backups already",
         [](auto& t) {
             t.fs.put(kPrefix + "20261216-180000", kBase);
             t.fs.put(kPrefix + "20261216-190000", kBase);
             t.fs.put(kPrefix + "20261216-200000", withByte(kBase, 40000, 1));
         },
         restored + "; what it replaced is kept as save1-b86493d2-20261216-190000"},
        {"the profile file gone", [](auto& t) { static_cast<void>(t.fs.remove("/p/save1")); }, restored},
        {"no profile in the file", [](auto& t) { t.fs.put("/p/save1", files::Bytes(100, 7)); }, restored,
         "Pitvault_backups/save1-b86493d2-20261216-220000.unfinished"},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.localNow = LocalDateTime{2026, 12, 16, 22, 0, 0};
        fresh.fs.put("/p/save1", kBase);
        static_cast<void>(fresh.fs.createDirectory("Pitvault_backups"));
        fresh.fs.put(kPrefix + "20261216-210405", kOlder);
        fresh.openProfileFrom("/p/save1");
        fresh.prompts.backupChoices.push_back(0);
        fresh.view.width = 1000;
        fresh.prompts.whileBackupListShown = [&] { c.whileListShown(fresh); };

        fresh.app.run(Command::RestoreBackup);
        EXPECT_EQ(fresh.fs.contents("/p/save1"), kOlder) << c.what;
        EXPECT_EQ(fresh.view.statusText, c.status) << c.what;
        // Only the last case expects a box: 100 bytes are no whole profile and can't serve as a
        // backup, so they are kept under another ending and the user is told where.
        if (c.keptUnfinished.empty()) {
            EXPECT_TRUE(fresh.prompts.boxes.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(fresh.fs.contents(c.keptUnfinished), files::Bytes(100, 7)) << c.what;
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << c.what;
        EXPECT_NE(fresh.prompts.boxes[0].text.find("it is kept as " + c.keptUnfinished + "."), std::string::npos)
            << fresh.prompts.boxes[0].text;
    }
}

// Each round lets the game replace the file right before one later step of the file system, so the
// save lands at every point of the restore in turn. Whenever it lands, the copy named in the
// status line must hold exactly the bytes the restore wrote over.
TEST_F(BackupCommands, WhenTheGameSavesDuringTheRestoreTheStatusLineNamesTheBackupOfItsSave) {
    const files::Bytes gameSave = withByte(kBase, 40000, 0x5A);
    int copiedTwice = 0;
    for (int step = 1;; ++step) {
        ASSERT_LE(step, 300) << "the restore never stops stepping";
        SCOPED_TRACE("the game saves right before step " + std::to_string(step));
        test::AppHarness fresh;
        fresh.localNow = LocalDateTime{2026, 12, 16, 22, 0, 0};
        fresh.fs.put("/p/save1", kBase);
        static_cast<void>(fresh.fs.createDirectory("Pitvault_backups"));
        fresh.fs.put(kPrefix + "20261216-210405", kOlder);
        fresh.openProfileFrom("/p/save1");
        fresh.prompts.backupChoices.push_back(0);
        fresh.view.width = 1000;
        fresh.fs.beforeStep(step, [&] { fresh.fs.replace("/p/save1", gameSave); });

        fresh.app.run(Command::RestoreBackup);
        // The restore ended before reaching this step, so all of its steps have been tried.
        if (!fresh.fs.stepActionRan()) {
            break;
        }
        // A save that lands after the restore wrote is the profile now, and the restore replaced what was before.
        const files::Bytes replaced = fresh.fs.contents("/p/save1") == gameSave ? kBase : gameSave;
        const std::string prefix = "Restored save1-b86493d2-20261216-210405; what it replaced is kept as ";
        // ASSERT and not EXPECT, because the substr below needs a text at least as long as the
        // prefix.
        ASSERT_TRUE(fresh.view.statusText.starts_with(prefix)) << fresh.view.statusText;
        EXPECT_EQ(fresh.fs.contents("Pitvault_backups/" + fresh.view.statusText.substr(prefix.size())), replaced);
        // The clock stands still, so a second copy within one restore finds the name
        // 20261216-220000 taken and gets -2. Counting these rounds shows that the loop did reach
        // that case.
        copiedTwice += fresh.fs.has(kPrefix + "20261216-220000-2") ? 1 : 0;
    }
    // Among the steps, those where the file was copied before the game saved and again after.
    EXPECT_GT(copiedTwice, 0);
}

// The question comes before the list: Cancel ends the command with no list shown, No goes on
// without the edit, and Yes saves it and then goes on.
TEST_F(BackupCommands, UnsavedChangesAreAskedAboutFirst) {
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        test::AppHarness fresh;
        fresh.localNow = LocalDateTime{2026, 12, 16, 22, 0, 0};
        fresh.fs.put("/p/save1", kBase);
        static_cast<void>(fresh.fs.createDirectory("Pitvault_backups"));
        fresh.fs.put(kPrefix + "20261216-210405", kOlder);
        fresh.openProfileFrom("/p/save1");
        fresh.changeMyCarsRecord(0, 100, 0xEE);
        const test::EditorShown before = fresh.editorShown();
        const std::map<std::string, files::Bytes> filesBefore = fresh.fs.files();
        fresh.prompts.answers.push_back(answer);
        // Yes saves first, and that save's backup of the file is the newest row.
        fresh.prompts.backupChoices.push_back(answer == Answer::Yes ? 1 : 0);

        fresh.app.run(Command::RestoreBackup);
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
        EXPECT_EQ(fresh.prompts.boxes[0].title, "Confirm changes");
        if (answer == Answer::Cancel) {
            EXPECT_TRUE(fresh.prompts.backupListings.empty());
            EXPECT_EQ(fresh.editorShown(), before);
            EXPECT_EQ(fresh.dragged(Garage::MyCars, 0).record[100], 0xEE);
            EXPECT_EQ(fresh.fs.files(), filesBefore);
            continue;
        }
        EXPECT_EQ(fresh.fs.contents("/p/save1"), kOlder) << static_cast<int>(answer);
        // Yes saved the changes first, and the restore then kept the saved file.
        EXPECT_EQ(fresh.fs.contents(kPrefix + "20261216-220000"), kBase);
        // With Yes, the save's copy of kBase took the plain name, so the restore's copy of the
        // saved file, made in the same second, got -2.
        if (answer == Answer::Yes) {
            EXPECT_EQ(fresh.fs.contents(kPrefix + "20261216-220000-2")[1196 + 100], 0xEE);
        } else {
            EXPECT_FALSE(fresh.fs.has(kPrefix + "20261216-220000-2"));
        }
    }
}

// The edit must survive a failure even though the question was answered No: giving up the changes
// takes effect only once the restore has succeeded, so the editor, the record and the undo step
// stay as they were.
TEST_F(BackupCommands, AFailedRestoreLeavesTheProfileOnDiskAndInMemory) {
    const std::string backup = kPrefix + "20261216-210405";
    struct Case {
        const char* what;
        std::function<void(test::AppHarness&)> whileListShown;
        std::string message;
    };
    // The first three cases spoil the backup, the fourth takes away the clock that names copies,
    // and the last two stop the write to the profile. Ten bytes too few and one too many both fail
    // the check for 54966 bytes.
    const Case cases[] = {
        {"backup unreadable", [&](auto& t) { t.fs.failRead(backup, "Permission denied"); },
         "Could not read " + backup + ": Permission denied. Nothing was restored."},
        {"backup cut", [&](auto& t) { t.fs.put(backup, files::Bytes(kOlder.begin(), kOlder.end() - 10)); },
         backup + " is no longer a whole profile of 54966 bytes. Nothing was restored."},
        {"backup grown", [&](auto& t) { t.fs.put(backup, files::Bytes(54967, 1)); },
         backup + " is no longer a whole profile of 54966 bytes. Nothing was restored."},
        {"no backup of the profile", [](auto& t) { t.localNow.reset(); },
         "No backup of /p/save1 could be made: the system does not tell the local time to name the copy by. "
         "Nothing was restored."},
        {"disk full",
         [](auto& t) {
             t.fs.failWrite({1, 1000, "No space left on device", "/p/save1"});
         },
         "Could not write /p/save1: No space left on device.\nThe file was not changed."},
        {"read-only profile", [](auto& t) { t.fs.setReadOnly("/p/save1"); },
         "/p/save1 is read-only. The file was not changed."},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.localNow = LocalDateTime{2026, 12, 16, 22, 0, 0};
        fresh.fs.put("/p/save1", kBase);
        static_cast<void>(fresh.fs.createDirectory("Pitvault_backups"));
        fresh.fs.put(backup, kOlder);
        fresh.openProfileFrom("/p/save1");
        fresh.changeMyCarsRecord(0, 100, 0xEE);
        const test::EditorShown before = fresh.editorShown();
        fresh.prompts.answers.push_back(Answer::No);
        fresh.prompts.backupChoices.push_back(0);
        fresh.prompts.whileBackupListShown = [&] { c.whileListShown(fresh); };

        fresh.app.run(Command::RestoreBackup);
        EXPECT_EQ(fresh.fs.contents("/p/save1"), kBase) << c.what;
        EXPECT_EQ(fresh.editorShown(), before) << c.what;
        EXPECT_EQ(fresh.dragged(Garage::MyCars, 0).record[100], 0xEE) << c.what;
        EXPECT_TRUE(fresh.view.undoWhat.has_value()) << c.what;
        // The first box is the question about unsaved changes, the second the error.
        ASSERT_EQ(fresh.prompts.boxes.size(), 2u) << c.what;
        EXPECT_EQ(fresh.prompts.boxes[1].title, "Error") << c.what;
        EXPECT_EQ(fresh.prompts.boxes[1].text, c.message) << c.what;
        EXPECT_EQ(fresh.view.statusText.find("Restored"), std::string::npos) << c.what;
    }
}

TEST_F(BackupCommands, RestoreIsOnlyForAnOpenProfileWithAWholeBackup) {
    h.app.run(Command::RestoreBackup);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_FALSE(h.app.restoreBackupAvailable());

    // Another profile, whose only backup is cut.
    h.fs.put("/p/save2", kBase);
    h.fs.put("Pitvault_backups/save2-b86493d2-20261216-210405", files::Bytes(54965, 0));
    h.openProfileFrom("/p/save2");
    EXPECT_FALSE(h.app.restoreBackupAvailable());
    h.app.run(Command::RestoreBackup);
    EXPECT_TRUE(h.prompts.backupListings.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.view.statusText, "No backup of save2 yet: one is made before every save");

    // A save keeps the bytes it writes over.
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.app.run(Command::SaveProfile);
    // The copy the save made is a whole profile, unlike the cut file, which is what makes the
    // command available.
    EXPECT_TRUE(h.app.restoreBackupAvailable());

    h.openProfileFrom("/p/save1");
    EXPECT_TRUE(h.app.restoreBackupAvailable());
    h.fs.put("/p/other", kBase);
    // This file shares its folder, and so the digest, with save1 and save2, whose backups must not
    // count for it.
    h.openProfileFrom("/p/other");
    EXPECT_FALSE(h.app.restoreBackupAvailable());

    // The folder is looked at when asked: another window's backup counts with no command run here,
    // and so does its removal.
    h.fs.put("Pitvault_backups/other-b86493d2-20261216-210405", kBase);
    EXPECT_TRUE(h.app.restoreBackupAvailable());
    ASSERT_TRUE(h.fs.remove("Pitvault_backups/other-b86493d2-20261216-210405"));
    EXPECT_FALSE(h.app.restoreBackupAvailable());
}

}  // namespace
}  // namespace pitvault::app
