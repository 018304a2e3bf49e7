// The one writer on the real disk: links, modes, names others hold, and every step failing or the
// process killed at it.
#ifndef _WIN32

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ProfileOverwrite.h"
#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"

namespace pitvault::files {
namespace {

namespace fs = std::filesystem;

// The two differ in both length and byte, so a cut, mixed or padded file equals neither.
const Bytes kOld(5000, 0x11);
const Bytes kNew(7000, 0x22);

// Gives each test a folder of its own, named after the process and the test, so that runs side by
// side don't meet. A child forked from a test works in the same folder, since the path is fixed
// before the fork.
class RealDiskWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("pitvault-writer-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // A folder can't be emptied by an owner who may not write or search it, so the owner's
        // bits are added first. An error here is dropped, not thrown, to let the removal go ahead.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // Empty when the file can't be read.
    Bytes contents(const std::string& file) const {
        Result<Bytes> read = m_disk.readUpTo(file, 1 << 20);
        return read ? std::move(read).value() : Bytes{};
    }
    // Sets files up through the writer under test, replacing what is there. A failed ASSERT leaves
    // this helper alone; the test goes on with the failure recorded.
    void put(const std::string& file, const Bytes& bytes) { ASSERT_TRUE(saveWholeFile(m_disk, file, bytes).ok()); }
    static std::uint32_t modeOf(const std::string& file) {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        // Strips the file type and keeps the permission bits with setuid, setgid and sticky:
        // 0100640 becomes 0640. stat() follows links, so for a link this is its target's mode.
        return info.st_mode & 07777;
    }
    // Every name in the folder, side files apart.
    std::set<std::string> names(bool withSideFiles = false) const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (withSideFiles || !name.ends_with(".pitvault-tmp")) {
                found.insert(name);
            }
        }
        return found;
    }

    fs::path m_dir;
    LocalFileSystem m_disk;
};

TEST_F(RealDiskWriterTest, ALinkIsWrittenThroughAndTheTargetKeepsItsMode) {
    const std::string real = path("save2");
    put(real, kOld);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = path("link");
    // The target is relative, so it has to be resolved from the link's own folder, not from the
    // working directory of the process.
    fs::create_symlink("save2", link);

    ASSERT_TRUE(saveWholeFile(m_disk, link, kNew).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), kNew);
    EXPECT_EQ(modeOf(real), 0640U);
    EXPECT_EQ(names(true), (std::set<std::string>{"link", "save2"}));
}

TEST_F(RealDiskWriterTest, ASideFileIsItsOwnersAloneWhileFilledAndHasItsModeBeforeTheRename) {
    // Made 0600 whatever the umask would let through.
    const mode_t mask = ::umask(0);
    // With a umask of 0 nothing is masked out, so 0600 must come from createNew() itself. The old
    // mask is put back before the ASSERT, which would otherwise return with it still at 0.
    Result<std::unique_ptr<OutputFile>, IoError> created = m_disk.createNew(path("made.pitvault-tmp"));
    ::umask(mask);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(modeOf(path("made.pitvault-tmp")), 0600U);
    ASSERT_TRUE((*created)->close().ok());
    fs::remove(path("made.pitvault-tmp"));

    struct Case {
        const char* what;
        std::optional<std::uint32_t> existing;
        std::optional<std::uint32_t> given;
        // The mode expected on the side file and then on the target. A given mode wins over the
        // existing file's, and that wins over the default of 0666 less the umask: with a mask of
        // 022 that is 0644.
        std::uint32_t kept;
    };
    const Case cases[] = {
        {"a new file", std::nullopt, std::nullopt, 0666 & ~static_cast<std::uint32_t>(mask)},
        {"over a file of 0600", 0600, std::nullopt, 0600},
        {"a new file given 0640", std::nullopt, 0640, 0640},
        {"over a file of 0644 given 0600", 0644, 0600, 0600},
    };
    for (const Case& c : cases) {
        const std::string target = path("target");
        fs::remove(target);
        if (c.existing) {
            put(target, kOld);
            ASSERT_EQ(::chmod(target.c_str(), *c.existing), 0);
        }
        // Prepared and committed in two steps, so that the side file can be looked at before it
        // takes the target's place. Its mode must be right by then: set after the rename, it would
        // leave the target with the wrong one for a moment.
        PreparedFile prepared = prepareWholeFile(m_disk, target, kNew, ExistingFile::Replace, c.given);
        ASSERT_TRUE(prepared.ok()) << c.what;
        std::set<std::string> sideFiles = names(true);
        std::erase_if(sideFiles, [](const std::string& name) { return !name.ends_with(".pitvault-tmp"); });
        ASSERT_EQ(sideFiles.size(), 1U) << c.what;
        EXPECT_EQ(modeOf(path(*sideFiles.begin())), c.kept) << c.what;
        ASSERT_TRUE(prepared->commit().ok()) << c.what;
        EXPECT_EQ(modeOf(target), c.kept) << c.what;
        EXPECT_EQ(contents(target), kNew) << c.what;
    }
}

