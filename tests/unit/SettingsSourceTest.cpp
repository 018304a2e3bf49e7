/*
 * Checks when a settings file must be read again and when the table in memory can be kept. A
 * SettingsSource reads the file, is told by taken() that the table accepted what was read, and
 * then answers through unchanged() whether a new load may be skipped. Until taken() follows a
 * read, and again after forget(), the answer is no. Several sources can share one
 * WorkingFolderLook and so see the same state of the folder. Most cases use a FakeFileSystem;
 * those about folder time stamps and symbolic links need a real disk.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "files/LocalFileSystem.h"
#include "settings/SettingsSource.h"
#include "support/FakeFileSystem.h"

namespace pitvault::settings {
namespace {

// The first name is the current file, the second the legacy one.
constexpr SettingsFileNames kNames{"Pitvault_test.json", "Pitvault_test.txt"};

files::Bytes text(std::string_view s) {
    return files::Bytes(s.begin(), s.end());
}

struct Case {
    const char* what;
    // The working folder before the load.
    std::function<void(test::FakeFileSystem&)> before;
    // What happens between the load and the look.
    std::function<void(test::FakeFileSystem&)> after;
    bool unchanged;
};

TEST(SettingsSource, AFileIsReadAgainOnlyWhenWhatTheTableCameFromMayHaveChanged) {
    const auto none = [](test::FakeFileSystem&) {};
    // The returned function keeps the pointer, not a copy of the text, which is fine for the
    // string literals passed below.
    const auto current = [](const char* value) {
        return [value](test::FakeFileSystem& fs) { fs.put("Pitvault_test.json", text(value)); };
    };
    const auto legacy = [](const char* value) {
        return [value](test::FakeFileSystem& fs) { fs.put("Pitvault_test.txt", text(value)); };
    };
    // Two kinds of source are never taken as unchanged, even when nothing happened: one that read
    // the legacy file and one whose current file was damaged. A file written back with the same
    // content, by contrast, does count as unchanged.
    const std::vector<Case> cases = {
        {"neither file, nothing made", none, none, true},
        {"neither file, then the current one", none, current("{}"), false},
        {"neither file, then the legacy one", none, legacy("{}"), false},
        {"the current file, untouched", current("{\"a\": 1}"), none, true},
        {"the current file, written back as it was", current("{\"a\": 1}"), current("{\"a\": 1}"), true},
        {"the current file, rewritten", current("{\"a\": 1}"), current("{\"a\": 2}"), false},
        {"the current file, removed", current("{}"),
         [](test::FakeFileSystem& fs) { static_cast<void>(fs.remove("Pitvault_test.json")); }, false},
        {"only the legacy file, untouched", legacy("{}"), none, false},
        {"only the legacy file, rewritten", legacy("{}"), legacy("{\"a\": 1}"), false},
        {"a damaged current file", current("{"), none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        c.before(fs);
        SettingsSource source(kNames);
        // Before the first read there is nothing to compare with, so the answer must be no even in
        // an empty folder.
        EXPECT_FALSE(source.unchanged(fs));
        // The result is ignored because the damaged file makes this read fail, and the steps after
        // it must still run for that case.
        static_cast<void>(source.read(fs));
        source.taken();
        c.after(fs);
        EXPECT_EQ(source.unchanged(fs), c.unchanged);
    }
}

TEST(SettingsSource, OnlyAReadTheTableTookIsGoneBy) {
    test::FakeFileSystem fs;
    fs.put("Pitvault_test.json", text("{}"));
    SettingsSource source(kNames);
    ASSERT_TRUE(source.read(fs).ok());
    // A successful read is not enough: if the table then rejected the content, skipping the next
    // load would hide the problem.
    EXPECT_FALSE(source.unchanged(fs));
    source.taken();
    EXPECT_TRUE(source.unchanged(fs));
    source.forget();
    EXPECT_FALSE(source.unchanged(fs));

    // A read the table refused leaves nothing behind, not even the mark of an earlier one.
    source.taken();
    ASSERT_TRUE(source.read(fs).ok());
    EXPECT_FALSE(source.unchanged(fs));
}

TEST(SettingsSource, LoadsGivenOneLookSeeTheWorkingFolderAsItWasAtTheFirstOfThem) {
    test::FakeFileSystem fs;
    SettingsSource first(kNames);
    // Other file names, so that a file can later appear for this source alone.
    SettingsSource second({"Pitvault_other.json", "Pitvault_other.txt"});
    // Neither file exists, yet the read succeeds, so a missing file is a state that can be
    // remembered too.
    for (SettingsSource* source : {&first, &second}) {
        ASSERT_TRUE(source->read(fs).ok());
        source->taken();
    }
    const WorkingFolderLook folder;
    EXPECT_TRUE(first.unchanged(fs, folder));
    fs.put("Pitvault_other.json", text("{}"));
    // The first source's question filled the look. This one reuses it and doesn't see the file
    // just made.
    EXPECT_TRUE(second.unchanged(fs, folder));
    // The next load looks again.
    EXPECT_FALSE(second.unchanged(fs));
}

#ifndef _WIN32
// On a real disk, from a working folder of its own whose time stamp is set back past the 2 s tick.
class SettingsSourceOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_root =
            std::filesystem::temp_directory_path() / ("pitvault-settings-source-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "work");
        std::filesystem::create_directories(m_root / "elsewhere");
        // The working folder belongs to the whole process, so the old one is kept for TearDown to
        // restore.
        m_before = std::filesystem::current_path();
        std::filesystem::current_path(m_root / "work");
    }
    void TearDown() override {
        // Leaves the folder before it is deleted, so the process never stands in a folder that is
        // gone.
        std::filesystem::current_path(m_before);
        std::filesystem::remove_all(m_root);
    }
    // Must come after the last name is made or removed in the folder, since each such change sets
    // its time stamp to now. Three seconds back is safely beyond the 2 s tick.
    static void ageWorkingFolder() {
        std::filesystem::last_write_time(".", std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3));
    }
    // The stream is a temporary, so the file is flushed and closed when this returns.
    static void write(const std::filesystem::path& file) { std::ofstream(file) << "{\"a\": 1}"; }

    files::LocalFileSystem m_fs;
    std::filesystem::path m_root;
    std::filesystem::path m_before;
};

TEST_F(SettingsSourceOnDisk, AnOldFolderWithoutTheFileIsNotLookedThroughAgainUntilANameIsMadeInIt) {
    ageWorkingFolder();
    SettingsSource source(kNames);
    ASSERT_TRUE(source.read(m_fs).ok());
    source.taken();
    EXPECT_TRUE(source.unchanged(m_fs));
    // Making a name in the folder renews its time stamp, which was three seconds old at the read.
    write("Pitvault_test.json");
    EXPECT_FALSE(source.unchanged(m_fs));
}

TEST_F(SettingsSourceOnDisk, ALinkThatLeadsNowhereIsLookedThroughAtEveryLoad) {
    for (const char* name : {"Pitvault_test.json", "Pitvault_test.txt"}) {
        SCOPED_TRACE(name);
        // The first pass leaves the target behind. Without this the second link would lead to a
        // real file from the start.
        std::filesystem::remove(m_root / "elsewhere" / "target");
        std::filesystem::create_symlink(m_root / "elsewhere" / "target", name);
        ageWorkingFolder();
        SettingsSource source(kNames);
        // A link without a target reads like a missing file, not like an error.
        ASSERT_TRUE(source.read(m_fs).ok());
        source.taken();
        // The file it leads to appears in another folder: the working folder does not change.
        write(m_root / "elsewhere" / "target");
        EXPECT_FALSE(source.unchanged(m_fs));
        // Removes the link itself, not its target, so the next pass has only its own name in the
        // folder.
        std::filesystem::remove(name);
    }
}
#endif

}  // namespace
}  // namespace pitvault::settings
