// Saves on a real disk that fills up: the child process may grow no file past a limit, as on a
// full disk, and the parent looks at what is left on disk.
#ifndef _WIN32

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Application.h"
#include "files/LocalFileSystem.h"
#include "support/FakePrompts.h"
#include "support/FakeTimers.h"
#include "support/FakeView.h"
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

// Runs `story` in a child process that can't grow a file past `limit` bytes; true when the child
// ended normally with `story` returning true.
bool runWithFileSizeLimit(rlim_t limit, const std::function<bool()>& story) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(story() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("pitvault-full-disk-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        m_profile = m_dir / "save1";
        writeFile(m_profile, test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Opens the profile, changes a slot, then lets `save` run; true when the save reported success.
    bool openChangeAndSave(const std::function<bool(Application&, test::FakePrompts&)>& save) {
        // The program keeps its settings files in the working folder: here, this test's own.
        fs::current_path(m_dir);
        files::LocalFileSystem disk;
        test::FakePrompts prompts;
        test::FakeTimers timers;
        test::FakeView view;
        Application app(disk, prompts, timers);
        app.attachView(view);
        prompts.fileChoices.push_back(m_profile.string());
        app.profile().openProfile();
        app.state().garages.myCarsSlots[0].record.bytes()[100] ^= 0xFF;
        app.state().dirtyFlag = true;
        return save(app, prompts);
    }

    fs::path m_dir;
    fs::path m_profile;
};

TEST_F(FullDisk, SaveAsOntoTheOpenProfileKeepsEveryByteOutsideTheSlotArea) {
    const files::Bytes before = readFile(m_profile);
    // The disk fills up part-way through the slot area, which ends at byte 32805.
    const bool changesKept = runWithFileSizeLimit(30000, [&] {
        return openChangeAndSave([&](Application& app, test::FakePrompts& prompts) {
            prompts.fileChoices.push_back(m_profile.string());
            app.profile().saveProfileAs();
            return app.state().dirtyFlag && prompts.boxes.size() == 1 &&
                   prompts.boxes[0].text.find("use Save or Save As to try again") != std::string::npos;
        });
    });
    EXPECT_TRUE(changesKept);
    const files::Bytes after = readFile(m_profile);
    ASSERT_EQ(after.size(), 54966u);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 1196, after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 30000, before.end(), after.begin() + 30000));
    EXPECT_EQ(after[1196 + 100], before[1196 + 100] ^ 0xFF);
}

TEST_F(FullDisk, SaveIntoAProfileCutShortWritesNothing) {
    const files::Bytes shortened(100, 0x42);
    ASSERT_TRUE(runWithFileSizeLimit(40000, [&] {
        return openChangeAndSave([&](Application& app, test::FakePrompts&) {
            writeFile(m_profile, shortened);
            return !app.profile().saveProfile() && app.state().dirtyFlag;
        });
    }));
    EXPECT_EQ(readFile(m_profile), shortened);
}

TEST_F(FullDisk, ACopyThatDoesNotFitLeavesNoFileBehind) {
    const fs::path copy = m_dir / "copy";
    ASSERT_TRUE(runWithFileSizeLimit(30000, [&] {
        return openChangeAndSave([&](Application& app, test::FakePrompts& prompts) {
            prompts.fileChoices.push_back(copy.string());
            app.profile().saveProfileAs();
            return app.state().dirtyFlag && prompts.boxes.size() == 1 &&
                   prompts.boxes[0].text.find("No copy was made.") != std::string::npos;
        });
    }));
    EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
}  // namespace pitvault::app

#endif
