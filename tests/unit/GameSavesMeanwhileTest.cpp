// The game saves the open profile at any moment, also while Pitvault writes over it. Each command that
// writes over the profile is run again and again with the game's save landing right before the n-th
// step of the disk, in place, as a new file moved over the name, or in place in two halves with a pause between,
// until a run ends before the n-th step. After every run, and the game's end of its save, the game's save is on disk,
// in a backup or in a file kept beside the backups. The one exception is a save landing
// between the last look at the file and the in-place write itself, which no check can close: the user is
// told that it met Pitvault's write, and the command does not claim its work done.
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::AppHarness;
using test::ProfileBuilder;

const std::string kProfile = "/p/save1";
const std::string kBackupFolder = "Pitvault_backups";
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kSupra{0x11, 0x22, 0x33, 0x44};

const files::Bytes kOpened = ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).careerSlot(0, "01CR", kSkyline).build();

// A save of the game: another car in My Cars slot 3, and a byte of its progress before the slot area, outside the
// span from the slot area to the profile's name that Pitvault writes back.
files::Bytes gameSave(std::uint8_t mark) {
    files::Bytes bytes = ProfileBuilder()
                             .myCarsSlot(0, "01MC", kSkyline)
                             .myCarsSlot(2, "03MC", kSupra)
                             .careerSlot(0, "01CR", kSkyline)
                             .build();
    bytes[100] = mark;
    return bytes;
}

enum class GameWrites {
    InPlace,
    NewFileOverTheName,
    // Emptied and written again through the file the game opened: half of it, a pause, the rest.
    InTwoHalvesWithAPause,
    // The same with a pause longer than the program waits for the rest.
    InTwoHalvesWithALongPause,
};

// Disk steps the game's pause lasts: a few of the program's looks, or longer than all of them.
constexpr int kShortPauseSteps = 3;
constexpr int kLongPauseSteps = 1000;

struct Scenario {
    std::string name;
    // Opens the profile and readies the command; the game's save armed afterwards is what the test follows.
    std::function<void(AppHarness&)> setup;
    std::function<void(AppHarness&)> act;
    // The status line's word that the command did its work.
    std::string success;
    // The disk can't swap two names in one step.
    bool noSwaps = false;
    // The profile the game saves.
    std::string gameSaves = kProfile;
};

void openWithAChange(AppHarness& h) {
    h.fs.put(kProfile, kOpened);
    h.openProfileFrom(kProfile);
    h.changeMyCarsRecord(0, 100, 0xEE);
}

bool gameSaveKept(const AppHarness& h, const std::string& profile, const files::Bytes& save) {
    for (const auto& [path, bytes] : h.fs.files()) {
        if ((path == profile || path.starts_with(kBackupFolder + "/")) && bytes == save) {
            return true;
        }
    }
    return false;
}

bool toldOfAnotherProgram(const AppHarness& h) {
    for (const test::FakePrompts::Box& box : h.prompts.boxes) {
        if (box.text.starts_with("Another program, the game perhaps,")) {
            return true;
        }
    }
    return false;
}

void restoring(AppHarness& h) {
    h.fs.put(kProfile, kOpened);
    static_cast<void>(h.fs.createDirectory(kBackupFolder));
    h.fs.put(kBackupFolder + "/save1-b86493d2-20261215-080000", ProfileBuilder().myCarsSlot(4, "05MC", kSupra).build());
    h.openProfileFrom(kProfile);
    h.prompts.backupChoices.push_back(0);
}

std::vector<Scenario> scenarioTable() {
    const auto overwriteAlways = [](AppHarness& h) {
        h.prompts.changedFileAnswers.assign(8, ChangedFileAnswer::Overwrite);
    };
    return {
        {"Save",
         [=](AppHarness& h) {
             openWithAChange(h);
             overwriteAlways(h);
         },
         [](AppHarness& h) { h.app.run(Command::SaveProfile); }, "File saved to: "},
        {"Save over a save the game made before, answered Overwrite",
         [=](AppHarness& h) {
             openWithAChange(h);
             h.fs.put(kProfile, gameSave(1));
             overwriteAlways(h);
         },
         [](AppHarness& h) { h.app.run(Command::SaveProfile); }, "File saved to: "},
        {"Save As onto the open profile",
         [=](AppHarness& h) {
             openWithAChange(h);
             overwriteAlways(h);
             h.prompts.fileChoices.push_back(kProfile);
         },
         [](AppHarness& h) { h.app.run(Command::SaveProfileAs); }, "File saved to: "},
        {"Save As over another profile the game saves",
         [=](AppHarness& h) {
             openWithAChange(h);
             h.fs.put("/p/save2", gameSave(3));
             h.prompts.fileChoices.push_back("/p/save2");
         },
         [](AppHarness& h) { h.app.run(Command::SaveProfileAs); }, "File saved to: ", false, "/p/save2"},
        {"Yes to the question at exit",
         [=](AppHarness& h) {
             openWithAChange(h);
             overwriteAlways(h);
             h.prompts.answers.push_back(Answer::Yes);
         },
         [](AppHarness& h) { static_cast<void>(h.app.mayClose()); }, "File saved to: "},
        {"Restore", restoring, [](AppHarness& h) { h.app.run(Command::RestoreBackup); }, "Restored "},
        {"Restore where names can't be swapped",
         [=](AppHarness& h) {
             restoring(h);
             h.fs.failExchanges();
         },
         [](AppHarness& h) { h.app.run(Command::RestoreBackup); }, "Restored ", true},
    };
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> table = scenarioTable();
    return table;
}

