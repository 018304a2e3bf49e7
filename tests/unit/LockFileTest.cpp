// The lock file on the real disk: who holds it, when it is taken over, and how long a window waits.
#ifndef _WIN32

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "files/LockFile.h"

// POSIX leaves the declaration of environ to the program; posix_spawnp below hands it on so that
// the child gets this process's environment.
extern char** environ;

namespace pitvault::files {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Short enough to keep the tests quick, with the default's proportions.
const LockTiming kQuick{200ms, 5ms, 30s, 3s};

// The buffer is zeroed and gethostname is told it is one byte shorter, so a name that gets cut
// still ends in a null byte.
std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The id of a process of this computer that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now. Before that it would be a zombie, whose id still answers
    // as an existing process.
    return child;
}

// A process of this computer that runs another program, as one that was given a lock owner's id after it ended.
class OtherProgram {
public:
    OtherProgram() {
        char program[] = "sleep";
        char seconds[] = "60";
        char* argv[] = {program, seconds, nullptr};
        EXPECT_EQ(posix_spawnp(&m_pid, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    // The destructor kills and reaps the process, so a copy would signal the same id a second
    // time, when the system may have given it to another process.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

class LockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs at the same time, and the tests within one run, in
        // folders of their own.
        m_dir = fs::temp_directory_path() / ("pitvault-lock-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string target() const { return (m_dir / "Pitvault_userXnames.json").string(); }
    std::string lockPath() const { return target() + ".lock"; }
    // Reads the raw bytes. A missing file gives an empty string, the same as an empty lock file,
    // so tests that care about the difference ask fs::exists.
    std::string lockText() const {
        std::ifstream in(lockPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A lock file left by someone else, last changed `age` ago.
    void leaveLock(const std::string& text, std::chrono::seconds age) const {
        // The temporary stream closes at the end of this statement, before the write time is set;
        // a later flush would make the file look new again.
        std::ofstream(lockPath(), std::ios::binary) << text;
        fs::last_write_time(lockPath(), fs::file_time_type::clock::now() - age);
    }

    fs::path m_dir;
};

TEST_F(LockFileTest, TheLockFileNamesItsOwnerAndGoesWithTheLock) {
    Result<std::unique_ptr<FileLock>> taken = acquireLockFile(target(), kQuick);
    ASSERT_TRUE(taken.ok()) << (taken.ok() ? "" : taken.error());
    const std::string text = lockText();
    // The text is three lines: process id, host name, and the time of taking in nanoseconds since
    // the epoch. stoll below reads the digits and stops at the last line feed.
    const std::string start = std::to_string(::getpid()) + "\n" + hostName() + "\n";
    ASSERT_EQ(text.substr(0, start.size()), start);
    const auto takenAt = std::chrono::nanoseconds(std::stoll(text.substr(start.size())));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    EXPECT_LE(now - takenAt, 10s);
    EXPECT_GE(now - takenAt, 0s);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(fs::status(lockPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    // The arrow reaches the unique_ptr inside the Result, so this destroys the FileLock, and that
    // removes the file.
    taken->reset();
    EXPECT_FALSE(fs::exists(lockPath()));
    Result<std::unique_ptr<FileLock>> again = acquireLockFile(target(), kQuick);
    EXPECT_TRUE(again.ok()) << (again.ok() ? "" : again.error());
}

TEST_F(LockFileTest, NoTwoLocksOfOneProcessSayTheSame) {
    // Taken in quick succession, as a lock is taken over: each release must know its own file.
    std::set<std::string> texts;
    // Each lock goes at the end of its pass, so the next one finds no file. Process id and host
    // are the same in all 50 texts, which leaves the time line to tell them apart; a single repeat
    // would leave 49 in the set.
    for (int i = 0; i < 50; ++i) {
        Result<std::unique_ptr<FileLock>> taken = acquireLockFile(target(), kQuick);
        ASSERT_TRUE(taken.ok()) << (taken.ok() ? "" : taken.error());
        texts.insert(lockText());
    }
    EXPECT_EQ(texts.size(), 50u);
}

TEST_F(LockFileTest, AHeldLockIsWaitedForAsLongAsTheBoundThenRefused) {
    Result<std::unique_ptr<FileLock>> held = acquireLockFile(target(), kQuick);
    ASSERT_TRUE(held.ok());
    const auto start = std::chrono::steady_clock::now();
    const Result<std::unique_ptr<FileLock>> refused = acquireLockFile(target(), kQuick);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "another Pitvault window holds " + lockPath());
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 2s);

    // Let go while another waits: the waiter gets it.
    std::thread release([&held] {
        std::this_thread::sleep_for(50ms);
        held->reset();
    });
    // The release comes after about 50 ms, well inside this 3 s bound, and from another thread
    // than the one that took the lock.
    const Result<std::unique_ptr<FileLock>> waiter = acquireLockFile(target(), LockTiming{3s, 5ms, 30s, 3s});
    release.join();
    EXPECT_TRUE(waiter.ok()) << (waiter.ok() ? "" : waiter.error());
}

TEST_F(LockFileTest, StaleLocksAreTakenOverAndLiveOnesAreNot) {
    const std::string here = hostName();
    const std::string self = std::to_string(::getpid());
    // Stays alive until the test ends, so that its id belongs to a running process when its case
    // comes up.
    const OtherProgram other;
    // The third line says 1, a time long past, and yet "owner runs" with age 0 s is not taken
    // over: the age is judged by the file's write time, not by its text. With kQuick a well-formed
    // lock is stale at 31 s but not at 0 s, and a text without a usable owner already at 4 s. A
    // time 30 s ahead still passes as fresh, one 120 s ahead does not.
    const struct {
        const char* what;
        std::string text;
        std::chrono::seconds age;
        bool takenOver;
    } cases[] = {
        {"owner ended on this computer", std::to_string(endedProcess()) + "\n" + here + "\n1\n", 0s, true},
        {"owner runs", self + "\n" + here + "\n1\n", 0s, false},
        {"owner runs, but for longer than any write", self + "\n" + here + "\n1\n", 31s, true},
        {"owner's id now runs another program", std::to_string(other.pid()) + "\n" + here + "\n1\n", 0s, true},
        {"owner runs, its time half a minute ahead", self + "\n" + here + "\n1\n", -30s, false},
        {"owner runs, its time two minutes ahead", self + "\n" + here + "\n1\n", -120s, true},
        {"owner of another computer, its time two minutes ahead", self + "\nelsewhere-" + here + "\n1\n", -120s, true},
        {"owner of another computer", std::to_string(endedProcess()) + "\nelsewhere-" + here + "\n1\n", 0s, false},
        {"owner of another computer, long ago", self + "\nelsewhere-" + here + "\n1\n", 31s, true},
        {"empty, just made", "", 0s, false},
        {"empty, a few seconds old", "", 4s, true},
        {"garbage, a few seconds old", "pid\nhost\n", 4s, true},
        {"process id 0", "0\n" + here + "\n1\n", 4s, true},
    };
    for (const auto& c : cases) {
        leaveLock(c.text, c.age);
        Result<std::unique_ptr<FileLock>> taken = acquireLockFile(target(), kQuick);
        EXPECT_EQ(taken.ok(), c.takenOver) << c.what << ": " << (taken.ok() ? "" : taken.error());
        if (taken) {
            EXPECT_EQ(lockText().substr(0, self.size() + 1), self + "\n") << c.what;
        } else {
            // A refused caller leaves the other's file as it was, byte for byte.
            EXPECT_EQ(lockText(), c.text) << c.what;
        }
        if (taken) {
            taken->reset();
        }
        // Clears away the live owner's file of a refused case, so the next case starts without
        // one; after a release there is nothing left to remove.
        fs::remove(lockPath());
        EXPECT_FALSE(fs::exists(lockPath() + ".takeover")) << c.what;
    }
}

TEST_F(LockFileTest, ALockTakenOverFromAHungOwnerIsNotRemovedByIt) {
    Result<std::unique_ptr<FileLock>> hung = acquireLockFile(target(), kQuick);
    ASSERT_TRUE(hung.ok());
    // One second past kQuick's 30 s, so the owner, this very process, counts as hung although it
    // runs.
    fs::last_write_time(lockPath(), fs::file_time_type::clock::now() - 31s);
    Result<std::unique_ptr<FileLock>> next = acquireLockFile(target(), kQuick);
    ASSERT_TRUE(next.ok()) << (next.ok() ? "" : next.error());
    const std::string nextText = lockText();

    // The first owner lets go late. It must see that the text is no longer its own and leave the
    // file, or a third window could get in beside the second.
    hung->reset();
    EXPECT_EQ(lockText(), nextText);
    next->reset();
    EXPECT_FALSE(fs::exists(lockPath()));
}

TEST_F(LockFileTest, ALockThatCantBeMadeSaysWhy) {
    const Result<std::unique_ptr<FileLock>> refused =
        acquireLockFile((m_dir / "missing" / "Pitvault_userXnames.json").string(), kQuick);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), (m_dir / "missing" / "Pitvault_userXnames.json.lock").string() +
                                   " could not be created (No such file or directory)");
}

// The reason goes into a box that keeps its line feeds as line breaks: a folder's own must not pass for one.
TEST_F(LockFileTest, AFolderNameInTheReasonIsWrittenOut) {
    const fs::path folder = m_dir / "two\nlines";
    fs::create_directories(folder);
    const std::string shownFolder = m_dir.string() + "/two\\u000Alines";
    const Result<std::unique_ptr<FileLock>> held = acquireLockFile((folder / "Pitvault_userXnames.json").string());
    ASSERT_TRUE(held.ok()) << (held.ok() ? "" : held.error());
    // 250 bytes: the stale lock file's name is within the system's 255, the takeover file's is not.
    const std::string longName = std::string(245, 'x') + ".json";
    // The name grows from 250 to 255 bytes with ".lock" and to 264 with ".takeover".
    std::ofstream(folder / (longName + ".lock"), std::ios::binary)
        << std::to_string(endedProcess()) + "\n" + hostName() + "\n1\n";
    const struct {
        const char* what;
        fs::path target;
        std::string reason;
    } cases[] = {
        {"held by another window", folder / "Pitvault_userXnames.json",
         "another Pitvault window holds " + shownFolder + "/Pitvault_userXnames.json.lock"},
        {"in a missing folder whose name turns the text after it around", folder / "mis\xE2\x80\xAEsing" / "x.json",
         shownFolder + "/mis\\u202Esing/x.json.lock could not be created (No such file or directory)"},
        {"a stale lock that can't be taken over", folder / longName,
         shownFolder + "/" + longName + ".lock.takeover could not be created (File name too long)"},
    };
    for (const auto& c : cases) {
        const Result<std::unique_ptr<FileLock>> refused = acquireLockFile(c.target.string(), kQuick);
        ASSERT_FALSE(refused.ok()) << c.what;
        EXPECT_EQ(refused.error(), c.reason) << c.what;
    }
}

// Many holders at once, all starting against a stale lock: one at a time holds it, and each gets it in turn.
TEST_F(LockFileTest, OneHolderAtATime) {
    leaveLock(std::to_string(endedProcess()) + "\n" + hostName() + "\n1\n", 0s);
    std::atomic<int> inside = 0;
    std::atomic<int> overlaps = 0;
    std::atomic<int> refusals = 0;
    std::vector<std::thread> holders;
    for (int i = 0; i < 6; ++i) {
        holders.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                // 6 threads with 20 rounds make 120 turns to go through one file, so the bound is
                // 10 s here and no waiter should be refused.
                Result<std::unique_ptr<FileLock>> taken = acquireLockFile(target(), LockTiming{10s, 1ms, 30s, 3s});
                if (!taken) {
                    ++refusals;
                    continue;
                }
                // fetch_add returns the count before the addition: 0 for a sole holder, 1 or more
                // if another thread is inside.
                if (inside.fetch_add(1) != 0) {
                    ++overlaps;
                }
                std::this_thread::sleep_for(100us);
                // Counted down while the lock is still held; taken goes at the end of the pass.
                // The other way round, the next holder could enter first and show up as an
                // overlap.
                --inside;
            }
        });
    }
    for (std::thread& holder : holders) {
        holder.join();
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(refusals, 0);
    EXPECT_FALSE(fs::exists(lockPath()));
}

}  // namespace
}  // namespace pitvault::files

#endif
