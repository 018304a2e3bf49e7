/*
 * Drives the application through its open, reload, save and save-as commands against a fake file
 * system, prompts, view and timers, and checks what ends up on disk, in the lists and in the
 * message boxes. A test queues answers and file choices first and then runs a command, which takes
 * them from the queues; what was asked stays in lists to inspect. Expected files are built from
 * one sample profile plus the bytes a save should change, and are mostly compared whole. The last
 * tests put another program's save between two of Pitvault's own.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::ProfileBuilder;

// The application knows this hash as SKYLINE. The one below has no name, so its row shows the four
// bytes in the order they are stored, as 0xAB0102CD.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};
// Counted from the start of a record, so in My Cars slot 1 it is file byte 1196 + 100 = 1296. It
// is clear of the ID, flag and garage kind bytes that an import also sets, so the two effects
// don't overlap.
constexpr std::size_t kChangedByte = 100;

// Slot indexes count from 0, while slot IDs and messages count from 1. The sample holds the three
// ways a row can look: a named car, an empty slot, and a car whose hash has no name.
files::Bytes sampleProfile() {
    return ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "", {})
        .myCarsSlot(2, "03MC", kUnknown)
        .careerSlot(0, "01CR", kSkyline)
        .build();
}

// Writes the characters alone, with no terminator and no padding, so the bytes after them stay as
// they were; a test that needs a longer field cleared fills it with zeros itself. There must be
// room for the whole text at the target.
void putText(std::uint8_t* at, std::string_view text) {
    std::copy(text.begin(), text.end(), at);
}

// Where a profile keeps what these tests look at: My Cars slot 1 from 1196, the first Career and My Cars slot IDs
// at 44415 and 50639, and the 7-byte file name field at 53797.

// What the profile must hold after a save of sampleProfile() as it was opened.
files::Bytes savedSample() {
    files::Bytes expected = sampleProfile();
    // A save fills in both ID fields even if no slot was changed. The name field at 53797 is left
    // alone here, since Save doesn't touch it and Save As does.
    putText(&expected[50639], "01MC");
    putText(&expected[44415], "01CR");
    return expected;
}

// As above, with My Cars slot 1 changed by an import, which also writes the slot's place into the record: the
// second slot ID at 1200, the slot flag at 1204, the garage kind at 1208.
files::Bytes savedSample(std::uint8_t changedValue) {
    files::Bytes expected = savedSample();
    // The record starts at 1196, so the changed byte is at 1296 and the writes below are at the
    // record's offsets 4, 8 and 12. The second slot ID has its letters before its digits: MC01 in
    // the slot whose first ID is 01MC.
    expected[1196 + kChangedByte] = changedValue;
    putText(&expected[1200], "MC01");
    expected[1204] = 1;
    expected[1208] = 2;
    return expected;
}

class ProfileCommands : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so nothing carries over from one to the next.
    // Tests that loop over cases make a harness of their own in each round for the same reason: a
    // check such as "exactly one box" holds only from a fresh start.
    test::AppHarness h;
};

TEST_F(ProfileCommands, OpenAcceptsOnlyWholeProfiles) {
    const std::pair<std::size_t, std::string> cases[] = {
        {54965, "54965 bytes"},
        {54967, "more than 54966 bytes"},
        {100 * 54966, "more than 54966 bytes"},
        {0, "0 bytes"},
    };
    // A file that is too short is reported with its exact size, one that is too long just as more
    // than 54966 bytes, the same for one extra byte as for a hundred profiles. In each case
    // nothing is opened: there is no name and no row, and the lists are not filled even once.
    for (const auto& [size, holds] : cases) {
        test::AppHarness fresh;
        files::Bytes bytes = sampleProfile();
        bytes.resize(size);
        fresh.fs.put("/p/bad", bytes);
        fresh.openProfileFrom("/p/bad");
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << size;
        EXPECT_EQ(fresh.prompts.boxes[0].title, "Error");
        EXPECT_EQ(fresh.prompts.boxes[0].text, "Invalid profile file, please select another file\n\n/p/bad holds " +
                                                   holds + "; an NFSU2 profile holds exactly 54966.");
        EXPECT_EQ(fresh.view.documentName, std::nullopt);
        EXPECT_TRUE(fresh.view.rows[Garage::MyCars].empty());
        EXPECT_EQ(fresh.view.rowFills, 0);
    }
}

TEST_F(ProfileCommands, OpenNamesEverySlotAndEnablesTheProfileControls) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");

    ASSERT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_EQ(h.prompts.chooserRequests[0].title, "Open your NFSU2 save file");
    EXPECT_TRUE(h.prompts.chooserRequests[0].fileTypes.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_EQ(h.view.statusText, "File: /p/save1");
    EXPECT_FALSE(h.view.documentModified);

    const std::vector<std::string>& myCars = h.view.rows[Garage::MyCars];
    ASSERT_EQ(myCars.size(), 20u);
    EXPECT_EQ(myCars[0], "SKYLINE");
    EXPECT_EQ(myCars[1], "(empty)");
    EXPECT_EQ(myCars[2], "0xAB0102CD");
    ASSERT_EQ(h.view.rows[Garage::Career].size(), 5u);
    EXPECT_EQ(h.view.rows[Garage::Career][0], "SKYLINE");

    for (ToolButton button : kProfileToolButtons) {
        EXPECT_TRUE(h.view.toolButtonEnabled[button]);
    }
    // Each garage's buttons follow the selection rules for its first slot, a car in both: the imports and what the
    // car allows, no move up, and the first Career car neither moves nor goes.
    const std::set<std::pair<Garage, SlotButton>> off{{Garage::MyCars, SlotButton::MoveSlotUp},
                                                      {Garage::Career, SlotButton::ClearSlot},
                                                      {Garage::Career, SlotButton::MoveSlotUp},
                                                      {Garage::Career, SlotButton::MoveSlotDown}};
    for (Garage garage : {Garage::MyCars, Garage::Career}) {
        EXPECT_TRUE(h.view.listEnabled[garage]);
        for (SlotButton button : kSlotButtons) {
            // A button that is not in the set of exceptions must be enabled. The extra parentheses
            // are needed because the comma inside the braces would otherwise split the macro's
            // arguments.
            EXPECT_EQ((h.view.slotButtonEnabled[{garage, button}]), !off.contains({garage, button}));
        }
    }
    // The slot commands name a car as its row does: Export slot offers the unknown car under its hash text.
    h.app.activeTab(Garage::MyCars);
    h.choose(Garage::MyCars, 2);
    EXPECT_EQ(h.exportSuggestedName(), myCars[2] + ".u2cc");
}

TEST_F(ProfileCommands, RefusedOpenKeepsTheOpenProfileAndItsChanges) {
    h.fs.put("/p/save1", sampleProfile());
    h.fs.put("/p/short", files::Bytes(10));
    h.fs.failRead("/p/locked", "Permission denied");
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    // Shows whether a refused open touched the lists: filling them again with the same rows would
    // leave the text equal but raise this count.
    const int fills = h.view.rowFills;

    for (const char* refused : {"/p/short", "/p/locked"}) {
        // The unsaved change brings up the question before each open. No gives the change up for
        // the sake of another profile, but neither of these files can be opened, so the change has
        // to survive.
        h.prompts.answers.push_back(Answer::No);
        h.openProfileFrom(refused);
        EXPECT_EQ(h.view.documentName, "save1");
        EXPECT_TRUE(h.view.documentModified);
        EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], 0xEE);
        EXPECT_EQ(h.view.rowFills, fills);
    }
    EXPECT_EQ(h.prompts.boxes.back().text,
              "Could not read /p/locked: Permission denied.\n\n/p/save1 is still open, unchanged.");

    // The checks above look at the view and one record. This save shows that the path and the rest
    // of the bytes in memory still belong to save1 too.
    h.app.run(app::Command::SaveProfile);

    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
}

TEST_F(ProfileCommands, UnsavedChangesQuestionBeforeOpening) {
    h.fs.put("/p/save1", sampleProfile());
    h.fs.put("/p/save2", ProfileBuilder().myCarsSlot(0, "01MC", kUnknown).build());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);

    h.prompts.answers.push_back(Answer::Cancel);
    h.openProfileFrom("/p/save2");
    EXPECT_EQ(h.prompts.boxes.back().title, "Confirm changes");
    EXPECT_EQ(h.prompts.boxes.back().text, "You have unsaved changes, do you want to save?");
    // Still the one request from the first open: Cancel ended the command before a chooser came
    // up.
    EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_TRUE(h.view.documentModified);
    // The path that openProfileFrom queued was not used. Left in the queue, it would answer the
    // next chooser, which has to be cancelled here.
    h.prompts.fileChoices.clear();

    // Yes saves before the chooser, even when the chooser is then cancelled.
    h.prompts.answers.push_back(Answer::Yes);
    h.app.run(app::Command::OpenProfile);
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.view.documentName, "save1");

    h.changeMyCarsRecord(0, kChangedByte, 0xDD);
    h.prompts.answers.push_back(Answer::No);
    h.openProfileFrom("/p/save2");
    EXPECT_EQ(h.view.documentName, "save2");
    EXPECT_EQ(h.view.statusText, "File: /p/save2");
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.view.rows[Garage::MyCars][0], "0xAB0102CD");
    // No dropped the 0xDD change, so save1 still holds the 0xEE written by the save before it.
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
}

TEST_F(ProfileCommands, FailedSaveInTheQuestionStopsTheOpen) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    // Makes the save that Yes asks for fail. Going on to open another profile would then lose the
    // change, so the command has to stop before the chooser; the request count below stays at the
    // one from the first open.
    h.fs.failOpen("/p/save1", "Read-only file system");

    h.prompts.answers.push_back(Answer::Yes);
    h.openProfileFrom("/p/other");
    EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], 0xEE);
}

TEST_F(ProfileCommands, SaveWritesTheSlotAreaAndIdFieldsOnly) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    // The comparison covers the whole file, so a stray write anywhere fails it. Next to the
    // sample, the expected bytes differ in the ID fields at 44415 and 50639 and, inside the slot's
    // record, at 1200 to 1203, 1204, 1208 and 1296.
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST_F(ProfileCommands, SaveFailuresKeepTheChangesAndSaySoPlainly) {
    using Fault = test::FakeFileSystem::WriteFault;
    // What the message says depends on how far the save got. If the file can't be opened, it is
    // unchanged; once writing has begun, a failed write or sync can leave old and new bytes mixed,
    // so the text warns of damage. The document stays modified in all of these cases, so the save
    // can be tried again.
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        std::string text;
    };
    const Case cases[] = {
        {"locked", [](auto& fs) { fs.failOpen("/p/save1", "Permission denied"); },
         "Could not save to /p/save1: Permission denied.\nThe file was not changed. Your changes are still in memory."},
        {"full disk at the first write",
         [](auto& fs) {
             // The 49447 bytes in the message are the stretch from the start of the slot area at
             // 1196 to the end of the My Cars ID field: 50639 + 4 - 1196.
             fs.failWrite(Fault{1, 4096, ""});
         },
         "Could not save to /p/save1: only 4096 of 49447 bytes could be written.\nThe file on disk may now be "
         "damaged. Your changes are still in memory: use Save or Save As to try again."},
        {"write failing part-way",
         [](auto& fs) {
             fs.failWrite(Fault{1, 100, "Input/output error"});
         },
         "Could not save to /p/save1: Input/output error.\nThe file on disk may now be damaged. Your changes are "
         "still in memory: use Save or Save As to try again."},
        {"sync", [](auto& fs) { fs.failStep("sync", "Input/output error"); },
         "Could not save to /p/save1: Input/output error.\nThe file on disk may now be damaged. Your changes are "
         "still in memory: use Save or Save As to try again."},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        // The run's backup is made by a first save, so the faults meet the profile's own write.
        fresh.app.run(app::Command::SaveProfile);
        ASSERT_FALSE(fresh.view.documentModified);
        fresh.changeMyCarsRecord(0, kChangedByte, 0xEE);
        c.arrange(fresh.fs);
        fresh.app.run(app::Command::SaveProfile);
        EXPECT_TRUE(fresh.view.documentModified) << c.what;
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u) << c.what;
        EXPECT_EQ(fresh.prompts.boxes[0].title, "Error");
        EXPECT_EQ(fresh.prompts.boxes[0].text, c.text) << c.what;
    }
}

TEST_F(ProfileCommands, AReadOnlyFileIsNeverSavedInto) {
    // Save into the open profile, and Save As over another profile.
    for (const std::string target : {"/p/save1", "/p/save2"}) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.fs.put("/p/save2", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        fresh.changeMyCarsRecord(0, kChangedByte, 0xEE);
        fresh.fs.setReadOnly(target);
        // With the list emptied here, a box found below comes from the save itself.
        fresh.prompts.boxes.clear();
        if (target == "/p/save1") {
            fresh.app.run(app::Command::SaveProfile);
            EXPECT_TRUE(fresh.view.documentModified);
        } else {
            fresh.prompts.fileChoices.push_back(target);
            fresh.app.run(app::Command::SaveProfileAs);
        }
        // Both files were put with the sample's bytes, so one comparison serves for Save and for
        // Save As.
        EXPECT_EQ(fresh.fs.contents(target), sampleProfile()) << target;
        ASSERT_FALSE(fresh.prompts.boxes.empty()) << target;
        EXPECT_EQ(fresh.prompts.boxes.back().text,
                  target +
                      " is read-only. The file was not changed. Your changes are still in memory: use Save As to "
                      "save them to another file.");
        EXPECT_TRUE(fresh.view.documentModified);
    }
}

TEST_F(ProfileCommands, SaveAsWritesACopyAndLeavesTheOpenProfileOpen) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.prompts.fileChoices.push_back("/q/copy1234");
    h.app.run(app::Command::SaveProfileAs);

    const FileChooserRequest& request = h.prompts.chooserRequests.back();
    EXPECT_EQ(request.title, "Save NFSU2 profile as...");
    ASSERT_EQ(request.fileTypes.size(), 1u);
    EXPECT_EQ(request.fileTypes[0].label, "NFSU2 profile");
    EXPECT_EQ(request.fileTypes[0].pattern, "*.*");
    EXPECT_EQ(request.startFolder, "");
    EXPECT_EQ(request.defaultExtension, "");

    files::Bytes expected = savedSample(0xEE);
    // The name copy1234 has 8 characters and the field keeps 7 of them. These fill it completely,
    // so there is nothing to clear behind them, unlike with the shorter names in other tests.
    putText(&expected[53797], "copy123");
    EXPECT_EQ(h.fs.contents("/q/copy1234"), expected);
    EXPECT_EQ(h.fs.contents("/p/save1"), sampleProfile());
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_EQ(h.view.statusText, "File saved to: /q/copy1234");
    // The profile the game loads still lacks the changes: they stay unsaved, undoable and asked about at exit.
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.undoWhat, "import into My Cars slot 1");
    h.prompts.answers.push_back(app::Answer::Cancel);
    EXPECT_FALSE(h.app.mayClose());
    // The queued Cancel has been used up, so the exit question really was asked; the false from
    // mayClose alone wouldn't show that.
    EXPECT_TRUE(h.prompts.answers.empty()) << "closing asked nothing";

    // A later Save goes to the profile that was opened.
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
}

TEST_F(ProfileCommands, SaveAsOntoTheOpenProfileIsASavePlusItsName) {
    h.fs.put("/p/sv", sampleProfile());
    h.openProfileFrom("/p/sv");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.prompts.fileChoices.push_back("/p/sv");
    h.app.run(app::Command::SaveProfileAs);

    files::Bytes expected = savedSample(0xEE);
    // A name of fewer than 7 characters is padded with zeros, so sv is followed by five of them
    // and nothing of an earlier name shows behind it. Apart from this field, the result is the
    // same as after a plain Save.
    std::fill_n(&expected[53797], 7, 0);
    putText(&expected[53797], "sv");
    EXPECT_EQ(h.fs.contents("/p/sv"), expected);
}

TEST_F(ProfileCommands, SaveAsRefusesWithoutWriting) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);

    h.app.run(app::Command::SaveProfileAs);  // chooser cancelled
    EXPECT_TRUE(h.prompts.boxes.empty());

    // The name is sav and an é, which UTF-8 stores as the two bytes C3 A9. At 5 bytes it would fit
    // the field, but it isn't ASCII. After the error the chooser comes up again, and with no
    // further choice queued it counts as cancelled, which ends the command.
    h.prompts.fileChoices.push_back("/q/sav\xC3\xA9");
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_FALSE(h.fs.has("/q/sav\xC3\xA9"));
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].title, "Error");
    EXPECT_NE(h.prompts.boxes[0].text.find("7 characters"), std::string::npos);

    h.fs.put("/p/save1", sampleProfile());
    // The target is a new file, so failing to open it is reported as the folder not taking one.
    // There was no earlier file to harm, which is why the text says that no copy was made instead
    // of warning of damage.
    h.fs.failOpen("/q/copy", "Permission denied");
    h.prompts.fileChoices.push_back("/q/copy");
    h.app.run(app::Command::SaveProfileAs);
    EXPECT_EQ(h.prompts.boxes.back().text,
              "Could not save to /q/copy: the folder /q can't take a new file (Permission denied).\nNo copy was made. "
              "Your changes are still in memory.");
    EXPECT_TRUE(h.view.documentModified);
}

// The name field keeps 7 bytes: every one of them must be a whole ASCII character, the last one too.
TEST_F(ProfileCommands, SaveAsChecksEveryCharacterTheNameFieldKeeps) {
    // A null field means that the name must be refused; otherwise it is the 7 bytes expected at
    // 53797. In abcdef followed by é, the seventh byte is just the first half of the é, so the
    // name is refused. In abcdefg followed by é, the é takes bytes 8 and 9, outside the field, and
    // the name is accepted.
    const struct {
        std::string name;
        const char* field;
    } cases[] = {
        {"abcdef\xC3\xA9", nullptr},    {"\xC3\xA9tape", nullptr}, {"abcdefg", "abcdefg"},
        {"abcdefg\xC3\xA9", "abcdefg"}, {"a", "a\0\0\0\0\0\0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        fresh.prompts.fileChoices.push_back("/q/" + c.name);

        fresh.app.run(app::Command::SaveProfileAs);

        if (c.field == nullptr) {
            EXPECT_FALSE(fresh.fs.has("/q/" + c.name));
            ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
            EXPECT_EQ(fresh.prompts.boxes[0].text,
                      "The name \"" + c.name +
                          "\" can't be used: the profile keeps the first 7 characters of its file name, and these "
                          "must be plain ASCII characters.");
        } else {
            EXPECT_TRUE(fresh.prompts.boxes.empty());
            files::Bytes expected = savedSample();
            // Copied by count because the text can hold zeros: read as a C string, the one for "a"
            // would end after a single character and its six bytes of padding would go unchecked.
            std::copy_n(c.field, 7, &expected[53797]);
            EXPECT_EQ(fresh.fs.contents("/q/" + c.name), expected);
        }
    }
}

TEST_F(ProfileCommands, ARefusedNameOpensTheChooserAgainOnIt) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    // The first name is refused and the second one answers the chooser that comes up again.
    // Together with the request made by the open, that gives three, so index 2 below is the
    // repeated chooser.
    h.prompts.fileChoices.assign({"/q/\xC3\xA9tape", "/q/etape"});

    h.app.run(app::Command::SaveProfileAs);

    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].title, "Error");
    ASSERT_EQ(h.prompts.chooserRequests.size(), 3u);
    EXPECT_EQ(h.prompts.chooserRequests[2].title, "Save NFSU2 profile as...");
    EXPECT_EQ(h.prompts.chooserRequests[2].startFolder, "/q");
    EXPECT_EQ(h.prompts.chooserRequests[2].suggestedName, "\xC3\xA9tape");
    EXPECT_FALSE(h.fs.has("/q/\xC3\xA9tape"));
    EXPECT_TRUE(h.fs.has("/q/etape"));
}

TEST_F(ProfileCommands, SaveAsIntoTheGameFolderItselfAsksToSaveInAFolderOfTheProfilesName) {
    const std::string game = "/g/NFS Underground 2";
    const struct {
        const char* what;
        // No value stands for a question closed without a choice. Nothing is queued for it then,
        // and the outcome must be the same as for Cancel.
        std::optional<SaveThereAnswer> answer;
        // A file of the profile's name lies in the game folder already.
        bool fileInTheWay;
        // The path that must hold the finished copy. No value means that the command must leave
        // all files as they were.
        std::optional<std::string> written;
        const char* told;
        // A profile of that name is in its folder already, and the answer to replacing it.
        std::optional<bool> replaceProfileThere = std::nullopt;
    } cases[] = {
        {"Save there", SaveThereAnswer::SaveThere, false, game + "/copy/copy", nullptr},
        {"Save as chosen", SaveThereAnswer::AsChosen, false, game + "/copy", nullptr},
        {"Cancel", SaveThereAnswer::Cancel, false, std::nullopt, nullptr},
        {"closed", std::nullopt, false, std::nullopt, nullptr},
        {"a file in the way", SaveThereAnswer::SaveThere, true, std::nullopt,
         "A file named copy is in the way in /g/NFS Underground 2, so the profile's folder can't be made there. "
         "Nothing was saved."},
        {"a profile there, replaced", SaveThereAnswer::SaveThere, false, game + "/copy/copy",
         "NFS Underground 2/copy/copy is there already. Replace it? What it holds now is kept as a backup.", true},
        {"a profile there, kept", SaveThereAnswer::SaveThere, false, std::nullopt,
         "NFS Underground 2/copy/copy is there already. Replace it? What it holds now is kept as a backup.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        ASSERT_TRUE(fresh.fs.createDirectory("/g"));
        ASSERT_TRUE(fresh.fs.createDirectory(game));
        if (c.fileInTheWay) {
            fresh.fs.put(game + "/copy", files::Bytes(3, 1));
        }
        if (c.replaceProfileThere) {
            ASSERT_TRUE(fresh.fs.createDirectory(game + "/copy"));
            fresh.fs.put(game + "/copy/copy", files::Bytes(54966, 7));
            // This answers the second question, whether to replace the profile. The question about
            // saving there takes its answers from a queue of its own.
            fresh.prompts.answers.push_back(*c.replaceProfileThere ? Answer::Yes : Answer::No);
        }
        // Taken once the case's own files are in place and before the command runs, so a later
        // difference is the command's doing. It holds the whole file system, so a backup left
        // behind by a save that was called off would show as well.
        const std::map<std::string, files::Bytes> before = fresh.fs.files();
        fresh.prompts.fileChoices.push_back(game + "/copy");
        if (c.answer) {
            fresh.prompts.saveThereAnswers.push_back(*c.answer);
        }

        fresh.app.run(app::Command::SaveProfileAs);

        ASSERT_GE(fresh.prompts.boxes.size(), 1u);
        EXPECT_EQ(fresh.prompts.boxes[0].kind, "save there question");
        EXPECT_EQ(fresh.prompts.boxes[0].text,
                  "The game reads a profile from a folder of its own name. Save it as NFS Underground 2/copy/copy?");
        if (c.told != nullptr) {
            ASSERT_EQ(fresh.prompts.boxes.size(), 2u);
            EXPECT_EQ(fresh.prompts.boxes[1].text, c.told);
        } else {
            EXPECT_EQ(fresh.prompts.boxes.size(), 1u);
        }
        if (c.written) {
            files::Bytes expected = savedSample();
            std::copy_n("copy\0\0\0", 7, &expected[53797]);
            // Here the copy alone is compared, not the whole file system: when a profile is
            // replaced, its old bytes are kept as a backup, so one more file is expected.
            EXPECT_EQ(fresh.fs.contents(*c.written), expected);
            EXPECT_EQ(fresh.view.statusText, "File saved to: " + *c.written);
        } else {
            EXPECT_EQ(fresh.fs.files(), before);
        }
    }
}

TEST_F(ProfileCommands, ReloadReadsTheOpenProfileAgainWithoutAChooser) {
    // With no profile open there is no path to read again. The command must then pass quietly,
    // without a chooser to find one, an error box or a fill of the lists.
    h.app.run(app::Command::ReloadProfile);
    EXPECT_TRUE(h.prompts.chooserRequests.empty());
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.view.rowFills, 0);

    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.prompts.answers.push_back(Answer::No);
    h.app.run(app::Command::ReloadProfile);
    // The count is still the one from the first open. The byte checked next is at 1296 and must
    // have its value from disk again, since No dropped the import.
    EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], sampleProfile()[1196 + 100]);
    EXPECT_FALSE(h.view.documentModified);

    h.fs.failRead("/p/save1", "Input/output error");
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.view.documentName, "save1");
    EXPECT_EQ(h.prompts.boxes.back().text,
              "Could not read /p/save1: Input/output error.\n\n/p/save1 is still open, unchanged.");
}

TEST_F(ProfileCommands, OpeningAgainRereadsTheUserXnames) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    const std::string json = "{\"MYCAR\": \"0xAB0102CD\"}";
    // Put in place after the profile was opened, so the name can appear only if the table is read
    // again. 0xAB0102CD is the hash of the car in the third slot, index 2.
    h.fs.put("Pitvault_userXnames.json", files::Bytes(json.begin(), json.end()));
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.view.rows[Garage::MyCars][2], "MYCAR");

    // A lone brace is not valid JSON. The open stops at the error before a chooser appears, and
    // the names read earlier stay in use, as the last check shows.
    h.fs.put("Pitvault_userXnames.json", files::Bytes{'{'});
    h.openProfileFrom("/p/save1");
    EXPECT_EQ(h.prompts.boxes.back().text, "Pitvault_userXnames.json is corrupted or misconfigured.");
    EXPECT_EQ(h.prompts.chooserRequests.size(), 1u);
    EXPECT_TRUE(h.namesCarIn(Garage::MyCars, 2));
}

TEST_F(ProfileCommands, SaveNeverWritesIntoAFileThatIsNoLongerAProfile) {
    for (std::size_t size : {std::size_t{54965}, std::size_t{54967}, std::size_t{0}}) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        fresh.changeMyCarsRecord(0, kChangedByte, 0xEE);
        // The sizes are one byte short, one byte long and empty. The file was a whole profile when
        // it was opened, so Save has to look at its size again before it writes, and the 0x5A
        // bytes must come through untouched.
        const files::Bytes replaced(size, 0x5A);
        fresh.fs.put("/p/save1", replaced);

        fresh.app.run(app::Command::SaveProfile);

        EXPECT_TRUE(fresh.view.documentModified) << size;
        EXPECT_EQ(fresh.fs.contents("/p/save1"), replaced) << size;
        EXPECT_TRUE(fresh.view.documentModified);
        EXPECT_EQ(fresh.view.statusText, "File: /p/save1");
        ASSERT_EQ(fresh.prompts.boxes.size(), 1u);
        EXPECT_EQ(fresh.prompts.boxes[0].text,
                  "Could not save to /p/save1: its size changed on disk.\nThe profile on disk was changed or damaged "
                  "since it was opened, so nothing was written to it. Your changes are still in memory: use Save As "
                  "to save them to another file.");
    }
}

TEST_F(ProfileCommands, SaveAsOntoTheOpenProfileWritesInPlace) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    // A full disk part-way through the write: the start of the slot area is on disk, the rest and the ID fields are
    // not.
    h.fs.failWrite(test::FakeFileSystem::WriteFault{1, 4096, "No space left on device", "/p/save1"});
    h.prompts.fileChoices.push_back("/p/save1");
    h.app.run(app::Command::SaveProfileAs);

    const files::Bytes& onDisk = h.fs.contents("/p/save1");
    ASSERT_EQ(onDisk.size(), 54966u);
    const files::Bytes original = sampleProfile();
    // The ID fields and the name field lie beyond 32806, so they count as outside and must still
    // hold their old bytes after the write was cut short.
    for (std::size_t i = 0; i < onDisk.size(); ++i) {
        if (i < 1196 || i >= 1196 + 31610) {
            ASSERT_EQ(onDisk[i], original[i]) << "byte " << i << " outside the slot area changed";
        }
    }
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.prompts.boxes.back().text,
              "Could not save to /p/save1: No space left on device.\nThe file on disk may now be damaged. Your "
              "changes are still in memory: use Save or Save As to try again.");

    // Both pieces of advice hold: Save now succeeds.
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    // The name field has its old value here. The retry was a plain Save, which doesn't write the
    // name that the failed Save As would have put there.
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
}

TEST_F(ProfileCommands, SaveAsCopiesFromMemoryWhenTheOpenProfileIsGone) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    files::Bytes expected = savedSample(0xEE);
    putText(&expected[53797], "copy");
    std::fill_n(&expected[53797 + 4], 3, 0);

    for (const bool vanished : {true, false}) {
        if (vanished) {
            // In the first round the profile is gone; in the second a file is back at its path,
            // but with 100 bytes it is no profile. Neither can be the base of a copy, so the bytes
            // outside the slots have to come from memory, and the user is told so.
            ASSERT_TRUE(h.fs.remove("/p/save1").ok());
        } else {
            h.fs.put("/p/save1", files::Bytes(100, 1));
        }
        h.prompts.fileChoices.push_back("/q/copy");
        h.app.run(app::Command::SaveProfileAs);
        EXPECT_EQ(h.fs.contents("/q/copy"), expected) << vanished;
        EXPECT_TRUE(h.view.documentModified);
        ASSERT_FALSE(h.prompts.boxes.empty());
        EXPECT_EQ(h.prompts.boxes.back().kind, "information");
        EXPECT_NE(h.prompts.boxes.back().text.find("the copy was made from the profile as Pitvault last read or "
                                                   "saved it"),
                  std::string::npos);
        // Without this, the second round would find /q/copy already there and could pass on the
        // file left by the first.
        ASSERT_TRUE(h.fs.remove("/q/copy").ok());
        h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    }
}

TEST_F(ProfileCommands, AFailedSaveAsToANewFileLeavesNoFileBehind) {
    // Nothing written, and a write cut short after 1000 bytes.
    for (std::size_t bytesWritten : {std::size_t{0}, std::size_t{1000}}) {
        test::AppHarness fresh;
        fresh.fs.put("/p/save1", sampleProfile());
        fresh.openProfileFrom("/p/save1");
        fresh.changeMyCarsRecord(0, kChangedByte, 0xEE);
        // With 0 bytes written the new file may already exist although it holds nothing, so the
        // clean-up has to cover an empty file as well as a partial one.
        fresh.fs.failWrite(test::FakeFileSystem::WriteFault{1, bytesWritten, "No space left on device"});
        fresh.prompts.fileChoices.push_back("/q/new");
        fresh.app.run(app::Command::SaveProfileAs);
        EXPECT_FALSE(fresh.fs.has("/q/new")) << bytesWritten;
        EXPECT_TRUE(fresh.view.documentModified);
        EXPECT_EQ(fresh.prompts.boxes.back().text,
                  "Could not save to /q/new: No space left on device.\nNo copy was made. Your changes are still in "
                  "memory.");
    }
}

TEST_F(ProfileCommands, SaveAsOverALargerFileLeavesExactlyAProfile) {
    h.fs.put("/p/save1", sampleProfile());
    h.fs.put("/q/big", files::Bytes(60000, 0x77));
    h.openProfileFrom("/p/save1");
    h.prompts.fileChoices.push_back("/q/big");
    h.app.run(app::Command::SaveProfileAs);
    files::Bytes expected = savedSample();
    putText(&expected[53797], "big");
    std::fill_n(&expected[53797 + 3], 4, 0);
    // Equal contents mean equal length too: the last 5034 of the 60000 old bytes must be gone, not
    // just the first 54966 replaced.
    EXPECT_EQ(h.fs.contents("/q/big"), expected);
}

TEST_F(ProfileCommands, AFailureWithoutUnsavedChangesDoesNotClaimAny) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.fs.failOpen("/p/save1", "Permission denied");
    // Save goes to the file even though nothing was changed, and fails there. The sentence about
    // changes still in memory is left out of the message because it would be untrue.
    h.app.run(app::Command::SaveProfile);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.prompts.boxes.back().text, "Could not save to /p/save1: Permission denied.\nThe file was not changed.");
}

TEST_F(ProfileCommands, ARefusedOpenNeverShowsTheRefusedFile) {
    h.fs.put("/p/save1", sampleProfile());
    h.fs.put("/p/bad", files::Bytes(10));
    h.openProfileFrom("/p/save1");
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    // The saved message's timer fires while the error box of the next open is up.
    h.prompts.whileBoxShown = [this] { h.timers.advance(5000); };
    h.openProfileFrom("/p/bad");
    EXPECT_EQ(h.view.statusText, "File: /p/save1");
    EXPECT_EQ(h.view.documentName, "save1");
}

TEST_F(ProfileCommands, WithNothingAskedBetweenThemBothTablesOfAnOpenShareOneLookAtTheWorkingFolder) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    // Both tables read once, from neither file: from then on each goes by a look at the folder.
    h.app.run(app::Command::ReloadProfile);
    // The open and the first reload have looked at the folder already, so the checks go by the
    // difference from this count. One more look must serve both the user names and the preset
    // history.
    int looks = h.fs.workingFolderLooks();
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.fs.workingFolderLooks(), looks + 1);

    // The question about unsaved changes may take any time: the second table looks again after it.
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.prompts.answers.push_back(Answer::No);
    looks = h.fs.workingFolderLooks();
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.fs.workingFolderLooks(), looks + 2);
}

TEST_F(ProfileCommands, ReloadWithoutAProfileOnlyReadsThePresetHistoryAgain) {
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.view.documentName, std::nullopt);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_TRUE(h.prompts.chooserRequests.empty());

    // The reload above found no history file and said nothing, so a missing file is normal. A
    // broken one is reported, even with no profile open.
    h.fs.put("Pitvault_presetHistory.json", files::Bytes{'{'});
    h.app.run(app::Command::ReloadProfile);
    EXPECT_EQ(h.view.documentName, std::nullopt);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].text, "Pitvault_presetHistory.json is corrupted or misconfigured.");
    EXPECT_EQ(h.view.statusText, "");
}

TEST_F(ProfileCommands, OpenReadsTheUserXnamesOnlyWithAProfileOpenAndAfterTheQuestion) {
    const std::string json = "{\"MYCAR\": \"0xAB0102CD\"}";
    h.fs.put("Pitvault_userXnames.json", files::Bytes(json.begin(), json.end()));
    h.fs.put("/p/save1", sampleProfile());
    // No profile open: the table read at start-up (none here) stays.
    h.openProfileFrom("/p/save1");
    EXPECT_FALSE(h.namesCarIn(Garage::MyCars, 2));

    // The question comes first: Cancel leaves the table as it was.
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    h.prompts.answers.push_back(Answer::Cancel);
    h.app.run(app::Command::ReloadProfile);
    EXPECT_FALSE(h.namesCarIn(Garage::MyCars, 2));

    h.prompts.answers.push_back(Answer::No);
    h.app.run(app::Command::ReloadProfile);
    EXPECT_TRUE(h.namesCarIn(Garage::MyCars, 2));
    EXPECT_EQ(h.view.rows[Garage::MyCars][2], "MYCAR");

    // A reload that finds no file empties the table.
    ASSERT_TRUE(h.fs.remove("Pitvault_userXnames.json").ok());
    h.app.run(app::Command::ReloadProfile);
    // A missing file is treated differently from a broken one: here the names are gone and the row
    // shows the hash again, while a file that can't be parsed leaves the earlier names in use.
    EXPECT_FALSE(h.namesCarIn(Garage::MyCars, 2));
    EXPECT_EQ(h.view.rows[Garage::MyCars][2], "0xAB0102CD");
}

TEST_F(ProfileCommands, ASaveCutShortIsNoOtherProgramsChangeAtTheNextSave) {
    h.fs.put("/p/save1", sampleProfile());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, kChangedByte, 0xEE);
    // A full disk part-way through the write: the start of the slot area is on disk, the rest and the ID fields are
    // not.
    h.fs.failWrite(test::FakeFileSystem::WriteFault{1, 4096, "No space left on device", "/p/save1"});
    // The file on disk is now neither what was read at opening nor the complete new save.
    // Comparing it with the bytes last read would make it look like another program's change, so
    // the next Save has to recognise its own unfinished work.
    h.app.run(app::Command::SaveProfile);
    EXPECT_TRUE(h.view.documentModified);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);

    h.app.run(app::Command::SaveProfile);

    ASSERT_FALSE(h.view.documentModified);
    // Still the one box from the failed save: the second Save wrote over the partial file without
    // asking about it.
    EXPECT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.fs.contents("/p/save1"), savedSample(0xEE));
}

// The game saves the profile while Pitvault has it open: a car in My Cars slot 2, where Pitvault's
// garage has none, and a byte of career progress outside the slot area.
files::Bytes gameSaveOver(files::Bytes onDisk) {
    // My Cars slot 2 starts at 1196 + 1072 = 2268, and its hash is 24 bytes further on, at 2292.
    // The bytes are passed by value, so the caller's own stay as they were.
    putText(&onDisk[2268], "02MC");
    std::copy(kSkyline.begin(), kSkyline.end(), &onDisk[2268 + 24]);
    onDisk[100] = 0x99;
    return onDisk;
}

class TheGameSavesBetween : public ProfileCommands {
protected:
    // Open, change, Save, change: the game's save lands between Pitvault's two saves.
    TheGameSavesBetween() {
        // EXPECT is used throughout because the ASSERT macros don't compile in a constructor. At
        // the end the file on disk has 0xDD in slot 1 and the game's car in slot 2, while memory
        // has the unsaved 0xCC and an empty slot 2.
        h.fs.put("/p/save1", sampleProfile());
        h.openProfileFrom("/p/save1");
        h.changeMyCarsRecord(0, kChangedByte, 0xEE);
        h.app.run(app::Command::SaveProfile);
        EXPECT_FALSE(h.view.documentModified);
        h.changeMyCarsRecord(0, kChangedByte, 0xDD);
        h.app.run(app::Command::SaveProfile);
        EXPECT_FALSE(h.view.documentModified);
        EXPECT_TRUE(h.prompts.boxes.empty());
        gameSave = gameSaveOver(h.fs.contents("/p/save1"));
        h.fs.put("/p/save1", gameSave);
        h.changeMyCarsRecord(0, kChangedByte, 0xCC);
    }

    // Call this while the question is the only box so far, since it expects exactly one. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void expectTheQuestion() {
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        EXPECT_EQ(h.prompts.boxes[0].kind, "reload question");
        EXPECT_EQ(h.prompts.boxes[0].title, "File changed on disk");
        EXPECT_EQ(h.prompts.boxes[0].text,
                  "/p/save1 was changed by another program since Pitvault read it.\n\nReload shows the file as it is "
                  "now and drops your changes. Overwrite saves your changes over it, and what it holds now is kept as "
                  "a backup. Cancel changes nothing.");
    }

    // Gives the contents rather than the paths, so tests can look for a version of the profile
    // without knowing how backups are named. The first save of the run made one and the second
    // made none, so a count of 1 in a test means that nothing was added.
    std::vector<files::Bytes> backups() const {
        std::vector<files::Bytes> found;
        for (const auto& [path, bytes] : h.fs.files()) {
            if (path.starts_with("Pitvault_backups/")) {
                found.push_back(bytes);
            }
        }
        return found;
    }

    // The exact bytes on disk when a test begins. Reload and Cancel must leave them in the file,
    // and Overwrite must keep them as a backup.
    files::Bytes gameSave;
};

TEST_F(TheGameSavesBetween, ReloadShowsTheGamesCarAndWritesNothing) {
    h.prompts.changedFileAnswers.push_back(ChangedFileAnswer::Reload);
    h.app.run(app::Command::SaveProfile);
    expectTheQuestion();
    EXPECT_EQ(h.fs.contents("/p/save1"), gameSave);
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], "SKYLINE");
    // 0xDD is the value Pitvault saved last, and the game's save kept it. The 0xCC that was never
    // saved is dropped by the reload.
    EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], 0xDD);
    EXPECT_FALSE(h.view.documentModified);
    EXPECT_EQ(backups().size(), 1u);

    // What was reloaded is what Pitvault read: the next Save asks nothing.
    h.changeMyCarsRecord(0, kChangedByte, 0xBB);
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    EXPECT_EQ(h.prompts.boxes.size(), 1u);
    // This is the first byte of the hash in slot 2. Since the reload the game's car is in memory
    // too, so the save writes it back instead of emptying the slot.
    EXPECT_EQ(h.fs.contents("/p/save1")[2268 + 24], 0x5E);
}

TEST_F(TheGameSavesBetween, OverwriteKeepsTheGamesVersionInABackup) {
    h.prompts.changedFileAnswers.push_back(ChangedFileAnswer::Overwrite);
    h.app.run(app::Command::SaveProfile);
    ASSERT_FALSE(h.view.documentModified);
    expectTheQuestion();
    // Overwrite replaces the slots, not the whole file. The game's car in slot 2 is gone, as
    // memory has none there, but byte 100 lies before the slot area and keeps the game's 0x99.
    files::Bytes expected = savedSample(0xCC);
    expected[100] = 0x99;
    EXPECT_EQ(h.fs.contents("/p/save1"), expected);
    EXPECT_FALSE(h.view.documentModified);
    const std::vector<files::Bytes> made = backups();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(std::find(made.begin(), made.end(), gameSave), made.end());
}

TEST_F(TheGameSavesBetween, ASaveWhileTheQuestionIsUpIsAskedAboutAndKeptToo) {
    files::Bytes secondSave = gameSave;
    secondSave[200] = 0x42;
    // Runs each time the question is shown. The first time it changes the file behind the answer,
    // so the Overwrite would hit bytes that were never asked about, and the question has to come
    // again. The second time it puts the same bytes there, so no third question follows.
    h.prompts.whileChangedFileQuestionShows = [&] { h.fs.replace("/p/save1", secondSave); };
    h.prompts.changedFileAnswers.assign({ChangedFileAnswer::Overwrite, ChangedFileAnswer::Overwrite});
    h.app.run(app::Command::SaveProfile);
    ASSERT_EQ(h.prompts.boxes.size(), 2u);
    EXPECT_TRUE(h.prompts.boxes[1].text.starts_with(
        "/p/save1 was changed by another program again, while Pitvault was about to save.\n\nReload shows"));
    ASSERT_FALSE(h.view.documentModified);
    const std::vector<files::Bytes> made = backups();
    EXPECT_NE(std::find(made.begin(), made.end(), gameSave), made.end());
    EXPECT_NE(std::find(made.begin(), made.end(), secondSave), made.end());
    // Byte 200 lies before the slot area, so it must come from the newest version on disk, not
    // from the one the first question was about. The next check shows that the slots still come
    // from memory.
    EXPECT_EQ(h.fs.contents("/p/save1")[200], 0x42);
    EXPECT_EQ(h.fs.contents("/p/save1")[1196 + kChangedByte], 0xCC);
}

TEST_F(TheGameSavesBetween, CancelWritesNothing) {
    h.prompts.changedFileAnswers.push_back(ChangedFileAnswer::Cancel);
    h.app.run(app::Command::SaveProfile);
    EXPECT_TRUE(h.view.documentModified);
    expectTheQuestion();
    EXPECT_EQ(h.fs.contents("/p/save1"), gameSave);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.dragged(Garage::MyCars, 0).record[kChangedByte], 0xCC);
    // The backup counted here is the one from the first save: a Save that ends at the question
    // adds none.
    EXPECT_EQ(backups().size(), 1u);
}

TEST_F(TheGameSavesBetween, SaveAsOntoTheProfileAndTheExitQuestionAskToo) {
    h.prompts.fileChoices.push_back("/p/save1");
    // No answer is queued for the question about the changed file, and the outcome is that of
    // Cancel: the file stays as it is and the changes remain unsaved.
    h.app.run(app::Command::SaveProfileAs);
    expectTheQuestion();

    h.prompts.answers.push_back(Answer::Yes);
    // Yes asks for a save, which meets the changed file and is called off. Closing now would lose
    // the changes, so the answer has to be false. The three boxes are the question from Save As,
    // the exit question and the file question again.
    EXPECT_FALSE(h.app.mayClose());
    ASSERT_EQ(h.prompts.boxes.size(), 3u);
    EXPECT_EQ(h.prompts.boxes[1].title, "Confirm exit");
    EXPECT_EQ(h.prompts.boxes[2].title, "File changed on disk");
    EXPECT_EQ(h.fs.contents("/p/save1"), gameSave);
    EXPECT_TRUE(h.view.documentModified);

    // Answered with Overwrite, Save As onto the profile writes the game's bytes with Pitvault's slots.
    h.prompts.fileChoices.push_back("/p/save1");
    h.prompts.changedFileAnswers.push_back(ChangedFileAnswer::Overwrite);
    h.app.run(app::Command::SaveProfileAs);
    files::Bytes expected = savedSample(0xCC);
    expected[100] = 0x99;
    // Unlike a plain Save with Overwrite, this one also sets the name: save1 has 5 characters, so
    // two zeros follow it.
    std::fill_n(&expected[53797], 7, 0);
    putText(&expected[53797], "save1");
    EXPECT_EQ(h.fs.contents("/p/save1"), expected);
}

}  // namespace
}  // namespace pitvault::app
