// Every writer of the program, run again and again with the k-th file operation failing, until a run
// meets no fault. Each run is checked against the same run without a fault: the user is told which
// file failed, the program's state tells no lie about what reached the disk, and every file is left
// as it was, as the faultless run leaves it, or (a file the command replaces or updates in place)
// with a message that says it may be damaged. A Career pair's side files left by a failure hold what their names say,
// a message names them, and the next recovery of the pair leaves it whole. One row of scenarioTable() per writer.
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CareerPairFiles.h"
#include "core/SlotFiles.h"
#include "core/SlotTransfer.h"
#include "files/FileWriter.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::AppHarness;
using test::FakeFileSystem;
using Disk = std::map<std::string, files::Bytes>;
using Fault = FakeFileSystem::OperationFault;
using Operation = FakeFileSystem::Operation;

const std::string kUserXnamesFile = "Pitvault_userXnames.json";
const std::string kPresetHistoryFile = "Pitvault_presetHistory.json";
const std::string kDirHistoryFile = "Pitvault_userDirHistory.json";
const std::string kRecentProfilesFile = "Pitvault_recentProfiles.json";
const std::string kLibraryFile = "Pitvault_library.json";
const std::set<std::string> kSettingsFiles{kUserXnamesFile, kPresetHistoryFile, kDirHistoryFile, kRecentProfilesFile,
                                           kLibraryFile};

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

// The state a writer must leave alone when it fails, or set as the faultless run does, as the window shows it.
struct Model {
    // What a drag of each row carries, My Cars first: the garages as the program holds them; none for an empty slot.
    std::vector<std::optional<core::SlotTransfer>> slots;
    // The lists' rows as the window shows them, each slot named.
    std::map<Garage, std::vector<std::string>> rows;
    bool dirtyFlag = false;
    std::optional<std::string> openProfileName;
    // Each settings file's table as the window shows it, keyed by the file's name.
    std::map<std::string, std::string> tables;
};

// The window looked at through commands of its own, on a disk that works again: the last thing done with `h`. The
// tables are looked at for the cars and builds of `records`.
Model modelOf(AppHarness& h, const std::vector<files::Bytes>& records) {
    h.fs.mendOperations();
    Model model{test::draggedGarages(h.app, h.view), h.view.rows, h.view.documentModified, h.view.documentName, {}};
    const test::ShownSettings shown = h.shownSettings(records);
    model.tables = {{kUserXnamesFile, shown.userXnames},
                    {kPresetHistoryFile, shown.presetHistory},
                    {kDirHistoryFile, shown.directoryHistory},
                    {kRecentProfilesFile, shown.recentProfiles},
                    {kLibraryFile, shown.library}};
    return model;
}

// The slot file that the import writer brings in.
files::Bytes slotFile() {
    files::Bytes bytes(1072);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    return bytes;
}

// One writer: how the program gets to it, how it is run, and what it writes.
struct Scenario {
    std::string name;
    // Builds the disk and the program's state; faults are armed only after it.
    std::function<void(AppHarness&)> setup;
    // Scripts the user's answers and runs the command.
    std::function<void(AppHarness&)> act;
    // The files the command exists to write; the settings files it saves on the way are not among
    // them. A failure of any of these is the command's failure.
    std::set<std::string> targets;
    // Whether the command told the user that it did its work.
    std::function<bool(const AppHarness&)> succeeded;
};

// What one run left behind.
struct Run {
    // The records of the cars and builds whose names the tables are looked at for: the garages as the set-up leaves
    // them, and the slot file that an import brings in.
    std::vector<files::Bytes> looked;
    Disk before;
    Model modelBefore;
    Disk disk;
    Model model;
    std::vector<FakeFileSystem::OperationRecord> operations;
    // Every text the user was shown in a box, a question or a refused dialog.
    std::vector<std::string> messages;
    // The boxes and refusals among them that tell of a problem.
    int warnings = 0;
    bool succeeded = false;
    bool faultHit = false;
};

