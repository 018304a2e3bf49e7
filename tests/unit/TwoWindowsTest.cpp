// Two windows change the three settings files at the same moment, each in a process of its own on the real disk,
// started in one working folder, or in two whose settings files are links to one set: every change of both must be
// in the files afterwards.
#ifndef _WIN32

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/LocalFileSystem.h"
#include "settings/SettingsFile.h"

extern char** environ;

namespace pitvault {
namespace {

namespace fs = std::filesystem;

// Each writer makes this many changes, numbered from 0, so the last name ends in 24 and two
// writers leave 50 entries. The literals in the checks below depend on it.
constexpr int kChanges = 25;
// Whether two writers collide is a matter of timing, so one good round proves little.
constexpr int kRounds = 3;

// Starts the writer program and returns at once, without waiting for it. The caller must pass the
// process id to endedWell. The prefix keeps the names of the two writers apart, and folderKind
// selects the remembered folder a writer changes: 0 ends up in openProfileDir and 1 in
// importPresetDir.
pid_t startWriter(const fs::path& folder, const std::string& prefix, int folderKind) {
    std::vector<std::string> args{PITVAULT_SETTINGS_WRITER, folder.string(), prefix, std::to_string(kChanges),
                                  std::to_string(folderKind)};
    // These pointers lead into the strings of args, so args must not change or go away before the
    // spawn call returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // The argument list has no length of its own; this null marks its end.
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

// Blocks until the process is gone. A process killed by a signal counts as a failure, not just one
// with a nonzero exit code. An id can be waited for once, since the wait also clears the process
// away.
bool endedWell(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A read error is recorded as a test failure and gives a null JSON value, whose size is 0 and in
// which no name is found.
nlohmann::ordered_json readBack(const fs::path& folder, const char* name) {
    const std::string path = (folder / name).string();
    const Result<settings::SettingsRead> read = settings::readSettingsFile(files::LocalFileSystem(), {path, path});
    if (!read) {
        ADD_FAILURE() << name << ": " << read.error();
        return {};
    }
    EXPECT_TRUE(read->found()) << name;
    return read->value;
}

const char* const kSettingsFiles[] = {"Pitvault_presetHistory.json", "Pitvault_userDirHistory.json",
                                      "Pitvault_userXnames.json"};

// Lists one level, folders included. A link appears under its own name, whether or not its target
// exists.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Every settings file is read, changed and written back by two processes at once. If one wrote
// from a copy read before the other's write, the other's entry would vanish, and the prefix of the
// missing name tells whose change was lost.
TEST(TwoWindows, EveryChangeOfBothWindowsIsInEachSettingsFile) {
    const struct {
        const char* what;
        // Each window is started in a folder of its own, whose settings files are links to the shared ones.
        bool linkedFolders;
    } layouts[] = {{"one working folder", false}, {"two working folders linking to one set of files", true}};
    for (const auto& layout : layouts) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(layout.what) + ", round " + std::to_string(round));
            // The process id keeps simultaneous test runs apart. Both layouts use the same name
            // for a round, so the folder is cleared before use.
            const fs::path base = fs::temp_directory_path() /
                                  ("pitvault-two-windows-" + std::to_string(::getpid()) + "-" + std::to_string(round));
            fs::remove_all(base);
            const fs::path shared = base / "shared";
            fs::create_directories(shared);
            fs::path firstFolder = shared;
            fs::path secondFolder = shared;
            if (layout.linkedFolders) {
                firstFolder = base / "first";
                secondFolder = base / "second";
                for (const fs::path& folder : {firstFolder, secondFolder}) {
                    fs::create_directory(folder);
                    for (const char* name : kSettingsFiles) {
                        // A relative link target is resolved from the folder holding the link, so
                        // first/../shared leads to the shared folder under base.
                        fs::create_symlink(fs::path("..") / "shared" / name, folder / name);
                    }
                }
                // A link that leads nowhere is refused; these lead to files that hold nothing yet.
                for (const char* name : kSettingsFiles) {
                    // The temporary stream is closed at the end of this statement, so the text is
                    // in the file before a writer starts. In the layout with one folder no file
                    // exists at first, and the writers must create them.
                    std::ofstream(shared / name) << "{}";
                }
            }
            const pid_t first = startWriter(firstFolder, "AAA", 0);
            const pid_t second = startWriter(secondFolder, "BBB", 1);
            // Made after both processes have been started. With one working folder the second call
            // finds the folder already there and does nothing.
            fs::create_directories(firstFolder / "go");
            fs::create_directories(secondFolder / "go");
            // Both writers must have ended before the files are read, or late changes would look
            // lost.
            EXPECT_TRUE(endedWell(first));
            EXPECT_TRUE(endedWell(second));

            const nlohmann::ordered_json xnames = readBack(shared, "Pitvault_userXnames.json");
            const nlohmann::ordered_json history = readBack(shared, "Pitvault_presetHistory.json");
            std::set<std::string> presetNames;
            for (const auto& [digest, record] : history.items()) {
                // The history is keyed by digest, so the names have to be gathered from the
                // records. A record without a name adds an empty text.
                presetNames.insert(record.value("presetName", ""));
            }
            for (const std::string prefix : {"AAA", "BBB"}) {
                for (int number = 0; number < kChanges; ++number) {
                    const std::string name = prefix + std::to_string(number);
                    EXPECT_TRUE(xnames.contains(name)) << name << " is missing from the user XNAMEs";
                    EXPECT_TRUE(presetNames.contains(name)) << name << " is missing from the preset history";
                }
            }
            // The sizes catch what the name checks can't: surplus entries, such as two digests
            // that carry the same preset name.
            EXPECT_EQ(xnames.size(), 50u);
            EXPECT_EQ(history.size(), 50u);
            const nlohmann::ordered_json folders = readBack(shared, "Pitvault_userDirHistory.json");
            // Each window overwrites its own key 25 times, so the last value must remain. Both
            // keys share one file, and neither window may put back an old value of the other's.
            EXPECT_EQ(folders.value("openProfileDir", ""), "/AAA/AAA24");
            EXPECT_EQ(folders.value("importPresetDir", ""), "/BBB/BBB24");

            // No lock or side file is left, and every link is still a link.
            std::set<std::string> expected(std::begin(kSettingsFiles), std::end(kSettingsFiles));
            // With one working folder the go folder lies among the shared files; otherwise it is
            // in the two link folders.
            if (!layout.linkedFolders) {
                expected.insert("go");
            }
            EXPECT_EQ(namesIn(shared), expected);
            if (layout.linkedFolders) {
                expected.insert("go");
                for (const fs::path& folder : {firstFolder, secondFolder}) {
                    EXPECT_EQ(namesIn(folder), expected);
                    for (const char* name : kSettingsFiles) {
                        // A write that replaced the link by a regular file would keep the name but
                        // cut this window off from the shared file. The names alone wouldn't show
                        // that.
                        EXPECT_TRUE(fs::is_symlink(folder / name)) << folder / name;
                    }
                }
            }
            fs::remove_all(base);
            // Stops at the first bad round, after its folder has been removed.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace pitvault

#endif
