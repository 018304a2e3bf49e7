// Every writer on a real disk that fills up: a child process may grow no file past a limit, as on
// a full disk, and looks at what the program told and what is left on disk.
#ifndef _WIN32

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Application.h"
#include "core/SlotTransfer.h"
#include "files/LocalFileSystem.h"
#include "files/ProcessForFiles.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

namespace fs = std::filesystem;

files::Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return files::Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const files::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

files::Bytes textBytes(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

// Every regular file below `dir`, by its path relative to it.
std::map<std::string, files::Bytes> filesBelow(const fs::path& dir) {
    std::map<std::string, files::Bytes> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            found[fs::relative(entry.path(), dir).string()] = readFile(entry.path());
        }
    }
    return found;
}

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const files::Bytes kProfile =
    test::ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).careerSlot(0, "01CR", kSkyline).build();
// The slot area of a profile, the only part an in-place save writes.
constexpr std::size_t kSlotAreaStart = 1196;
constexpr std::size_t kSlotAreaEnd = 32806;

// "gMp", the size field at 28, then the game's name table.
files::Bytes serializedPreset(std::string_view body) {
    files::Bytes bytes = textBytes("gMp");
    bytes.resize(30, 0);
    bytes[28] = 0xE8;
    bytes[29] = 0x03;
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The program as one run of it meets the disk.
struct ProgramRun {
    Application& app;
    test::FakePrompts& prompts;
    test::FakeView& view;
    fs::path dir;

    std::string path(const char* name) const { return (dir / name).string(); }
    // One byte of My Cars slot 1 changed, through an import of a slot file that holds it.
    void changeASlot() {
        const std::uint8_t now = test::dragged(app, Garage::MyCars, 0).record[100];
        writeFile(dir / "changed.u2cc", test::changedMyCarsRecord(app, 0, 100, now ^ 0x0F));
        test::importIntoMyCars(app, prompts, view, 0, path("changed.u2cc"));
    }
};

struct Writer {
    const char* name;
    // Runs before the disk fills, once the profile is open and changed.
    std::function<void(ProgramRun&)> prepare;
    // The disk fills just above this file's size (relative to the run's folder), or at `fixedLimit`.
    std::string sizedBy;
    rlim_t fixedLimit = 0;
    std::function<void(ProgramRun&)> write;
    // What the user must have been told, in a box or as a refusal of a dialog's OK.
    std::function<std::string(const ProgramRun&)> told;
    // The garages and dirtyFlag stay as they were: the write was the command's whole work.
    bool keepsModel = true;
    // Saves into the open profile in place: the slot area may hold part of the new garages.
    bool writesProfileInPlace = false;
    // Files the command writes too, smaller than the limit, which may change.
    std::vector<std::string> alsoWritten = {};
};

// What went wrong, one line each; empty when the program behaved.
std::string problemsOf(const Writer& writer, const fs::path& dir) {
    fs::current_path(dir);
    files::LocalFileSystem disk;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeView view;
    Application app(disk, prompts, timers);
    if (!app.startUp()) {
        return "the settings could not be read\n";
    }
    app.attachView(view);
    app.setWallClock([] { return LocalDateTime{2026, 12, 16, 7, 40, 9}; });
    ProgramRun run{app, prompts, view, dir};
    prompts.fileChoices.push_back(run.path("save1"));
    app.run(app::Command::OpenProfile);
    run.changeASlot();
    writer.prepare(run);

    const std::map<std::string, files::Bytes> before = filesBelow(dir);
    const std::vector<std::optional<core::SlotTransfer>> garagesBefore = test::draggedGarages(app, view);
    const bool dirtyBefore = view.documentModified;
    prompts.boxes.clear();
    const rlim_t limit = writer.sizedBy.empty() ? writer.fixedLimit : before.at(writer.sizedBy).size() + 1;
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    writer.write(run);

    std::string problems;
    std::vector<std::string> toldTexts = prompts.xnameRefusals;
    for (const test::FakePrompts::Box& box : prompts.boxes) {
        toldTexts.push_back(box.text);
    }
    const std::string expected = writer.told(run);
    if (std::ranges::none_of(toldTexts, [&](const std::string& text) { return text.find(expected) == 0; })) {
        problems += "not told \"" + expected + "\"\n";
    }
    if (writer.keepsModel &&
        (test::draggedGarages(app, view) != garagesBefore || view.documentModified != dirtyBefore)) {
        problems += "the garages or dirtyFlag changed\n";
    }
    const std::map<std::string, files::Bytes> after = filesBelow(dir);
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name)) {
            problems += name + " was left behind\n";
        }
    }
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            problems += name + " is gone\n";
        } else if (writer.writesProfileInPlace && name == "save1") {
            const files::Bytes& saved = now->second;
            if (saved.size() != bytes.size() ||
                !std::equal(bytes.begin(), bytes.begin() + kSlotAreaStart, saved.begin()) ||
                !std::equal(bytes.begin() + kSlotAreaEnd, bytes.end(), saved.begin() + kSlotAreaEnd)) {
                problems += "save1 changed outside its slot area\n";
            }
        } else if (now->second != bytes && std::ranges::find(writer.alsoWritten, name) == writer.alsoWritten.end()) {
            problems += name + " changed\n";
        }
    }
    // The backup's name holds a digest of the run's folder, which differs from run to run.
    const auto backup = std::ranges::find_if(before, [](const auto& file) {
        return file.first.starts_with("Pitvault_backups/save1-") && file.first.ends_with("-20261216-074009");
    });
    if (writer.writesProfileInPlace && (backup == before.end() || backup->second != kProfile)) {
        problems += "the backup does not hold the profile as the run found it\n";
    }
    return problems;
}