Run runScenario(const Scenario& scenario, const std::optional<Fault>& fault) {
    Run run;
    {
        // The window as the set-up leaves it, looked at in a twin, since looking runs commands.
        AppHarness twin;
        scenario.setup(twin);
        run.looked = test::recordsOf(test::draggedGarages(twin.app, twin.view));
        run.looked.push_back(slotFile());
        run.modelBefore = modelOf(twin, run.looked);
    }
    AppHarness h;
    scenario.setup(h);
    run.before = h.fs.files();
    h.prompts.boxes.clear();
    const std::size_t firstOperation = h.fs.operationLog().size();
    if (fault) {
        h.fs.failOperation(*fault);
    }
    scenario.act(h);
    run.disk = h.fs.files();
    run.operations.assign(h.fs.operationLog().begin() + static_cast<std::ptrdiff_t>(firstOperation),
                          h.fs.operationLog().end());
    for (const test::FakePrompts::Box& box : h.prompts.boxes) {
        run.messages.push_back(box.text);
        run.warnings += box.kind == "question" ? 0 : 1;
    }
    run.messages.insert(run.messages.end(), h.prompts.xnameRefusals.begin(), h.prompts.xnameRefusals.end());
    run.warnings += static_cast<int>(h.prompts.xnameRefusals.size());
    run.succeeded = scenario.succeeded(h);
    run.faultHit = h.fs.operationFaultHit();
    run.model = modelOf(h, run.looked);
    return run;
}

std::optional<files::Bytes> fileIn(const Disk& disk, const std::string& path) {
    const auto found = disk.find(path);
    return found == disk.end() ? std::nullopt : std::optional(found->second);
}