TEST_F(RealDiskWriterTest, ADanglingLinkAndAReadOnlyFileAreRefusedUntouched) {
    const std::string dangling = path("dangling");
    fs::create_symlink("nowhere", dangling);
    const WriteOutcome toNowhere = saveWholeFile(m_disk, dangling, kNew);
    EXPECT_FALSE(toNowhere.ok());
    EXPECT_EQ(
        writeFailureText(dangling, toNowhere.error()),
        "Could not write " + dangling + ": it is a link to a file that does not exist.\nThe file was not changed.");
    EXPECT_TRUE(fs::is_symlink(dangling));

    // Its write bits clear means the user keeps it, even from a process run as root.
    const std::string locked = path("locked");
    put(locked, kOld);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const WriteOutcome readOnly = saveWholeFile(m_disk, locked, kNew);
    EXPECT_EQ(readOnly.error().cause, WriteFailure::Cause::ReadOnly);
    EXPECT_EQ(writeFailureText(locked, readOnly.error()), locked + " is read-only. The file was not changed.");
    // Fails the test if the content check is called at all: a read-only file has to be refused
    // before its content is looked at.
    const auto neverAsked = [](const Bytes&) {
        ADD_FAILURE() << "Save looked into a read-only file";
        return false;
    };
    EXPECT_EQ(app::overwriteProfile(m_disk, locked, {{0, kNew}}, neverAsked).failure.cause,
              WriteFailure::Cause::ReadOnly);
    EXPECT_EQ(contents(locked), kOld);
    EXPECT_EQ(modeOf(locked), 0444U);
    // Side files are counted in, so a refused write must leave none behind.
    EXPECT_EQ(names(true), (std::set<std::string>{"dangling", "locked"}));
}

TEST_F(RealDiskWriterTest, NewNamesAreNeverTakenThroughALinkOrOverAFile) {
    const std::string victim = path("victim.txt");
    put(victim, kOld);
    const std::string link = path("new.pitvault-tmp");
    fs::create_symlink("victim.txt", link);
    // Following the link would have opened victim.txt for writing, so createNew() has to treat the
    // link itself as the taken name.
    const Result<std::unique_ptr<OutputFile>, IoError> created = m_disk.createNew(link);
    ASSERT_FALSE(created.ok());
    EXPECT_TRUE(created.error().nameTaken);

    const std::string source = path("source");
    put(source, kNew);
    for (const std::string& taken : {link, victim}) {
        const IoStatus moved = m_disk.renameNoReplace(source, taken);
        EXPECT_FALSE(moved.ok()) << taken;
        EXPECT_TRUE(moved.error().nameTaken) << taken;
    }
    EXPECT_EQ(contents(victim), kOld);
    EXPECT_EQ(contents(source), kNew);
    EXPECT_TRUE(saveWholeFile(m_disk, path("fresh"), kNew, ExistingFile::Keep).ok());
    // With ExistingFile::Keep a link is a name that is taken, whatever it points to. A replacing
    // save writes through a link instead.
    EXPECT_EQ(saveWholeFile(m_disk, link, kNew, ExistingFile::Keep).error().cause, WriteFailure::Cause::NameTaken);
    EXPECT_EQ(contents(victim), kOld);
}

