// The disk layer on Windows itself: drive letters and network roots, wide names, files that other
// programs hold open, and the read-only attribute.
#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <io.h>
#include <memory>
#include <optional>
#include <set>
#include <share.h>
#include <string>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "app/Application.h"
#include "app/DirectoryHistory.h"
#include "app/ProfileOverwrite.h"
#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::files {
namespace {

namespace fs = std::filesystem;

// The two differ in both length and fill, so a file that is half replaced, cut short or overlaid
// equals neither.
const Bytes kOld(5000, 0x11);
const Bytes kNew(7000, 0x22);

// On Windows string() would convert to the system's code page; u8string() gives UTF-8 whatever
// that page is, and its units are copied into a plain string.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The reverse of utf8(). Built straight from a std::string, a path would be decoded by the code
// page on Windows, and an ü or an emoji could come out as other characters.
fs::path native(const std::string& utf8Path) {
    return fs::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A file opened elsewhere the way the C library opens it: sharing reading and writing, never deletion.
class OpenElsewhere {
public:
    // The sharing value says what other openers may do while this one is held: _SH_DENYNO lets
    // them read and write, _SH_DENYWR refuses writing. A failed open is recorded with EXPECT, as a
    // constructor can't use the ASSERT macros.
    OpenElsewhere(const std::string& path, int sharing) {
        EXPECT_EQ(_wsopen_s(&m_fd, native(path).c_str(), _O_RDONLY | _O_BINARY, sharing, 0), 0) << path;
    }
    // A copy would close the same descriptor a second time.
    OpenElsewhere(const OpenElsewhere&) = delete;
    OpenElsewhere& operator=(const OpenElsewhere&) = delete;
    ~OpenElsewhere() { _close(m_fd); }
    // Goes back to byte 0 on each call, so it sees what has since been written into the file it
    // holds. The 10000-byte buffer is larger than kOld and kNew; a failed read gives an empty
    // result.
    Bytes readFromStart() const {
        Bytes bytes(10000);
        _lseeki64(m_fd, 0, SEEK_SET);
        const int count = _read(m_fd, bytes.data(), static_cast<unsigned>(bytes.size()));
        bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return bytes;
    }

private:
    int m_fd = -1;
};

// Each test gets its own folder and works inside it, because the settings files are named without
// a path and would otherwise land wherever the tests were started. The process id and the test
// name keep test processes that run at once apart.
class WindowsDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_dir = fs::temp_directory_path() / ("pitvault-win-" + std::to_string(GetCurrentProcessId()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_workingFolder = fs::current_path();
        fs::current_path(m_dir);
    }
    void TearDown() override {
        // Windows won't delete a folder that is a process's working folder, so the old one is
        // restored before remove_all.
        fs::current_path(m_workingFolder);
        for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
            // A read-only attribute left by a test can stop Windows from deleting the file.
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(m_dir);
    }
    // The folder as Windows spells it, a drive letter and backslashes.
    std::string folder() const { return utf8(m_dir); }
    std::string path(const std::string& name) const { return folder() + "\\" + name; }
    // A failed read comes back empty, just like an empty file, so compare the result with bytes
    // that aren't empty.
    Bytes contents(const std::string& file) const {
        Result<Bytes> read = m_disk.readUpTo(file, 1 << 20);
        return read ? std::move(read).value() : Bytes{};
    }
    // Writes through the save code under test, so on an existing file it also exercises replacing.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void put(const std::string& file, const Bytes& bytes) { ASSERT_TRUE(saveWholeFile(m_disk, file, bytes).ok()); }
    // Every name in the test's folder, as UTF-8.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            found.insert(utf8(entry.path().filename()));
        }
        return found;
    }

    fs::path m_dir;
    fs::path m_workingFolder;
    LocalFileSystem m_disk;
};

TEST_F(WindowsDiskTest, APathWithADriveLetterNamesOneFileInEverySpelling) {
    ASSERT_EQ(folder().substr(1, 2), ":\\");
    const std::string backslashed = path("save1");
    const std::string slashed = withSlashes(backslashed);
    put(slashed, kOld);
    EXPECT_EQ(contents(backslashed), kOld);
    std::string otherCase = backslashed;
    std::transform(otherCase.begin(), otherCase.end(), otherCase.begin(), [](char c) { return std::toupper(c); });
    EXPECT_TRUE(m_disk.sameFile(slashed, otherCase));
    EXPECT_EQ(m_disk.absolutePath(withSlashes(path("x/./y/../save1"))), path("x\\save1"));
    EXPECT_EQ(m_disk.absolutePath("save1"), backslashed);

    // The long form "\\?\C:\..." keeps its side file in the same folder.
    put("\\\\?\\" + backslashed, kNew);
    EXPECT_EQ(contents(slashed), kNew);
    EXPECT_EQ(names(), std::set<std::string>{"save1"});
}