bool anyMessageNames(const Run& run, const std::string& path, std::initializer_list<std::string_view> saying = {}) {
    for (const std::string& message : run.messages) {
        if (message.find(path) == std::string::npos) {
            continue;
        }
        if (saying.size() == 0) {
            return true;
        }
        for (std::string_view words : saying) {
            if (message.find(words) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

// The folder of profile backups and the copies in it.
bool isBackup(const std::string& path) {
    return path == "Pitvault_backups" || path.starts_with("Pitvault_backups/");
}

bool removalFailed(const Run& run, const std::string& path) {
    for (const FakeFileSystem::OperationRecord& record : run.operations) {
        if (record.operation == Operation::Remove && record.path == path && record.failed) {
            return true;
        }
    }
    return false;
}

// The file an operation was for: a Career pair's side file ("X.u2ci.pitvault-old", "X.u2cc.pitvault-new") is for
// X.u2ci or X.u2cc, as a writer's side file is for the file it replaces.
std::string fileMeant(const std::string& path) {
    for (std::string_view suffix : {".pitvault-old", ".pitvault-new"}) {
        if (path.ends_with(suffix)) {
            return path.substr(0, path.size() - suffix.size());
        }
    }
    return FakeFileSystem::fileMeant(path);
}

bool isPairSideFile(const std::string& path) {
    return path.ends_with(".pitvault-old") || path.ends_with(".pitvault-new");
}

// A side file of a Career pair that a failed replacement could not take back holds what its name says, the old
// inventory or the slot file written to replace its own, and a message names it.
bool pairSideFileTold(const Run& run, const Run& clean, const std::string& path) {
    const Disk& holder = path.ends_with(".pitvault-old") ? run.before : clean.disk;
    return isPairSideFile(path) && anyMessageNames(run, path) &&
           fileIn(run.disk, path) == fileIn(holder, fileMeant(path));
}

// What a failed Career export leaves, the next export or import of the pair puts in order: the folder then holds
// the pair as it was or as written, and none of its side files.
void checkPairRecovers(const Scenario& scenario, const Run& run, const Run& clean) {
    for (const std::string& slotFile : scenario.targets) {
        const std::string inventory = core::partInventoryPath(slotFile);
        if (!slotFile.ends_with(".u2cc") || !scenario.targets.contains(inventory)) {
            continue;
        }
        FakeFileSystem next;
        for (const auto& [path, bytes] : run.disk) {
            next.put(path, bytes);
        }
        const Result<std::string> recovered = CareerPairFiles(next, slotFile).recover();
        ASSERT_TRUE(recovered) << recovered.error();
        const auto pairIn = [&](const Disk& disk) {
            return std::pair(fileIn(disk, slotFile), fileIn(disk, inventory));
        };
        const auto pairNow = pairIn(next.files());
        EXPECT_TRUE(pairNow == pairIn(run.before) || pairNow == pairIn(clean.disk)) << "the pair is not made whole";
        for (const auto& [path, bytes] : next.files()) {
            EXPECT_FALSE(isPairSideFile(path)) << path << " outlived the recovery";
        }
    }
}

std::vector<std::string> pathsIn(std::initializer_list<const Disk*> disks) {
    std::set<std::string> paths;
    for (const Disk* disk : disks) {
        for (const auto& [path, bytes] : *disk) {
            paths.insert(path);
        }
    }
    return {paths.begin(), paths.end()};
}

std::vector<std::string> filesThatDiffer(const Disk& a, const Disk& b) {
    std::vector<std::string> differing;
    for (const std::string& path : pathsIn({&a, &b})) {
        if (fileIn(a, path) != fileIn(b, path)) {
            differing.push_back(path);
        }
    }
    return differing;
}

// A settings file is whole, old or new, and the program's table agrees with it.
void checkSettingsFiles(const Run& run, const Run& clean) {
    for (const std::string& file : kSettingsFiles) {
        const auto onDisk = fileIn(run.disk, file);
        const std::string& table = run.model.tables.at(file);
        const bool asBefore = onDisk == fileIn(run.before, file) && table == run.modelBefore.tables.at(file);
        const bool asWritten = onDisk == fileIn(clean.disk, file) && table == clean.model.tables.at(file);
        EXPECT_TRUE(asBefore || asWritten) << file << " or its table is neither as before nor as written";
    }
}

void checkFaultedRun(const Scenario& scenario, const Run& run, const Run& clean) {
    const auto firstFault = std::ranges::find_if(run.operations, &FakeFileSystem::OperationRecord::faulted);
    ASSERT_NE(firstFault, run.operations.end());
    const std::string failedFile = fileMeant(firstFault->path);
    SCOPED_TRACE("first fault at an operation on " + firstFault->path);

    EXPECT_TRUE(anyMessageNames(run, failedFile)) << "no message names " << failedFile;
    // A backup that can't be made stops the save, since the question's default answer is No. A side file that
    // can't be removed once the command's files are in place (a Career pair's old inventory among them) fails
    // nothing but its own removal.
    const bool leftoverOnly =
        firstFault->operation == Operation::Remove &&
        (firstFault->path.ends_with(files::kReplacementSuffix) || firstFault->path.ends_with(".pitvault-old"));
    const bool commandFailed = !leftoverOnly && (scenario.targets.contains(failedFile) || isBackup(failedFile));
    EXPECT_EQ(run.succeeded, !commandFailed) << "the command's own word on its success is wrong";

    for (const std::string& path : pathsIn({&run.before, &clean.disk, &run.disk})) {
        const auto now = fileIn(run.disk, path);
        if (now == fileIn(run.before, path) || now == fileIn(clean.disk, path)) {
            continue;
        }
        if (scenario.targets.contains(path) && !kSettingsFiles.contains(path)) {
            // A Career inventory whose slot file could not follow it is taken away again, never left unpaired; an
            // old one that stepped aside for the new and could not come back is told of.
            const bool removedAndSaid = !now && anyMessageNames(run, path, {"removed", "could not be put back"});
            EXPECT_TRUE(removedAndSaid || anyMessageNames(run, path, {"damaged", "incomplete"}))
                << path << " was left part-written without a message that says so";
        } else if (path.ends_with(files::kReplacementSuffix)) {
            EXPECT_TRUE(removalFailed(run, path)) << path << " is a side file left though it could be removed";
        } else if (isPairSideFile(path)) {
            EXPECT_TRUE(pairSideFileTold(run, clean, path)) << path << " is left unannounced or holds the wrong bytes";
        } else {
            EXPECT_FALSE(isBackup(path)) << path << " is a partial backup under a backup's name";
            ADD_FAILURE() << path << " is left neither as it was nor as written";
        }
    }
    checkSettingsFiles(run, clean);
    checkPairRecovers(scenario, run, clean);

    if (commandFailed) {
        EXPECT_TRUE(run.model.slots == run.modelBefore.slots) << "the garages changed";
        EXPECT_EQ(run.model.rows, run.modelBefore.rows);
        EXPECT_EQ(run.model.dirtyFlag, run.modelBefore.dirtyFlag);
        EXPECT_EQ(run.model.tables, run.modelBefore.tables) << "a failed command still changed a table";
        for (const std::string& path : pathsIn({&run.before, &run.disk})) {
            // A backup made whole before the save failed is kept: it is the file as it was.
            const bool wholeBackup = isBackup(path) && fileIn(run.disk, path) == fileIn(clean.disk, path);
            if (!scenario.targets.contains(path) && !removalFailed(run, path) && !wholeBackup &&
                !pairSideFileTold(run, clean, path)) {
                EXPECT_EQ(fileIn(run.disk, path), fileIn(run.before, path)) << path << " changed by a failed command";
            }
        }
        // A short write that wrote a byte has reached the disk itself.
        const bool diskChanged = std::any_of(run.operations.begin(), std::next(firstFault),
                                             [](const auto& record) { return record.changedDisk; });
        if (!diskChanged) {
            EXPECT_EQ(filesThatDiffer(run.disk, run.before), std::vector<std::string>{})
                << "a fault before the first change left the disk changed";
        }
    } else {
        for (const std::string& target : scenario.targets) {
            EXPECT_EQ(fileIn(run.disk, target), fileIn(clean.disk, target)) << target << " is not as written";
        }
        EXPECT_TRUE(run.model.slots == clean.model.slots) << "the garages differ from the faultless run";
        // The rows name each build after the preset history too, which a failed write of it may leave as before.
        if (run.model.tables == clean.model.tables) {
            EXPECT_EQ(run.model.rows, clean.model.rows);
        }
        EXPECT_EQ(run.model.dirtyFlag, clean.model.dirtyFlag);
        EXPECT_EQ(run.model.openProfileName, clean.model.openProfileName);
    }
}

std::string describe(const Fault& fault) {
    const char* kinds[] = {"fail", "short write", "short write then fail"};
    return std::string(kinds[static_cast<int>(fault.kind)]) + (fault.persistent ? ", persistent" : ", once") +
           ", operation " + std::to_string(fault.number);
}

void runFaultLoop(const Scenario& scenario) {
    SCOPED_TRACE(scenario.name);
    const Run clean = runScenario(scenario, std::nullopt);
    ASSERT_TRUE(clean.succeeded) << "the faultless run failed";
    ASSERT_EQ(clean.warnings, 0) << "the faultless run met a problem";
    for (const std::string& target : scenario.targets) {
        ASSERT_NE(fileIn(clean.disk, target), fileIn(clean.before, target)) << target << " was not written";
    }

    for (Fault::Kind kind : {Fault::Kind::Fail, Fault::Kind::ShortWrite, Fault::Kind::ShortWriteThenFail}) {
        for (bool persistent : {false, true}) {
            // Every writer here uses a few dozen operations at most; a loop that doesn't end is a
            // writer that never stops retrying.
            for (int number = 1;; ++number) {
                ASSERT_LE(number, 200);
                const Fault fault{number, kind, persistent};
                SCOPED_TRACE(describe(fault));
                const Run run = runScenario(scenario, fault);
                if (!run.faultHit) {
                    EXPECT_EQ(filesThatDiffer(run.disk, clean.disk), std::vector<std::string>{});
                    EXPECT_TRUE(run.succeeded);
                    EXPECT_EQ(run.warnings, 0);
                    ASSERT_GT(number, 1) << "the writer did no file operation of the kind";
                    break;
                }
                checkFaultedRun(scenario, run, clean);
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

// The open profile, with My Cars slot 1 changed in memory, and settings files that already hold
// something of their own. The cars of My Cars 3 and 4 are those the user XNAME file names and Add XNAME adds, so that
// the lists show the table.
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};

void openChangedProfile(AppHarness& h) {
    h.fs.put("/p/save1", test::ProfileBuilder()
                             .myCarsSlot(0, "01MC", kSkyline)
                             .myCarsSlot(1, "02MC", {0xAB, 0x01, 0x02, 0xCD})
                             .myCarsSlot(2, "03MC", {0x00, 0x00, 0x00, 0x01})
                             .myCarsSlot(3, "04MC", {0x12, 0x34, 0x56, 0x78})
                             .careerSlot(0, "01CR", kSkyline)
                             .build());
    h.fs.put(kUserXnamesFile, bytesOf("{\"OLDCAR\": \"0x00000001\"}"));
    h.fs.put(kPresetHistoryFile, bytesOf("{\"0123456789abcdef0123456789abcdef\": {\"presetName\": \"OLD\", "
                                         "\"lastPath\": \"/o/old.bin\", \"lastDate\": \"n/a\"}}"));
    h.fs.put(kDirHistoryFile, bytesOf("{\"openProfileDir\": \"/p\", \"importPresetDir\": \"/o\", "
                                      "\"exportPresetDir\": \"/o\", \"importSlotDir\": \"/o\", \"exportSlotDir\": "
                                      "\"/o\"}"));
    ASSERT_TRUE(h.app.startUp());
    h.openProfileFrom("/p/save1");
    h.changeMyCarsRecord(0, 100, 0xEE);
    h.app.activeTab(Garage::MyCars);
}

std::function<void(AppHarness&)> withFiles(std::map<std::string, files::Bytes> files) {
    return [files](AppHarness& h) {
        openChangedProfile(h);
        for (const auto& [path, bytes] : files) {
            h.fs.put(path, bytes);
        }
    };
}

std::function<bool(const AppHarness&)> statusSays(std::string text) {
    return [text](const AppHarness& h) { return h.view.statusText.find(text) != std::string::npos; };
}

// A command run with the user choosing `choices` in its file choosers.
std::function<void(AppHarness&)> choosing(std::vector<std::string> choices, std::function<void(Application&)> run) {
    return [choices, run](AppHarness& h) {
        h.prompts.fileChoices.assign(choices.begin(), choices.end());
        run(h.app);
    };
}

std::function<void(AppHarness&)> onCareerTab(std::function<void(AppHarness&)> act) {
    return [act](AppHarness& h) {
        h.app.activeTab(Garage::Career);
        act(h);
    };
}

files::Bytes otherProfile() {
    return test::ProfileBuilder().myCarsSlot(0, "01MC", {0x11, 0x22, 0x33, 0x44}).build();
}

// "gMp", the size field at 28 and the car's name table.
files::Bytes serializedPreset() {
    files::Bytes bytes = bytesOf("gMp");
    bytes.resize(30, 0);
    bytes[28] = 0xE8;
    bytes[29] = 0x03;
    const files::Bytes names = bytesOf("RX7_BASE RX7");
    bytes.insert(bytes.end(), names.begin(), names.end());
    return bytes;
}

void exportPreset(AppHarness& h) {
    h.prompts.fileChoices.push_back("/q/preset.bin");
    h.prompts.presetExportChoices.push_back(PresetExportChoice{"fast", false, presets::PerformanceLevel::Level2});
    h.app.run(app::Command::ExportPreset);
}

void rewriteSerialized(AppHarness& h, const std::string& target) {
    h.prompts.fileChoices.assign({"/x/s.bin", target});
    h.prompts.serializedXnames.push_back(std::string("SKYLINE"));
    h.app.run(app::Command::ChangeSerializedXname);
}

void addXname(AppHarness& h) {
    h.prompts.xnameEntries.push_back(XnameFields{"newcar", "0x12345678"});
    h.app.run(app::Command::AddXname);
}

// The dialog took the entry: it refused none.
bool xnameAccepted(const AppHarness& h) {
    return h.prompts.xnameRefusals.empty();
}

// The open profile as openChangedProfile leaves it, beside a library folder made already.
void openBesideLibrary(AppHarness& h) {
    openChangedProfile(h);
    ASSERT_TRUE(h.fs.createDirectory("Pitvault_library").ok());
}

void keepSlot(AppHarness& h) {
    h.app.run(app::Command::KeepSlotInLibrary);
}

void chooseLibraryFolder(AppHarness& h) {
    h.prompts.folderChoices.push_back("/cars");
    static_cast<void>(h.app.chooseLibraryFolder());
}

void openAnotherProfile(AppHarness& h) {
    h.prompts.answers.push_back(Answer::No);
    h.openProfileFrom("/r/save2");
}

std::vector<Scenario> scenarioTable() {
    const auto save = [](Application& app) { app.run(app::Command::SaveProfile); };
    const auto saveAs = [](Application& app) { app.run(app::Command::SaveProfileAs); };
    const auto exportSlot = [](Application& app) { app.run(app::Command::ExportSlot); };
    const auto importSlot = [](Application& app) { app.run(app::Command::ImportSlot); };
    return {
        {"Save", openChangedProfile, choosing({}, save), {"/p/save1"}, statusSays("File saved to: ")},
        {"Save As to a new file",
         openChangedProfile,
         choosing({"/q/copy"}, saveAs),
         {"/q/copy"},
         statusSays("File saved to: ")},
        {"Save As over another profile",
         withFiles({{"/q/old", otherProfile()}}),
         choosing({"/q/old"}, saveAs),
         {"/q/old"},
         statusSays("File saved to: ")},
        {"Save As onto the open profile",
         openChangedProfile,
         choosing({"/p/save1"}, saveAs),
         {"/p/save1"},
         statusSays("File saved to: ")},
        {"My Cars slot export",
         openChangedProfile,
         choosing({"/q/car.u2cc"}, exportSlot),
         {"/q/car.u2cc"},
         statusSays("Slot 1 exported to: ")},
        {"Career slot export",
         openChangedProfile,
         onCareerTab(choosing({"/q/car.u2cc"}, exportSlot)),
         {"/q/car.u2cc", "/q/car.u2ci"},
         statusSays("Slot 1 exported to: ")},
        {"Career slot export over older files",
         withFiles({{"/q/car.u2cc", files::Bytes(1072, 7)}, {"/q/car.u2ci", files::Bytes(962, 7)}}),
         onCareerTab(choosing({"/q/car.u2cc"}, exportSlot)),
         {"/q/car.u2cc", "/q/car.u2ci"},
         statusSays("Slot 1 exported to: ")},
        {"Preset export", openChangedProfile, exportPreset, {"/q/preset.bin"}, statusSays("Slot 1 exported to: ")},
        {"Serialized preset rewrite to a new file",
         withFiles({{"/x/s.bin", serializedPreset()}}),
         [](AppHarness& h) { rewriteSerialized(h, "/x/new.bin"); },
         {"/x/new.bin"},
         statusSays("Serialized preset saved to: ")},
        {"Serialized preset rewrite onto itself",
         withFiles({{"/x/s.bin", serializedPreset()}}),
         [](AppHarness& h) { rewriteSerialized(h, "/x/s.bin"); },
         {"/x/s.bin"},
         statusSays("Serialized preset saved to: ")},
        {"User XNAME file through Add XNAME", openChangedProfile, addXname, {kUserXnamesFile}, xnameAccepted},
        {"Preset history through a slot import",
         withFiles({{"/q/in.u2cc", slotFile()}}),
         choosing({"/q/in.u2cc"}, importSlot),
         {},
         statusSays("Imported ")},
        {"My Cars slot kept in the library",
         openBesideLibrary,
         keepSlot,
         {"Pitvault_library/SKYLINE.u2cc"},
         statusSays("Slot 1 kept in the library as ")},
        {"Career slot kept in the library",
         openBesideLibrary,
         onCareerTab(keepSlot),
         {"Pitvault_library/SKYLINE.u2cc", "Pitvault_library/SKYLINE.u2ci"},
         statusSays("Slot 1 kept in the library as ")},
        {"Library settings through Choose library folder",
         openChangedProfile,
         chooseLibraryFolder,
         {kLibraryFile},
         statusSays("The library folder is now ")},
        {"Directory history and recent profiles through Open",
         withFiles({{"/r/save2", otherProfile()}}),
         openAnotherProfile,
         {},
         statusSays("File: /r/save2")},
    };
}

const std::vector<Scenario>& writers() {
    static const std::vector<Scenario> table = scenarioTable();
    return table;
}

class FaultLoop : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FaultLoop, EveryFailingFileOperationIsToldAndLeavesNothingHalfDone) {
    runFaultLoop(writers().at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Writers, FaultLoop, ::testing::Range<std::size_t>(0, writers().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             for (char c : writers().at(info.param).name) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace pitvault::app