TEST_F(RealDiskWriterTest, AVeryLongNameIsReplacedAsAnyOther) {
    // The .pitvault-tmp ending has 13 characters, so 250 + 13 = 263 would pass the 255 bytes that
    // common file systems allow a name. The side file's name can't be this name with the ending
    // added.
    const std::string file = path(std::string(250, 'n'));
    put(file, kOld);
    ASSERT_TRUE(saveWholeFile(m_disk, file, kNew).ok());
    EXPECT_EQ(contents(file), kNew);
    EXPECT_EQ(names(true).size(), 1U);
}

// The real disk, with one counted step made to fail, or the process killed at it; before the first
// new file it can also put something of its own at that name, as another program might.
class StepFaultDisk final : public FileSystem {
public:
    // FailOnce lets what comes after the step work again, cleanup included. FailFromThen fails the
    // step and the counted ones after it, so counted cleanup fails too. Kill ends the process at
    // the step.
    enum class Mode { None, FailOnce, FailFromThen, Kill };
    enum class Squatter { None, LinkToVictim, Folder, ForeignFile };

    StepFaultDisk(Mode mode, int step, Squatter squatter = Squatter::None, std::string victim = {})
        : m_mode(mode), m_step(step), m_squatter(squatter), m_victim(std::move(victim)) {}

    bool hit() const { return m_hit; }

    // True when the counted step is to fail.
    bool counts() {
        // Steps count from 1. With m_step at 3, calls 1 and 2 pass, call 3 is hit, and call 4 is
        // hit in FailFromThen alone. A counted operation must call this exactly once, or the step
        // numbers would no longer match the operations.
        ++m_count;
        const bool hits = m_count == m_step || (m_mode == Mode::FailFromThen && m_count > m_step);
        if (!hits || m_mode == Mode::None) {
            return false;
        }
        m_hit = true;
        // SIGKILL can't be caught, so no destructor or cleanup runs and the disk stays as it was
        // at this step. m_hit is lost with the process; saveInChild() goes by the signal instead.
        if (m_mode == Mode::Kill) {
            ::kill(::getpid(), SIGKILL);
        }
        return true;
    }

    // Passes calls on to the real file and counts those that change it, push it to disk or close
    // it; readUpTo() and isAt() are not counted. It keeps a reference to the disk, which must
    // outlive it.
    class File final : public OutputFile {
    public:
        File(StepFaultDisk& disk, std::unique_ptr<OutputFile> file) : m_disk(disk), m_file(std::move(file)) {}
        Result<Bytes> readUpTo(std::size_t maxBytes) override { return m_file->readUpTo(maxBytes); }
        Result<bool> isAt(const std::string& path) override { return m_file->isAt(path); }
        IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) override {
            // The failure is reported whatever the real write returns, and written tells how much
            // that write got done. Of 7000 bytes passed in one call, 3500 are tried.
            if (m_disk.counts()) {
                // Half the bytes reach the disk, as on a disk that just filled up.
                static_cast<void>(m_file->writeAt(offset, bytes.first(bytes.size() / 2), written));
                return ioFailure("No space left on device");
            }
            return m_file->writeAt(offset, bytes, written);
        }
        IoStatus flush() override { return m_disk.counts() ? fail() : m_file->flush(); }
        IoStatus sync() override { return m_disk.counts() ? fail() : m_file->sync(); }
        IoStatus close() override {
            // The real file is closed even when the step is to fail, so no handle stays open, and
            // a kill at this step falls after the close.
            const IoStatus closed = m_file->close();
            return m_disk.counts() ? fail() : closed;
        }
        IoStatus setPermissions(std::uint32_t permissions) override {
            return m_disk.counts() ? fail() : m_file->setPermissions(permissions);
        }

