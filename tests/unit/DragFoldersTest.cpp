// The folders of dragged-out files that killed runs left in the temporary folder, on the real disk: only there are
// owners, links and processes what they are.
#ifndef _WIN32

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "files/DragFolders.h"

namespace pitvault::files {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been waited for: no process has it until the system gives it again.
pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class DragFolders : public ::testing::Test {
protected:
    void SetUp() override {
        m_temporary = fs::temp_directory_path() / ("pitvault-stale-drags-test-" + std::to_string(::getpid()));
        fs::remove_all(m_temporary);
        fs::create_directories(m_temporary);
    }
    void TearDown() override { fs::remove_all(m_temporary); }

    fs::path folderWithAFile(const std::string& name) const {
        const fs::path folder = m_temporary / name;
        fs::create_directories(folder / "1");
        std::ofstream(folder / "1" / "RX7.u2cc") << "slot";
        return folder;
    }

    fs::path m_temporary;
};

TEST_F(DragFolders, OnlyTheFolderOfARunThatEndedGoes) {
    const std::string ended = std::to_string(endedProcessId());
    const std::string running = std::to_string(::getpid());
    const fs::path left = folderWithAFile("pitvault-drag-" + ended + "-Ab12Cd");
    // A link inside leads to a file of the user's, which stays.
    const fs::path usersFile = m_temporary / "users-file";
    std::ofstream(usersFile) << "mine";
    fs::create_symlink(usersFile, left / "1" / "link");
    fs::create_directory_symlink(m_temporary, left / "up");

    const std::string stay[] = {
        "pitvault-drag-" + running + "-Ab12Cd",
        // Not named as a drag folder of this program.
        "pitvault-drag-Ab12Cd",
        "pitvault-drag-" + ended + "-Ab12C",
        "pitvault-drag-" + ended + "-Ab12Cd7",
        "pitvault-drag-" + ended + "-Ab.2Cd",
        "pitvault-drag--Ab12Cd",
        "pitvault-drag-x" + ended + "-Ab12Cd",
        "other-drag-" + ended + "-Ab12Cd",
    };
    for (const std::string& name : stay) {
        folderWithAFile(name);
    }
    // Named as one, but a file, and a link to a folder of the user's.
    std::ofstream(m_temporary / ("pitvault-drag-" + ended + "-File00"));
    const fs::path usersFolder = folderWithAFile("users-folder");
    fs::create_directory_symlink(usersFolder, m_temporary / ("pitvault-drag-" + ended + "-Link00"));
    // Another user's, where this test may hand one over.
    const fs::path othersFolder = folderWithAFile("pitvault-drag-" + ended + "-Other0");
    const bool handedOver = ::geteuid() == 0 && ::chown(othersFolder.c_str(), 65534, 65534) == 0;

    removeStaleDragFolders(m_temporary.string());

    EXPECT_FALSE(fs::exists(fs::symlink_status(left)));
    EXPECT_TRUE(fs::exists(usersFile));
    for (const std::string& name : stay) {
        EXPECT_TRUE(fs::exists(m_temporary / name / "1" / "RX7.u2cc")) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(m_temporary / ("pitvault-drag-" + ended + "-File00")));
    EXPECT_TRUE(fs::is_symlink(m_temporary / ("pitvault-drag-" + ended + "-Link00")));
    EXPECT_TRUE(fs::exists(usersFolder / "1" / "RX7.u2cc"));
    EXPECT_EQ(fs::exists(othersFolder), handedOver);
}

}  // namespace
}  // namespace pitvault::files

#endif