TEST_F(WindowsDiskTest, FoldersAreCutAtTheDriveOrTheNetworkShareAndKeptInTheSettingsFile) {
    ASSERT_EQ(files::hostPlatform(), files::PathPlatform::Windows);
    app::DirectoryHistory history;
    const std::pair<app::DirKey, const char*> choices[] = {
        {app::DirKey::OpenProfile, "C:\\save1"},
        {app::DirKey::ExportSlot, "\\\\srv\\share\\rx7.u2cc"},
        {app::DirKey::ImportSlot, "//srv/share/games/rx7.u2cc"},
        {app::DirKey::ExportPreset, "D:/presets/\xC3\xBC/My Supra.bin"},
    };
    for (const auto& [key, chosen] : choices) {
        ASSERT_TRUE(history.remember(m_disk, key, chosen, files::hostPlatform()).ok()) << chosen;
    }
    // The keys don't follow the order of the choices above, and the one that was not remembered is
    // an empty string. Lines end in CRLF with none after the last brace, the ü is escaped, and
    // each backslash is doubled for JSON and again for the C++ literal.
    const std::string written =
        "{\r\n"
        "    \"openProfileDir\": \"C:\\\\\",\r\n"
        "    \"importPresetDir\": \"\",\r\n"
        "    \"exportPresetDir\": \"D:/presets/\\u00fc\",\r\n"
        "    \"importSlotDir\": \"//srv/share/games\",\r\n"
        "    \"exportSlotDir\": \"\\\\\\\\srv\\\\share\\\\\"\r\n"
        "}";
    EXPECT_EQ(contents(path("Pitvault_userDirHistory.json")), Bytes(written.begin(), written.end()));
    app::DirectoryHistory reread;
    ASSERT_TRUE(reread.load(m_disk).ok());
    EXPECT_EQ(reread.folder(app::DirKey::ExportSlot), "\\\\srv\\share\\");
    EXPECT_EQ(reread.folder(app::DirKey::ExportPreset), "D:/presets/\xC3\xBC");
}

// The whole road of a profile chosen in a folder with wide characters, as the chooser gives it: with a drive letter
// and forward slashes.
TEST_F(WindowsDiskTest, AProfileIsOpenedShownRememberedAndSavedThroughItsDriveLetterPath) {
    const std::string profileFolder = path("NFSU2 \xC3\xBC \xF0\x9F\x8F\x81");
    fs::create_directory(native(profileFolder));
    const std::string chosen = withSlashes(profileFolder + "\\save1");
    put(chosen, test::ProfileBuilder().build());

    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeView view;
    // At 6.25 px per character 2000 px holds 320 characters, which leaves room for the full path
    // in the status text.
    view.width = 2000;
    app::Application application(m_disk, prompts, timers);
    application.attachView(view);
    // Set before the save, as the backup's name ends in this time.
    application.setWallClock([] { return std::optional(app::LocalDateTime{2026, 12, 16, 7, 40, 9}); });
    // Only one choice is queued: the second OpenProfile finds none and counts as cancelled, but
    // its request still records the start folder.
    prompts.fileChoices.push_back(chosen);
    application.run(app::Command::OpenProfile);
    ASSERT_EQ(view.documentName, "save1") << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    EXPECT_EQ(view.statusText, "File: " + profileFolder + "\\save1");
    application.run(app::Command::OpenProfile);  // the chooser is cancelled
    EXPECT_EQ(prompts.chooserRequests.back().startFolder, withSlashes(profileFolder));

    // A copy of slot 0's record with 0x5A at 100 goes out to a file and comes back by import, so
    // the open profile has a change to save. After Save that value stands at byte 1296 of the
    // profile.
    put(path("changed.u2cc"), test::changedMyCarsRecord(application, 0, 100, 0x5A));
    test::importIntoMyCars(application, prompts, view, 0, path("changed.u2cc"));
    application.run(app::Command::SaveProfile);
    EXPECT_FALSE(view.documentModified) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    EXPECT_EQ(contents(chosen).at(1296), 0x5A);
    std::set<std::string> backups;
    for (const auto& entry : fs::directory_iterator(m_dir / "Pitvault_backups")) {
        backups.insert(utf8(entry.path().filename()));
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups.begin()->starts_with("save1-")) << *backups.begin();
    EXPECT_TRUE(backups.begin()->ends_with("-20261216-074009")) << *backups.begin();
    // These are the bytes first written, so the backup was taken before Save changed the profile.
    EXPECT_EQ(contents(utf8(m_dir / "Pitvault_backups" / native(*backups.begin()))), test::ProfileBuilder().build());
}