    private:
        static IoStatus fail() { return ioFailure("Input/output error"); }
        StepFaultDisk& m_disk;
        std::unique_ptr<OutputFile> m_file;
    };

    // Calls that just look at the disk pass straight through uncounted, as do createDirectory()
    // and lockFile(). The steps are thus the file operations a save makes to put its content in
    // place.
    bool exists(const std::string& p) const override { return m_real.exists(p); }
    Result<Bytes> readUpTo(const std::string& p, std::size_t maxBytes) const override {
        return m_real.readUpTo(p, maxBytes);
    }
    Result<std::chrono::system_clock::time_point> modificationTime(const std::string& p) const override {
        return m_real.modificationTime(p);
    }
    std::optional<FileVersion> version(const std::string& p) const override { return m_real.version(p); }
    std::optional<FileVersion> folderVersion(const std::string& p) const override { return m_real.folderVersion(p); }
    Result<std::unique_ptr<OutputFile>, IoError> openForUpdate(const std::string& p) override {
        if (counts()) {
            return ioFailure("Input/output error");
        }
        return wrapped(m_real.openForUpdate(p));
    }
    Result<std::unique_ptr<OutputFile>, IoError> createNew(const std::string& p) override {
        // Comes before the count and the real call, so that createNew() meets a name already
        // taken.
        squat(p);
        if (counts()) {
            return ioFailure("Input/output error");
        }
        return wrapped(m_real.createNew(p));
    }
    Result<FileStatus> status(const std::string& p) const override { return m_real.status(p); }
    Result<std::string> linkTarget(const std::string& p) const override { return m_real.linkTarget(p); }
    std::string absolutePath(const std::string& p) const override { return m_real.absolutePath(p); }
    IoStatus rename(const std::string& from, const std::string& to) override {
        // The failing branch doesn't reach the real disk, so a failed rename leaves both names as
        // they were. IoStatus is spelled out to give both branches of the conditional one type.
        return counts() ? IoStatus(ioFailure("Input/output error")) : m_real.rename(from, to);
    }
    IoStatus exchange(const std::string& a, const std::string& b) override {
        return counts() ? IoStatus(ioFailure("Input/output error")) : m_real.exchange(a, b);
    }
    IoStatus renameNoReplace(const std::string& from, const std::string& to) override {
        return counts() ? IoStatus(ioFailure("Input/output error")) : m_real.renameNoReplace(from, to);
    }
    IoStatus remove(const std::string& p) override {
        return counts() ? IoStatus(ioFailure("Input/output error")) : m_real.remove(p);
    }
    bool sameFile(const std::string& a, const std::string& b) const override { return m_real.sameFile(a, b); }
    IoStatus createDirectory(const std::string& p) override { return m_real.createDirectory(p); }
    Result<std::vector<std::string>> listFiles(const std::string& folder) const override {
        return m_real.listFiles(folder);
    }
    Result<std::vector<FolderEntry>> listEntries(const std::string& folder, std::size_t maxEntries) const override {
        return m_real.listEntries(folder, maxEntries);
    }
    Result<std::unique_ptr<FileLock>> lockFile(const std::string& p) override { return m_real.lockFile(p); }

private:
    Result<std::unique_ptr<OutputFile>, IoError> wrapped(Result<std::unique_ptr<OutputFile>, IoError> opened) {
        // A refused open is handed back with its own error, nameTaken included, so the writer can
        // tell a taken name from a failing disk.
        if (!opened) {
            return opened;
        }
        return std::unique_ptr<OutputFile>(std::make_unique<File>(*this, std::move(opened).value()));
    }
    void squat(const std::string& p) {
        // Swapped for None on first use, so the next name the writer tries is not squatted on.
        const Squatter squatter = std::exchange(m_squatter, Squatter::None);
        switch (squatter) {
            case Squatter::None:
                return;
            case Squatter::LinkToVictim:
                fs::create_symlink(m_victim, p);
                return;
            case Squatter::Folder:
                fs::create_directory(p);
                return;
            case Squatter::ForeignFile:
                // Goes to m_real, so that planting the file neither counts as a step nor comes
                // back into squat().
                ASSERT_TRUE(saveWholeFile(m_real, p, Bytes{1, 2, 3}).ok());
                return;
        }
    }

    LocalFileSystem m_real;
    Mode m_mode;
    int m_step;
    Squatter m_squatter;
    std::string m_victim;
    int m_count = 0;
    bool m_hit = false;
};

