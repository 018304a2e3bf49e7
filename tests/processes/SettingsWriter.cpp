// A stand-in for one Pitvault window that shares its working folder with another: it adds XNAMEs through the
// Add XNAME command, registers builds in the preset history and remembers folders, all on the real disk, as fast
// as it can.
//
//   pitvault_settings_writer FOLDER PREFIX COUNT FOLDER_KIND
//
// It starts once the file "go" appears in FOLDER, so that two of them run at the same moment. Each XNAME and
// preset name is PREFIX followed by its number (0 .. COUNT-1); each remembered folder of the kind numbered
// FOLDER_KIND is "/PREFIX/number". Exits with 0 when every change was made, else tells the failures and exits with 1.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Application.h"
#include "files/LocalFileSystem.h"
#include "support/FakePrompts.h"
#include "support/FakeTimers.h"
#include "support/FakeView.h"

using namespace pitvault;

namespace {

// Long enough for a loaded machine to start the other writer.
constexpr auto kStartWait = std::chrono::seconds(20);

files::Bytes presetData(const std::string& prefix, int number) {
    files::Bytes data(748, 0);
    data[0] = static_cast<std::uint8_t>(number);
    data[1] = static_cast<std::uint8_t>(number >> 8);
    std::copy(prefix.begin(), prefix.end(), data.begin() + 2);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pitvault_settings_writer FOLDER PREFIX COUNT FOLDER_KIND\n");
        return 2;
    }
    const std::string prefix = argv[2];
    const int count = std::stoi(argv[3]);
    const auto folderKind = static_cast<app::DirKey>(std::stoi(argv[4]));
    std::filesystem::current_path(argv[1]);
    const auto giveUp = std::chrono::steady_clock::now() + kStartWait;
    while (!std::filesystem::exists("go")) {
        if (std::chrono::steady_clock::now() > giveUp) {
            std::fprintf(stderr, "%s: never told to start\n", prefix.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    files::LocalFileSystem fs;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeView view;
    app::Application window(fs, prompts, timers);
    window.attachView(view);
    int failures = 0;
    const auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", prefix.c_str(), what.c_str());
        ++failures;
    };
    if (!window.startUp()) {
        fail("the settings could not be read");
    }
    // The preset history and the folders as another window's commands change them.
    presets::PresetHistory history;
    app::DirectoryHistory folders;
    for (int number = 0; number < count && failures == 0; ++number) {
        const std::string name = prefix + std::to_string(number);
        char hashText[16];
        // Never the empty slot's hash 0x00000000, which no car may have.
        std::snprintf(hashText, sizeof hashText, "0x%08X", number + 1);
        prompts.xnameEntries.push_back(app::XnameFields{name, hashText});
        window.run(app::Command::AddXname);
        for (const std::string& refusal : prompts.xnameRefusals) {
            fail(refusal);
        }
        prompts.xnameRefusals.clear();
        if (const Result<void> registered =
                history.registerBuild(fs, presetData(prefix, number), name, "/" + prefix + "/" + name + ".bin");
            !registered) {
            fail(registered.error());
        }
        if (const Result<void> remembered =
                folders.remember(fs, folderKind, "/" + prefix + "/" + name + "/x", files::PathPlatform::Posix);
            !remembered) {
            fail(remembered.error());
        }
    }
    for (const test::FakePrompts::Box& box : prompts.boxes) {
        fail(box.text);
    }
    return failures == 0 ? 0 : 1;
}