TEST_F(WindowsDiskTest, NamesInsideAndOutsideTheBasicPlaneAreWrittenListedAndLocked) {
    const std::string umlaut = "Profil \xC3\xBC";
    const std::string emoji = "car \xF0\x9F\x98\x80.u2cc";
    put(path(umlaut), kOld);
    put(path(emoji), kNew);
    // The name now exists, so this write tries replacing a file and not only creating one.
    put(path(emoji), kOld);
    EXPECT_EQ(contents(path(emoji)), kOld);
    EXPECT_TRUE(m_disk.exists(path(umlaut)));

    // Windows holds them as UTF-16: one unit for the umlaut, a surrogate pair for the face.
    std::set<std::wstring> wide;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        wide.insert(entry.path().filename().wstring());
    }
    EXPECT_EQ(wide, (std::set<std::wstring>{L"Profil \u00fc", L"car \U0001F600.u2cc"}));
    const Result<std::vector<std::string>> listed = m_disk.listFiles(folder());
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(std::set<std::string>(listed->begin(), listed->end()), (std::set<std::string>{umlaut, emoji}));

    {
        // The lock shows as a .lock file beside the target while this object lives. The closing
        // brace releases it, and the file must then be gone.
        Result<std::unique_ptr<FileLock>> lock = m_disk.lockFile(path(emoji));
        ASSERT_TRUE(lock.ok()) << lock.error();
        EXPECT_TRUE(names().contains(emoji + ".lock"));
    }
    EXPECT_EQ(names(), (std::set<std::string>{umlaut, emoji}));
}

// A save puts a new file in the old one's place, which Windows refuses while someone holds the old
// one without sharing deletion. So even _SH_DENYNO makes it fail; the old bytes must survive and
// no side file may stay. Once the reader is gone the same save works.
TEST_F(WindowsDiskTest, AFileThatAnotherProgramReadsIsReplacedWholeOrNotAtAll) {
    const std::string target = path("Pitvault_presetHistory.json");
    put(target, kOld);
    {
        const OpenElsewhere reader(target, _SH_DENYNO);
        const WriteOutcome replaced = saveWholeFile(m_disk, target, kNew);
        ASSERT_FALSE(replaced.ok());
        EXPECT_FALSE(replaced.error().reason.empty());
        EXPECT_EQ(replaced.error().left, WriteFailure::Left::Unchanged);
        EXPECT_TRUE(writeFailureText(target, replaced.error()).ends_with("The file was not changed."));
        EXPECT_EQ(reader.readFromStart(), kOld);
        EXPECT_EQ(names(), std::set<std::string>{"Pitvault_presetHistory.json"});
    }
    EXPECT_EQ(contents(target), kOld);
    put(target, kNew);
    EXPECT_EQ(contents(target), kNew);
}

// The game keeps its profile open while it runs; Save writes into it in place all the same, unless the holder
// denies writing.
TEST_F(WindowsDiskTest, AProfileHeldOpenIsUpdatedInPlaceUnlessTheHolderDeniesWriting) {
    const std::string profile = path("save1");
    put(profile, kOld);
    {
        const OpenElsewhere game(profile, _SH_DENYNO);
        Result<std::unique_ptr<OutputFile>, IoError> opened = m_disk.openForUpdate(profile);
        ASSERT_TRUE(opened.ok());
        // One region, the single byte 0xAB at offset 10. The reader that was opened earlier sees
        // it, which shows that the byte went into the same file and not into a replacement.
        ASSERT_TRUE(writeRegionsInto(**opened, {{10, {0xAB}}}).ok());
        ASSERT_TRUE((*opened)->close().ok());
        EXPECT_EQ(game.readFromStart().at(10), 0xAB);
    }
    {
        const OpenElsewhere guard(profile, _SH_DENYWR);
        const Result<std::unique_ptr<OutputFile>, IoError> refused = m_disk.openForUpdate(profile);
        ASSERT_FALSE(refused.ok());
        EXPECT_FALSE(refused.error().reason.empty());
    }
    Bytes expected = kOld;
    expected[10] = 0xAB;
    EXPECT_EQ(contents(profile), expected);
}

TEST_F(WindowsDiskTest, TheReadOnlyAttributeKeepsAFileFromEveryWriter) {
    const std::string locked = path("save1");
    put(locked, kOld);
    ASSERT_TRUE(SetFileAttributesW(native(locked).c_str(), FILE_ATTRIBUTE_READONLY));
    const Result<FileStatus> status = m_disk.status(locked);
    ASSERT_TRUE(status.ok());
    EXPECT_TRUE(status->readOnly);

    const WriteOutcome replaced = saveWholeFile(m_disk, locked, kNew);
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(writeFailureText(locked, replaced.error()), locked + " is read-only. The file was not changed.");
    // The read-only state must be found before the contents are looked at, so a call of this check
    // is itself a failure.
    const auto neverAsked = [](const Bytes&) {
        ADD_FAILURE() << "Save looked into a read-only file";
        return false;
    };
    EXPECT_EQ(app::overwriteProfile(m_disk, locked, {{0, kNew}}, neverAsked).failure.cause,
              WriteFailure::Cause::ReadOnly);
    EXPECT_EQ(contents(locked), kOld);
    // The attribute must not be taken off to get a write through.
    EXPECT_EQ(GetFileAttributesW(native(locked).c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
    EXPECT_EQ(names(), std::set<std::string>{"save1"});

    ASSERT_TRUE(SetFileAttributesW(native(locked).c_str(), FILE_ATTRIBUTE_NORMAL));
    put(locked, kNew);
    EXPECT_EQ(contents(locked), kNew);
}

}  // namespace
}  // namespace pitvault::files