// Runs the writer in a child process and hands back its problems.
std::string problemsOnAFullDisk(const Writer& writer, const fs::path& dir) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // As the program starts; without it the first write past the limit ends the child.
        files::prepareProcessForFiles();
        const std::string problems = problemsOf(writer, dir);
        const bool sent = write(channel[1], problems.data(), problems.size()) == static_cast<ssize_t>(problems.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string problems;
    char buffer[4096];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        problems.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        problems += "the run did not end normally\n";
    }
    return problems;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("pitvault-full-disk-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// Makes this run's backup of the profile while there is room.
void saveFirst(ProgramRun& run) {
    run.app.run(app::Command::SaveProfile);
    run.changeASlot();
}

void nothingFirst(ProgramRun&) {}

TEST_F(FullDisk, EveryWriterSaysSoAndLeavesTheDiskAsItWas) {
    const auto saveTold = [](const ProgramRun& run) {
        return "Could not save to " + run.path("save1") +
               ": File too large.\nThe file on disk may now be damaged. Your changes are still in memory: use Save "
               "or Save As to try again.";
    };
    const auto writeTold = [](const char* name, const char* outcome) {
        return [name, outcome](const ProgramRun& run) {
            return "Could not write " + run.path(name) + ": File too large.\n" + outcome;
        };
    };
    const auto settingsTold = [](const char* name) {
        return [name](const ProgramRun&) { return "Could not write " + std::string(name) + ": File too large."; };
    };
    const auto saveAs = [](const char* name) {
        return [name](ProgramRun& run) {
            run.prompts.fileChoices.push_back(run.path(name));
            run.app.run(app::Command::SaveProfileAs);
        };
    };
    const auto exportFrom = [](Garage tab, const char* name) {
        return [tab, name](ProgramRun& run) {
            run.app.activeTab(tab);
            run.prompts.fileChoices.push_back(run.path(name));
            run.app.run(app::Command::ExportSlot);
        };
    };
    const Writer writers[] = {
        // The disk fills part-way through the slot area, which ends at byte 32805.
        {"Save",
         saveFirst,
         {},
         30000,
         [](ProgramRun& run) { run.app.run(app::Command::SaveProfile); },
         saveTold,
         true,
         true},
        {"Save As onto the open profile", saveFirst, {}, 30000, saveAs("save1"), saveTold, true, true},
        {"Save into a file that is no longer a profile",
         [](ProgramRun& run) { writeFile(run.dir / "save1", files::Bytes(100, 0x42)); },
         {},
         40000,
         [](ProgramRun& run) { run.app.run(app::Command::SaveProfile); },
         [](const ProgramRun& run) {
             return "Could not save to " + run.path("save1") + ": its size changed on disk.";
         }},
        {"Save As to a new file",
         nothingFirst,
         {},
         30000,
         saveAs("copy"),
         [](const ProgramRun& run) {
             return "Could not save to " + run.path("copy") + ": File too large.\nNo copy was made.";
         }},
        {"Save As over another profile",
         [](ProgramRun& run) {
             writeFile(run.dir / "save2", kProfile);
             run.prompts.fileChoices.push_back(run.path("save2"));
             run.app.run(app::Command::SaveProfileAs);
             run.changeASlot();
         },
         {},
         30000,
         saveAs("save2"),
         [](const ProgramRun& run) {
             return "Could not save to " + run.path("save2") + ": File too large.\nThe file was not changed.";
         }},
        // The copy is a new file: the disk fills before it is whole.
        {"the backup before a save",
         [](ProgramRun& run) { run.prompts.answers.push_back(Answer::No); },
         {},
         30000,
         [](ProgramRun& run) { run.app.run(app::Command::SaveProfile); },
         // The copy's name goes on with a digest of the run's folder, which differs from run to run.
         [](const ProgramRun& run) {
             return "No backup of " + run.path("save1") + " could be made: Pitvault_backups/save1-";
         }},
        // New files of 1072 and 824 bytes: the disk fills before they are whole.
        {"My Cars slot export",
         nothingFirst,
         {},
         1000,
         exportFrom(Garage::MyCars, "car.u2cc"),
         writeTold("car.u2cc", "No file was created.")},
        {"Career slot export with its inventory",
         nothingFirst,
         {},
         1000,
         exportFrom(Garage::Career, "career.u2cc"),
         writeTold("career.u2cc", "No file was created.")},
        {"preset export",
         nothingFirst,
         {},
         800,
         [](ProgramRun& run) {
             run.app.activeTab(Garage::MyCars);
             run.prompts.fileChoices.push_back(run.path("preset.bin"));
             run.prompts.presetExportChoices.push_back(
                 PresetExportChoice{"MYPRESET", false, presets::PerformanceLevel::Stock});
             run.app.run(app::Command::ExportPreset);
         },
         writeTold("preset.bin", "No file was created.")},
        // A longer XNAME makes the file grow past the limit.
        {"serialized preset rewritten onto itself",
         [](ProgramRun& run) { writeFile(run.dir / "s.bin", serializedPreset("RX8_BASE RX7_BASE rx7 RX7")); }, "s.bin",
         0,
         [](ProgramRun& run) {
             run.prompts.fileChoices.push_back(run.path("s.bin"));
             run.prompts.serializedXnames.push_back(std::string("SKYLINE"));
             run.prompts.fileChoices.push_back(run.path("s.bin"));
             run.app.run(app::Command::ChangeSerializedXname);
         },
         writeTold("s.bin", "The file was not changed.")},
        {"user XNAMEs through Add XNAME", nothingFirst, "Pitvault_userXnames.json", 0,
         [](ProgramRun& run) {
             run.prompts.xnameEntries.push_back(XnameFields{"NEWCAR", "0x12345678"});
             run.app.run(app::Command::AddXname);
         },
         settingsTold("Pitvault_userXnames.json")},
        // A slot export before the disk fills starts the history; an import adds a second build.
        {"preset history through a registered build",
         [](ProgramRun& run) {
             run.app.activeTab(Garage::MyCars);
             run.prompts.fileChoices.push_back(run.path("car.u2cc"));
             run.app.run(app::Command::ExportSlot);
             files::Bytes other = readFile(run.dir / "car.u2cc");
             other[500] ^= 0xFF;
             writeFile(run.dir / "other.u2cc", other);
         },
         "Pitvault_presetHistory.json", 0,
         [](ProgramRun& run) {
             run.prompts.fileChoices.push_back(run.path("other.u2cc"));
             run.app.run(app::Command::ImportSlot);
         },
         settingsTold("Pitvault_presetHistory.json"), false},
        {"directory history through Open",
         [](ProgramRun& run) {
             fs::create_directory(run.dir / "elsewhere");
             writeFile(run.dir / "elsewhere" / "save3", kProfile);
         },
         "Pitvault_userDirHistory.json",
         0,
         [](ProgramRun& run) {
             run.prompts.answers.push_back(Answer::No);
             run.prompts.fileChoices.push_back(run.path("elsewhere/save3"));
             run.app.run(app::Command::OpenProfile);
         },
         settingsTold("Pitvault_userDirHistory.json"),
         false,
         false,
         {"Pitvault_recentProfiles.json"}},
        {"recent profiles through Open",
         [](ProgramRun& run) {
             fs::create_directory(run.dir / "elsewhere");
             writeFile(run.dir / "elsewhere" / "save3", kProfile);
         },
         "Pitvault_recentProfiles.json", 0,
         [](ProgramRun& run) {
             run.prompts.answers.push_back(Answer::No);
             run.prompts.fileChoices.push_back(run.path("elsewhere/save3"));
             run.app.run(app::Command::OpenProfile);
         },
         settingsTold("Pitvault_recentProfiles.json"), false},
    };
    for (const Writer& writer : writers) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeFile(m_dir / "save1", kProfile);
        writeFile(m_dir / "Pitvault_userXnames.json", textBytes("{\n    \"MYCAR\": \"0xAB0102CD\"\n}"));
        EXPECT_EQ(problemsOnAFullDisk(writer, m_dir), "") << writer.name;
    }
}

}  // namespace
}  // namespace pitvault::app

#endif