std::string writesName(GameWrites writes) {
    switch (writes) {
        case GameWrites::InPlace:
            return "_InPlace";
        case GameWrites::NewFileOverTheName:
            return "_Renamed";
        case GameWrites::InTwoHalvesWithAPause:
            return "_InTwoHalves";
        case GameWrites::InTwoHalvesWithALongPause:
            break;
    }
    return "_InTwoHalvesLongPause";
}

class GameSavesMeanwhile : public ::testing::TestWithParam<std::tuple<std::size_t, GameWrites>> {};

TEST_P(GameSavesMeanwhile, NoSaveOfTheGameIsLostAtAnyStep) {
    const Scenario& scenario = scenarios().at(std::get<0>(GetParam()));
    const GameWrites writes = std::get<1>(GetParam());
    const files::Bytes save = gameSave(2);
    for (int step = 1;; ++step) {
        ASSERT_LE(step, 300) << "the command never stops stepping";
        SCOPED_TRACE("the game saves right before step " + std::to_string(step));
        AppHarness h;
        scenario.setup(h);
        h.prompts.boxes.clear();
        h.view.statusText.clear();
        h.fs.beforeStep(step, [&h, &save, &scenario, writes] {
            switch (writes) {
                case GameWrites::InPlace:
                    h.fs.put(scenario.gameSaves, save);
                    break;
                case GameWrites::NewFileOverTheName:
                    h.fs.replace(scenario.gameSaves, save);
                    break;
                case GameWrites::InTwoHalvesWithAPause:
                    h.fs.writeInTwoHalves(scenario.gameSaves, save, kShortPauseSteps);
                    break;
                case GameWrites::InTwoHalvesWithALongPause:
                    h.fs.writeInTwoHalves(scenario.gameSaves, save, kLongPauseSteps);
                    break;
            }
        });
        scenario.act(h);
        h.fs.finishWrites();
        // A look of two seconds at most before the write and one after it.
        EXPECT_LE(h.paused, std::chrono::milliseconds(4000)) << "the program waited without end";
        if (!h.fs.stepActionRan()) {
            ASSERT_GT(step, 5) << "the command took too few steps to be followed";
            break;
        }
        const bool told = toldOfAnotherProgram(h);
        if (!gameSaveKept(h, scenario.gameSaves, save)) {
            // Only a save landing in the write itself, after the last look at the file, can't be kept: in the
            // write in place, which then tells of it, or in the rename over the name where files can't swap names.
            const auto& operations = h.fs.operationLog();
            const std::size_t next = h.fs.operationsBeforeStepAction();
            ASSERT_LT(next, operations.size()) << "the game's save is neither on disk nor in a backup";
            using Operation = test::FakeFileSystem::Operation;
            const bool inPlace =
                operations[next].operation == Operation::Write && operations[next].path == scenario.gameSaves;
            // Where names can't be swapped, a name renamed over lets go of its file at once: a game still writing into
            // it after the program's wait for the rest of its save has run out writes into a file no name leads to.
            const bool renamedOver =
                scenario.noSwaps && (operations[next].operation == Operation::Rename ||
                                     std::get<1>(GetParam()) == GameWrites::InTwoHalvesWithALongPause);
            EXPECT_TRUE((inPlace && told) || renamedOver) << "the game's save is neither on disk nor in a backup";
        }
        if (told) {
            EXPECT_EQ(h.view.statusText.find(scenario.success), std::string::npos) << "told of both, but claimed done";
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

// The one moment no look before the write can see: the game moves its new save over the name while Pitvault writes
// into the file the name led to. The look right after tells it; the save is not taken for Pitvault's own.
TEST(GameSavesDuringTheWrite, ASaveMovedOverTheNameIsToldAndTheChangesStayUnsaved) {
    AppHarness h;
    openWithAChange(h);
    const files::Bytes save = gameSave(2);
    h.fs.afterNextWrite(kProfile, [&] { h.fs.replace(kProfile, save); });
    h.app.run(Command::SaveProfile);

    EXPECT_EQ(h.fs.contents(kProfile), save);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.statusText.find("File saved to"), std::string::npos);
    EXPECT_TRUE(toldOfAnotherProgram(h));
}

INSTANTIATE_TEST_SUITE_P(Commands, GameSavesMeanwhile,
                         ::testing::Combine(::testing::Range<std::size_t>(0, scenarios().size()),
                                            ::testing::Values(GameWrites::InPlace, GameWrites::NewFileOverTheName,
                                                              GameWrites::InTwoHalvesWithAPause,
                                                              GameWrites::InTwoHalvesWithALongPause)),
                         [](const auto& info) {
                             std::string name;
                             for (char c : scenarios().at(std::get<0>(info.param)).name) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name + writesName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace pitvault::app
