/*
 * Runs LocalFileSystem on real files, folders, links and pipes, and checks both what it gives back
 * and the words it fails with. The fixture gives each test an empty folder and removes it
 * afterwards. Files are mostly written with saveWholeFile, which puts a new file in the place of
 * the old one, while updateInPlace changes the bytes of the file that is there. The tests of open
 * files and versions rest on that difference. Calls that might wait on a pipe run on a second
 * thread with a time limit, so a hang becomes a failure.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <system_error>

#include "files/LocalFileSystem.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/FileWriter.h"
#include "settings/SettingsFile.h"

namespace pitvault::files {
namespace {

// Over kOriginal these give 0, 1, A1, A2, 4, 5, B1, 7: two bytes from offset 2 and one at offset
// 6. Both regions lie within its 8 bytes, so the length stays the same.
const std::vector<Region> kRegions{{2, {0xA1, 0xA2}}, {6, {0xB1}}};
const Bytes kOriginal{0, 1, 2, 3, 4, 5, 6, 7};

// The regions written in place, as Save writes them.
bool updateInPlace(LocalFileSystem& fs, const std::string& file) {
    Result<std::unique_ptr<OutputFile>, IoError> opened = fs.openForUpdate(file);
    // Stops at the first step that fails, so a failed open is never dereferenced. The result of
    // close() counts too.
    return opened && writeRegionsInto(**opened, kRegions) && (*opened)->close();
}

class LocalFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of one run apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("pitvault-fs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short can leave a folder of this name, and its files would spoil the
        // counts and listings.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }

#ifndef _WIN32
    // The name may hold a folder, as in "library/pipe", which has to exist by then. The check is
    // an EXPECT because an ASSERT can't be used in a function that returns a value.
    std::string fifo(const char* name) const {
        const std::string fifoPath = path(name);
        EXPECT_EQ(::mkfifo(fifoPath.c_str(), 0600), 0);
        return fifoPath;
    }

    // Runs `call`, which must not wait for a partner at the other end of `fifoPath`. Should it wait,
    // the test opens that other end so that the call comes back and the test can end.
    template <typename Outcome>
    static Outcome withoutBlocking(const std::string& fifoPath, std::function<Outcome()> call) {
        // The future of std::async waits for its thread when it is destroyed, so giving up on a
        // blocked call isn't enough: it has to be set free.
        std::future<Outcome> result = std::async(std::launch::async, std::move(call));
        if (result.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) {
            ADD_FAILURE() << "blocked on " << fifoPath;
            // Opened for both reading and writing, this end serves a call that waits for a writer
            // as well as one that waits for a reader, and it doesn't wait itself.
            const int partner = ::open(fifoPath.c_str(), O_RDWR | O_NONBLOCK);
            // Keeps the other end open long enough for the blocked call to wake up. Closing it
            // afterwards lets a read come to its end.
            result.wait_for(std::chrono::milliseconds(200));
            ::close(partner);
        }
        // Waits until the call is over, so what the caller's lambda captured by reference stays
        // valid.
        return result.get();
    }
#endif

    std::filesystem::path m_dir;
    LocalFileSystem m_fs;
};

TEST_F(LocalFileSystemTest, WritesReadsAndUpdatesFilesWithUtf8Names) {
    // An accented letter as its two UTF-8 bytes. The escape ends at the "l", which is no hex
    // digit.
    const std::string file = path("Spi\xC3\xA9l save");
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal).ok());
    ASSERT_TRUE(m_fs.exists(file));
    ASSERT_TRUE(updateInPlace(m_fs, file));
    const Result<Bytes> read = m_fs.readUpTo(file, 1024);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
    // A file longer than the limit isn't an error: its first bytes are given.
    EXPECT_EQ(*m_fs.readUpTo(file, 3), (Bytes{0, 1, 0xA1}));
    ASSERT_TRUE(saveWholeFile(m_fs, file, Bytes{9}).ok());
    // The shorter content has to stand alone, with none of the 8 old bytes left after it.
    EXPECT_EQ(*m_fs.readUpTo(file, 1024), Bytes{9});
}

TEST_F(LocalFileSystemTest, MissingFilesAndFoldersGiveTheSystemReason) {
    const Result<Bytes> missing = m_fs.readUpTo(path("none"), 1024);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "No such file or directory");
    // Opening for an update doesn't create the file, as the check of exists() after it confirms.
    EXPECT_EQ(m_fs.openForUpdate(path("none")).error().reason, "No such file or directory");
    EXPECT_FALSE(m_fs.exists(path("none")));

    EXPECT_EQ(m_fs.readUpTo(m_dir.string(), 1024).error(), "Is a directory");
    const WriteOutcome folder = saveWholeFile(m_fs, m_dir.string(), kOriginal);
    EXPECT_FALSE(folder.ok());
    // Tells the caller that what was at the path is still as it was. The reason is a text of the
    // writer, not the system's.
    EXPECT_EQ(folder.error().left, WriteFailure::Left::Unchanged);
    EXPECT_EQ(folder.error().reason, "it is a folder");
}

TEST_F(LocalFileSystemTest, RenameReplacesRemoveDeletesAndSameFileSeesThroughSpellings) {
    const std::string a = path("a");
    const std::string b = path("b");
    ASSERT_TRUE(saveWholeFile(m_fs, a, kOriginal).ok());
    ASSERT_TRUE(saveWholeFile(m_fs, b, Bytes{9}).ok());
    EXPECT_FALSE(m_fs.sameFile(a, b));
    // Another spelling of the same path: the files are compared, not the texts.
    EXPECT_TRUE(m_fs.sameFile(b, (m_dir / "." / "b").string()));

    ASSERT_TRUE(m_fs.rename(a, b).ok());
    EXPECT_EQ(*m_fs.readUpTo(b, 1024), kOriginal);
    EXPECT_FALSE(m_fs.exists(a));
    // Even a path and itself aren't the same file once nothing is there.
    EXPECT_FALSE(m_fs.sameFile(a, a));
#ifdef _WIN32
    // The system's own wording of ERROR_FILE_NOT_FOUND, which MoveFileExW gives.
    EXPECT_EQ(m_fs.rename(a, b).error().reason, std::system_category().message(2));
#else
    EXPECT_EQ(m_fs.rename(a, b).error().reason, "No such file or directory");
#endif

    ASSERT_TRUE(m_fs.remove(b).ok());
    EXPECT_FALSE(m_fs.exists(b));
    // Removing what is already gone counts as success, so a clean-up needs no check beforehand.
    EXPECT_TRUE(m_fs.remove(b).ok());
}

TEST_F(LocalFileSystemTest, AFolderIsMadeOnceAndListsOnlyItsFiles) {
    const std::string folder = path("backups");
    ASSERT_TRUE(m_fs.createDirectory(folder).ok());
    // A folder that is already there is fine. A file of that name is not, as the end of the test
    // shows.
    ASSERT_TRUE(m_fs.createDirectory(folder).ok());
    ASSERT_TRUE(saveWholeFile(m_fs, folder + "/sav\xC3\xA9-20261216-074009", kOriginal).ok());
    ASSERT_TRUE(m_fs.createDirectory(folder + "/inner").ok());
    const Result<std::vector<std::string>> listed = m_fs.listFiles(folder);
    ASSERT_TRUE(listed.ok());
    // Gives bare names without the folder's path, and leaves out "inner".
    EXPECT_EQ(*listed, std::vector<std::string>{"sav\xC3\xA9-20261216-074009"});

    EXPECT_EQ(m_fs.listFiles(path("none")).error(), "No such file or directory");
    ASSERT_TRUE(saveWholeFile(m_fs, path("file"), kOriginal).ok());
    EXPECT_FALSE(m_fs.createDirectory(path("file")).ok());
    // Makes one level at a time: a missing parent is an error and isn't made on the way.
    EXPECT_FALSE(m_fs.createDirectory(path("none/inner")).ok());
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, AListingLeavesOutLinksWhateverTheyLeadToAndPipes) {
    const std::filesystem::path folder = path("backups");
    std::filesystem::create_directories(folder / "inner");
    ASSERT_TRUE(saveWholeFile(m_fs, (folder / "file").string(), kOriginal).ok());
    // These targets count from the folder that holds the links, so the first two lead to something
    // and the third to nothing.
    std::filesystem::create_symlink("file", folder / "to-file");
    std::filesystem::create_symlink("inner", folder / "to-inner");
    std::filesystem::create_symlink("missing", folder / "to-missing");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    Result<std::vector<std::string>> listed = m_fs.listFiles(folder.string());
    ASSERT_TRUE(listed.ok());
    // The order in which a folder is listed is up to the file system.
    std::ranges::sort(*listed);
    EXPECT_EQ(*listed, std::vector<std::string>{"file"});
    EXPECT_EQ(m_fs.listFiles((folder / "file").string()).error(), "Not a directory");
}

TEST_F(LocalFileSystemTest, AListingGivesEachEntrysKindSizeAndTimeAndStopsAtItsBound) {
    const std::filesystem::path folder = path("library");
    std::filesystem::create_directories(folder / "inner");
    const std::string file = (folder / "sav\xC3\xA9.u2cc").string();
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal).ok());
    // Well in the past, so the time in the listing can't be mistaken for the time of the test
    // itself.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(5));
    Result<std::vector<FolderEntry>> listed = m_fs.listEntries(folder.string(), 10);
    ASSERT_TRUE(listed.ok());
    std::ranges::sort(*listed, {}, &FolderEntry::name);
    // Has to hold before the entries are indexed. After sorting, "inner" comes before "sav".
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0].name, "inner");
    EXPECT_EQ((*listed)[0].kind, EntryKind::Folder);
    EXPECT_EQ((*listed)[1].name, "sav\xC3\xA9.u2cc");
    EXPECT_EQ((*listed)[1].kind, EntryKind::Regular);
    EXPECT_EQ((*listed)[1].size, 8u);
    // Both ways of asking for the time have to agree exactly, without rounding in one of them.
    EXPECT_EQ((*listed)[1].modified, *m_fs.modificationTime(file));

    // At the bound the listing ends early and still succeeds. Which of the two entries is given
    // isn't fixed, so just the count is checked.
    EXPECT_EQ(m_fs.listEntries(folder.string(), 1)->size(), 1u);
    // An empty folder is a success with no entries, unlike a missing folder or a file, which are
    // errors.
    EXPECT_TRUE(m_fs.listEntries((folder / "inner").string(), 10)->empty());
    EXPECT_FALSE(m_fs.listEntries(path("none"), 10).ok());
    EXPECT_FALSE(m_fs.listEntries(file, 10).ok());
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, AListingFollowsNoLinkAndOpensNoPipe) {
    const std::filesystem::path folder = path("library");
    std::filesystem::create_directories(folder / "inner");
    ASSERT_TRUE(saveWholeFile(m_fs, (folder / "file").string(), kOriginal).ok());
    std::filesystem::create_symlink("file", folder / "to-file");
    std::filesystem::create_directory_symlink("inner", folder / "to-inner");
    std::filesystem::create_symlink("missing", folder / "to-missing");
    // Needs the "library" folder made above.
    const std::string pipe = fifo("library/pipe");
    Result<std::vector<FolderEntry>> listed = m_fs.listEntries(folder.string(), 10);
    ASSERT_TRUE(listed.ok());
    std::ranges::sort(*listed, {}, &FolderEntry::name);
    std::vector<std::pair<std::string, EntryKind>> kinds;
    for (const FolderEntry& entry : *listed) {
        kinds.emplace_back(entry.name, entry.kind);
    }
    // A link is reported as a link, whether it leads to a file, to a folder or nowhere.
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, EntryKind>>{{"file", EntryKind::Regular},
                                                                     {"inner", EntryKind::Folder},
                                                                     {"pipe", EntryKind::Other},
                                                                     {"to-file", EntryKind::Link},
                                                                     {"to-inner", EntryKind::Link},
                                                                     {"to-missing", EntryKind::Link}}));

    // The folder asked for may not be a link either, so a caller that wants to list a linked
    // folder has to resolve the link first.
    EXPECT_EQ(m_fs.listEntries((folder / "to-inner").string(), 10).error(), "Not a directory");
    EXPECT_EQ(m_fs.listEntries((folder / "file").string(), 10).error(), "Not a directory");
    // Opening the pipe in order to list it could wait for a partner, hence the time limit.
    const Result<std::vector<FolderEntry>> fromPipe =
        withoutBlocking<Result<std::vector<FolderEntry>>>(pipe, [&] { return m_fs.listEntries(pipe, 10); });
    EXPECT_EQ(fromPipe.error(), "Not a directory");
}
#endif

TEST_F(LocalFileSystemTest, AFolderVersionIsGivenOnlyForAnOldFolderAndLostWithAnyNameMadeOrRemovedInIt) {
    const std::filesystem::path folder = path("settings");
    std::filesystem::create_directories(folder);
    // Sets the folder's time three seconds back, which is old enough for a version to be given.
    const auto aged = [&] {
        std::filesystem::last_write_time(folder,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3));
    };
    // Just made: another change could still fall on the same time stamp, so no version is given.
    EXPECT_EQ(m_fs.folderVersion(folder.string()), std::nullopt);
    aged();
    const std::optional<FileVersion> old = m_fs.folderVersion(folder.string());
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(m_fs.folderVersion(folder.string()), old);

    const std::string file = (folder / "Pitvault_x.json").string();
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal).ok());
    // A new name in the folder renews its time stamp, which makes it too young again.
    EXPECT_EQ(m_fs.folderVersion(folder.string()), std::nullopt);
    // Aged before the removal: otherwise the missing version at the end could still be due to the
    // save and would prove nothing about remove().
    aged();
    EXPECT_EQ(m_fs.folderVersion(file), std::nullopt);
    ASSERT_TRUE(m_fs.remove(file).ok());
    EXPECT_EQ(m_fs.folderVersion(folder.string()), std::nullopt);
}

TEST_F(LocalFileSystemTest, AVersionIsGivenOnlyForAFileOlderThanATimeStampTickAndChangesWithAnyWrite) {
    const std::string file = path("settings.json");
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal));
    // Just written: another write in the same tick could keep the time stamp.
    EXPECT_EQ(m_fs.version(file), std::nullopt);
    // One fixed time for both agings. With a new "now" each time the stamps would differ, and the
    // last comparison would pass because of them.
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3);
    const auto aged = [&] { std::filesystem::last_write_time(file, stamp); };
    aged();
    const std::optional<FileVersion> old = m_fs.version(file);
    ASSERT_TRUE(old.has_value());
    // Asking twice without a write in between has to give equal versions, or a caller would see
    // changes that never happened.
    EXPECT_EQ(m_fs.version(file), old);

    // The same size and time stamp, moved over the name: only the serial number tells it apart.
    ASSERT_TRUE(saveWholeFile(m_fs, file, Bytes{7, 6, 5, 4, 3, 2, 1, 0}));
    aged();
    EXPECT_NE(m_fs.version(file), old);
    EXPECT_EQ(m_fs.version(path("missing")), std::nullopt);
    // A folder has no version here; folderVersion is the call for it.
    EXPECT_EQ(m_fs.version(m_dir.string()), std::nullopt);
}
#endif

// A write over a file that the game saves too reads through the descriptor it writes through, and looks
// whether the name still leads to it.
TEST_F(LocalFileSystemTest, AnOpenFileReadsWhatItHoldsNowAndTellsWhetherItsNameStillLeadsToIt) {
    const std::string file = path("save1");
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal).ok());
    Result<std::unique_ptr<OutputFile>, IoError> opened = m_fs.openForUpdate(file);
    ASSERT_TRUE(opened.ok());
    // Stays open to the end of the test, while the file is changed and then replaced under its
    // name.
    OutputFile& held = **opened;
    EXPECT_EQ(*held.readUpTo(1024), kOriginal);
    // Starts from the first byte again, not from where the read before it stopped.
    EXPECT_EQ(*held.readUpTo(3), (Bytes{0, 1, 2}));
    EXPECT_TRUE(*held.isAt(file));
    // A name that leads nowhere is a plain "no" and not an error.
    EXPECT_FALSE(*held.isAt(path("none")));

    ASSERT_TRUE(updateInPlace(m_fs, file));
    // The update came through a second opening of the same file, so the held one sees the new
    // bytes and still belongs to the name.
    EXPECT_EQ(*held.readUpTo(1024), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
    EXPECT_TRUE(*held.isAt(file));
#ifndef _WIN32
    // Windows moves nothing over a file that a program holds open.
    ASSERT_TRUE(saveWholeFile(m_fs, file, Bytes{9}).ok());
    // The save put another file under the name. The held one still reads the old file, so a write
    // through it would no longer reach what the name leads to.
    EXPECT_FALSE(*held.isAt(file));
    EXPECT_EQ(*held.readUpTo(1024), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
#endif
    EXPECT_TRUE(held.close().ok());
}

TEST_F(LocalFileSystemTest, AnExchangeSwapsTwoFilesOrChangesNothing) {
    const std::string a = path("a");
    const std::string b = path("b");
    ASSERT_TRUE(saveWholeFile(m_fs, a, Bytes{1}).ok());
    ASSERT_TRUE(saveWholeFile(m_fs, b, Bytes{2}).ok());
    // Both names have to exist. Afterwards each leads to what the other held.
    ASSERT_TRUE(m_fs.exchange(a, b).ok());
    EXPECT_EQ(*m_fs.readUpTo(a, 16), Bytes{2});
    EXPECT_EQ(*m_fs.readUpTo(b, 16), Bytes{1});

    const IoStatus missing = m_fs.exchange(a, path("none"));
    ASSERT_FALSE(missing.ok());
    // Keeps a plain failure apart from a file system that can't exchange at all.
    EXPECT_FALSE(missing.error().unsupported);
    EXPECT_EQ(*m_fs.readUpTo(a, 16), Bytes{2});
    // A failed exchange leaves the first file alone and doesn't create the missing one.
    EXPECT_FALSE(m_fs.exists(path("none")));
}

TEST_F(LocalFileSystemTest, AReplacementThatCantTakeThePlaceLeavesNoSideFile) {
    const std::string file = path("Pitvault_x.json");
    ASSERT_TRUE(saveWholeFile(m_fs, file, kOriginal).ok());
    ASSERT_TRUE(saveWholeFile(m_fs, file, Bytes{7}).ok());
    EXPECT_EQ(*m_fs.readUpTo(file, 1024), Bytes{7});

    const std::string folder = path("folder");
    // Something inside the folder lets the test see that the failed save didn't clear it out.
    std::filesystem::create_directories(std::filesystem::path(folder) / "inside");
    const WriteOutcome outcome = saveWholeFile(m_fs, folder, kOriginal);
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.error().reason.empty());
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(folder) / "inside"));
    // The file and the folder. A side file left behind by either save would be a third entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 2);
}

TEST_F(LocalFileSystemTest, AHugeSettingsFileIsReadOnlyUpToTheBound) {
    const std::string file = path("Pitvault_x.json");
    ASSERT_TRUE(saveWholeFile(m_fs, file, Bytes{'{', '}'}).ok());
    // Grows the file to 2 GiB, with zeros after the "{}". Reading it whole would take as much
    // memory.
    std::filesystem::resize_file(file, 2147483648u);
    const Result<settings::SettingsRead> read = settings::readSettingsFile(m_fs, {file, path("Pitvault_x.txt")});
    ASSERT_FALSE(read.ok());
    // The read itself succeeds up to its bound, so the error is about the content and not about a
    // failed read.
    EXPECT_EQ(read.error(), file + " is corrupted or misconfigured.");
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, AFifoIsRefusedWithoutWaitingForAPartner) {
    const std::string pipe = fifo("pipe");
    const Result<Bytes> read = withoutBlocking<Result<Bytes>>(pipe, [&] { return m_fs.readUpTo(pipe, 54967); });
    EXPECT_FALSE(read.ok());
    // Refused for what it is, before any wait for a writer.
    EXPECT_EQ(read.error(), "is not a regular file");

    const Result<std::unique_ptr<OutputFile>, IoError> opened =
        withoutBlocking<Result<std::unique_ptr<OutputFile>, IoError>>(pipe, [&] { return m_fs.openForUpdate(pipe); });
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().reason, "is not a regular file");
    const Result<std::unique_ptr<OutputFile>, IoError> created =
        withoutBlocking<Result<std::unique_ptr<OutputFile>, IoError>>(pipe, [&] { return m_fs.createNew(pipe); });
    ASSERT_FALSE(created.ok());
    // Creating has to fail because something has that name, even though it is no plain file.
    EXPECT_TRUE(created.error().nameTaken);
    // Replacing it would put a plain file where the pipe was.
    const WriteOutcome replaced = saveWholeFile(m_fs, pipe, kOriginal);
    EXPECT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.error().reason, "it is not a regular file");
    // Looks at the path itself afterwards, since an error alone doesn't prove that the pipe is
    // still there. The word `struct` is needed because a function has the same name.
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(LocalFileSystemTest, ASettingsFileThatIsAFifoOrALinkToAnEndlessDeviceIsAnErrorNotAWait) {
    const std::string pipe = fifo("Pitvault_x.json");
    const std::string zeros = path("Pitvault_y.json");
    // This device never comes to an end, so a read that went on to the end of the file would never
    // return.
    std::filesystem::create_symlink("/dev/zero", zeros);
    for (const std::string& file : {pipe, zeros}) {
        const Result<settings::SettingsRead> read = withoutBlocking<Result<settings::SettingsRead>>(file, [&] {
            return settings::readSettingsFile(m_fs, {file, path("Pitvault_x.txt")});
        });
        ASSERT_FALSE(read.ok());
        // The reason from the file system is set between the path and a full stop, the same for
        // the pipe and the device.
        EXPECT_EQ(read.error(), file + " could not be read: is not a regular file.");
    }
}

#endif

}  // namespace
}  // namespace pitvault::files