TEST_F(RealDiskWriterTest, SomethingAtTheSideFileNameIsLeftAsItIsAndAnotherNameIsTaken) {
    using Squatter = StepFaultDisk::Squatter;
    const std::string victim = path("victim.txt");
    put(victim, kOld);
    for (const Squatter squatter : {Squatter::LinkToVictim, Squatter::Folder, Squatter::ForeignFile}) {
        const std::string target = path("save2");
        put(target, kOld);
        StepFaultDisk disk(StepFaultDisk::Mode::None, 0, squatter, victim);
        EXPECT_TRUE(saveWholeFile(disk, target, kNew).ok());
        EXPECT_EQ(contents(target), kNew);
        EXPECT_EQ(contents(victim), kOld);
        // Only the squatter itself is left beside the two files.
        EXPECT_EQ(names(true).size(), 3U);
        for (const std::string& name : names(true)) {
            if (name.ends_with(".pitvault-tmp")) {
                // remove_all takes a folder as well as a file, and of a link it removes the link
                // and not victim.txt. Left in place, the squatter would put the count of 3 off in
                // the next round.
                fs::remove_all(m_dir / name);
            }
        }
    }
}

// Runs the save in a child process, so that the process can be killed at a step, and says whether
// the step was reached.
bool saveInChild(StepFaultDisk::Mode mode, int step, const std::string& target) {
    // The child leaves through _exit(), so the test framework's work at the end of a process and
    // the fixture's TearDown() are left to the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        StepFaultDisk disk(mode, step);
        const WriteOutcome outcome = saveWholeFile(disk, target, kNew);
        // A failure must be told, and a success only when the content is in place.
        const Result<Bytes> now = LocalFileSystem().readUpTo(target, 1 << 20);
        // Exit code 10 is a step reached, 11 a save that ended before it. 12 is a false report:
        // success although a step failed or the new bytes are not there, or a failure without a
        // reason.
        const bool honest = outcome.ok() ? !disk.hit() && now && *now == kNew : !outcome.error().reason.empty();
        ::_exit(honest ? (disk.hit() ? 10 : 11) : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A killed child gives no exit code, so death by a signal stands for the step having been
    // reached.
    if (WIFSIGNALED(status)) {
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 12) << "step " << step;
    return WEXITSTATUS(status) == 10;
}

TEST_F(RealDiskWriterTest, EveryStepFailingOrKilledLeavesTheOldFileOrTheWholeNewOne) {
    using Mode = StepFaultDisk::Mode;
    for (const Mode mode : {Mode::FailOnce, Mode::FailFromThen, Mode::Kill}) {
        for (const bool existed : {true, false}) {
            int step = 1;
            // The number of steps isn't known here. The step goes up by one until a save ends
            // without reaching it, and that last round is a save with no fault at all.
            for (;; ++step) {
                const std::string target = path("target");
                fs::remove(target);
                if (existed) {
                    put(target, kOld);
                }
                const bool reached = saveInChild(mode, step, target);
                const std::string what = "mode " + std::to_string(static_cast<int>(mode)) + " step " +
                                         std::to_string(step) + (existed ? " over a file" : " new");
                const Bytes now = contents(target);
                if (existed) {
                    // contents() is empty for a missing file, which equals neither, so a target
                    // that has vanished fails here as well.
                    EXPECT_TRUE(now == kOld || now == kNew) << what;
                } else if (m_disk.exists(target)) {
                    EXPECT_EQ(now, kNew) << what;
                }
                // Nothing but the target, and at most one side file of a step that could not clean up.
                EXPECT_LE(names().size(), 1U) << what;
                EXPECT_LE(names(true).size(), names().size() + 1) << what;
                // After a single failure the later steps work again, so the writer must have
                // removed its side file.
                if (mode == Mode::FailOnce) {
                    EXPECT_EQ(names(true), names()) << what;
                }
                // Empties the folder for the next step, so that a side file left by a kill isn't
                // counted against the next save.
                for (const std::string& name : names(true)) {
                    fs::remove(m_dir / name);
                }
                if (!reached) {
                    break;
                }
            }
            // If step 1 were not reached, the loop would end at once and prove nothing. Ending
            // above 5 means that at least five steps were hit in this mode.
            EXPECT_GT(step, 5);
        }
    }
}

}  // namespace
}  // namespace pitvault::files

#endif
