#include <filesystem>
#include <gtest/gtest.h>

#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "support/FakeFileSystem.h"

namespace pitvault::files {
namespace {

using Fault = test::FakeFileSystem::WriteFault;

const std::vector<Region> kRegions{{2, {0xA1, 0xA2}}, {6, {0xB1}}};
const Bytes kOriginal{0, 1, 2, 3, 4, 5, 6, 7};

TEST(FileWriter, UpdatesOnlyTheRegionsInPlace) {
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    const WriteOutcome outcome = writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(fs.contents("p"), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
}

TEST(FileWriter, EveryFailingStepIsReportedAndSaysWhetherTheFileChanged) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        bool touched;
        std::string reason;
    };
    const Case cases[] = {
        {"open refused", [](auto& fs) { fs.failOpen("p", "Permission denied"); }, false, "Permission denied"},
        {"first write fails",
         [](auto& fs) {
             fs.failWrite(Fault{1, 0, "No space left on device"});
         },
         false, "No space left on device"},
        {"second write fails",
         [](auto& fs) {
             fs.failWrite(Fault{2, 0, "Input/output error"});
         },
         true, "Input/output error"},
        {"short first write",
         [](auto& fs) {
             fs.failWrite(Fault{1, 1, ""});
         },
         true, "only 1 of 2 bytes could be written"},
        {"flush fails", [](auto& fs) { fs.failStep("flush", "No space left on device"); }, true,
         "No space left on device"},
        {"sync fails", [](auto& fs) { fs.failStep("sync", "Input/output error"); }, true, "Input/output error"},
        {"close fails", [](auto& fs) { fs.failStep("close", "Input/output error"); }, true, "Input/output error"},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        c.arrange(fs);
        const WriteOutcome outcome = writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.fileTouched, c.touched) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        if (!c.touched) {
            EXPECT_EQ(fs.contents("p"), kOriginal) << c.what;
        }
    }
}

TEST(FileWriter, ReplacingAFileCountsAsTouchingItFromTheStart) {
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    fs.failWrite(Fault{1, 0, "No space left on device"});
    const WriteOutcome outcome = writeWholeFile(fs, "p", Bytes{9, 9});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.fileTouched);
}

class LocalFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("pitvault-fs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
    LocalFileSystem m_fs;
};

TEST_F(LocalFileSystemTest, WritesReadsAndUpdatesFilesWithUtf8Names) {
    const std::string file = path("Spi\xC3\xA9l save");
    ASSERT_TRUE(writeWholeFile(m_fs, file, kOriginal).ok);
    ASSERT_TRUE(m_fs.exists(file));
    ASSERT_TRUE(writeRegions(m_fs, file, WriteMode::UpdateInPlace, kRegions).ok);
    const ReadResult read = m_fs.readAll(file);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
    EXPECT_EQ(m_fs.readUpTo(file, 3).bytes, (Bytes{0, 1, 0xA1}));
}

TEST_F(LocalFileSystemTest, MissingFilesAndFoldersGiveTheSystemReason) {
    const ReadResult missing = m_fs.readAll(path("none"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_FALSE(writeRegions(m_fs, path("none"), WriteMode::UpdateInPlace, kRegions).ok);
    EXPECT_FALSE(m_fs.exists(path("none")));

    EXPECT_EQ(m_fs.readAll(m_dir.string()).reason, "Is a directory");
    const WriteOutcome folder = writeWholeFile(m_fs, m_dir.string(), kOriginal);
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.fileTouched);
    EXPECT_EQ(folder.reason, "Is a directory");
}

}  // namespace
}  // namespace pitvault::files
