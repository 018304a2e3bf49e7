#include "LockFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>

#include "Descriptor.h"
#include "ProcessIds.h"
#include "text/ShownText.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pitvault::files {

namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

// Far more than "pid\nhost\ntime\n" takes; a larger file is not a lock file of the program.
constexpr std::size_t kMaxLockFileBytes = 512;
// Beside the lock file while one waiter takes a stale lock over, so that no other waiter removes the fresh lock
// that the first one makes right after.
constexpr std::string_view kTakeoverSuffix = ".takeover";
// A release may meet a waiter that is reading the lock file, which keeps Windows from removing it for a moment.
constexpr int kReleaseAttempts = 50;
constexpr std::chrono::milliseconds kReleasePause = 2ms;

// Whether a running process runs this very program, as a holder of its lock does; a process id is given again
// once its process ended, often at once in a container, whose processes count from 1.
enum class Program { Same, Other, Unknown };

#ifdef _WIN32

std::string hostName() {
    std::array<wchar_t, MAX_COMPUTERNAME_LENGTH + 1> name{};
    DWORD size = static_cast<DWORD>(name.size());
    if (!GetComputerNameW(name.data(), &size)) {
        return {};
    }
    const std::u8string utf8 = std::filesystem::path(std::wstring(name.data(), size)).u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file name of the program that this process runs; empty when it can't be told.
std::wstring ownProgram() {
    std::wstring path(32768, L'\0');
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0 || size >= path.size()) {
        return {};
    }
    path.resize(size);
    return fileNameOf(path);
}

Program runsThisProgram(std::int64_t pid) {
    static const std::wstring ours = ownProgram();
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr || ours.empty()) {
        if (process != nullptr) {
            CloseHandle(process);
        }
        return Program::Unknown;
    }
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    const bool named = QueryFullProcessImageNameW(process, 0, path.data(), &size);
    CloseHandle(process);
    if (!named) {
        return Program::Unknown;
    }
    path.resize(size);
    const std::wstring theirs = fileNameOf(path);
    // Windows doesn't tell file names apart by case.
    return CompareStringOrdinal(theirs.data(), static_cast<int>(theirs.size()), ours.data(),
                                static_cast<int>(ours.size()), TRUE) == CSTR_EQUAL
               ? Program::Same
               : Program::Other;
}

// When the file at `path` itself was last changed; empty with errno set when it can't be told.
std::optional<Clock::time_point> modificationTime(const std::string& path) {
    struct _stat64 info {};
    if (_wstat64(toNativePath(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return Clock::from_time_t(static_cast<std::time_t>(info.st_mtime));
}

bool removeFile(const std::string& path) {
    return _wunlink(toNativePath(path).c_str()) == 0 || errno == ENOENT;
}

#else

std::string hostName() {
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

// The file name of the program that the process of `procFolder` ("/proc/123") runs; empty when it can't be told.
std::string programOf(const std::string& procFolder) {
    std::array<char, 4096> target{};
    const ssize_t size = ::readlink((procFolder + "/exe").c_str(), target.data(), target.size() - 1);
    if (size <= 0) {
        return {};
    }
    std::string_view path(target.data(), static_cast<std::size_t>(size));
    // A program file replaced while it runs, as an upgrade does, still is the program that runs.
    constexpr std::string_view kReplaced = " (deleted)";
    if (path.ends_with(kReplaced)) {
        path.remove_suffix(kReplaced.size());
    }
    return std::string(path.substr(path.rfind('/') + 1));
}

// The name the system gives the process of `procFolder`: its program's file name cut to 15 bytes.
std::string commandOf(const std::string& procFolder) {
    std::string text;
    const int fd = ::open((procFolder + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::array<char, 64> buffer{};
    const ssize_t size = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (size > 0) {
        text.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

Program runsThisProgram(std::int64_t pid) {
    static const std::string ourProgram = programOf("/proc/self");
    static const std::string ourCommand = commandOf("/proc/self");
    const std::string folder = "/proc/" + std::to_string(pid);
    if (const std::string theirs = programOf(folder); !theirs.empty() && !ourProgram.empty()) {
        return theirs == ourProgram ? Program::Same : Program::Other;
    }
    // Another user's process keeps its program file to itself, but not its name.
    if (const std::string theirs = commandOf(folder); !theirs.empty() && !ourCommand.empty()) {
        return theirs == ourCommand ? Program::Same : Program::Other;
    }
    return Program::Unknown;
}

// When the name itself, a link included, was last changed; empty with errno set when it can't be told.
std::optional<Clock::time_point> modificationTime(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

#endif

// A lock file is never made or read through a link: a link put in its place could lead anywhere.
int createExclusive(const std::string& path) {
    return openDescriptor(path, kOpenWrite | kOpenCreateNew | kOpenNoFollow, NewFileAccess::EveryoneReads);
}

// Without blocking: a pipe put in the lock file's place must not make the program wait for a writer.
int openForReading(const std::string& path) {
    return openDescriptor(path, kOpenRead | kOpenNonBlocking | kOpenNoFollow, NewFileAccess::EveryoneReads);
}

// When a lock was taken, in nanoseconds; never the same twice in this process, so that a release knows its own
// lock file from one that this process took over after it.
std::int64_t takenAtStamp() {
    static std::atomic<std::int64_t> last{0};
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    std::int64_t previous = last.load();
    std::int64_t next = 0;
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

// What a lock file says: its owner and when it was taken, one line each.
std::string ownerText(const std::string& host) {
    return std::to_string(currentProcessId()) + "\n" + host + "\n" + std::to_string(takenAtStamp()) + "\n";
}

struct Owner {
    std::int64_t pid = 0;
    std::string host;
};

bool isNumber(std::string_view text, std::int64_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::optional<Owner> parseOwner(std::string_view text) {
    const std::size_t pidEnd = text.find('\n');
    const std::size_t hostEnd = pidEnd == std::string_view::npos ? pidEnd : text.find('\n', pidEnd + 1);
    if (hostEnd == std::string_view::npos || text.find('\n', hostEnd + 1) != text.size() - 1) {
        return std::nullopt;
    }
    Owner owner;
    std::int64_t takenAt = 0;
    if (!isNumber(text.substr(0, pidEnd), owner.pid) || owner.pid <= 0 ||
        !isNumber(text.substr(hostEnd + 1, text.size() - 1 - (hostEnd + 1)), takenAt)) {
        return std::nullopt;
    }
    owner.host = text.substr(pidEnd + 1, hostEnd - pidEnd - 1);
    return owner;
}

enum class LockText { Gone, Unreadable, Read };

// Reads a lock file of at most kMaxLockFileBytes; anything else in its place is Unreadable.
LockText readLockText(const std::string& path, std::string& text) {
    const Descriptor file(openForReading(path));
    if (file.get() < 0) {
        return errno == ENOENT ? LockText::Gone : LockText::Unreadable;
    }
    const std::optional<DescriptorStatus> status = statDescriptor(file.get());
    if (!status || !status->regular) {
        return LockText::Unreadable;
    }
    // One byte more than a lock file may hold tells a larger file apart.
    const Result<Bytes> bytes = readFromStart(file.get(), kMaxLockFileBytes + 1);
    if (!bytes || bytes->size() > kMaxLockFileBytes) {
        return LockText::Unreadable;
    }
    text.assign(bytes->begin(), bytes->end());
    return LockText::Read;
}

// Writes the whole text, syncs and closes; false with errno set when a step failed.
bool fillAndClose(int fd, const std::string& text) {
    std::size_t written = 0;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    bool ok = writeAllAt(fd, 0, bytes, written) && written == text.size();
    ok = ok && syncDescriptor(fd);
    const int error = errno;
    const bool closed = closeDescriptor(fd);
    if (!ok) {
        errno = error;
    }
    return ok && closed;
}

enum class Holder { Gone, Live, Stale };

// Who holds a lock file, or why it could not be judged.
Result<Holder> inspect(const std::string& lockPath, std::chrono::milliseconds staleAge, const LockTiming& timing,
                       const std::string& host) {
    const std::optional<Clock::time_point> modified = modificationTime(lockPath);
    if (!modified) {
        if (errno == ENOENT) {
            return Holder::Gone;
        }
        return fail(text::shownText(lockPath) + " could not be examined (" + errorText(errno) + ")");
    }
    const Clock::duration age = Clock::now() - *modified;
    std::string text;
    const LockText read = readLockText(lockPath, text);
    if (read == LockText::Gone) {
        return Holder::Gone;
    }
    if (age < -timing.futureSlack) {
        return Holder::Stale;
    }
    const std::optional<Owner> owner = read == LockText::Read ? parseOwner(text) : std::nullopt;
    if (!owner) {
        return age > timing.unreadableAge ? Holder::Stale : Holder::Live;
    }
    if (age > staleAge) {
        return Holder::Stale;
    }
    // A process of another computer can't be asked about; its lock goes stale by age alone. A process whose
    // program can't be told is taken for the owner.
    const bool ownerGone = !host.empty() && owner->host == host &&
                           (!processRuns(owner->pid) || runsThisProgram(owner->pid) == Program::Other);
    return ownerGone ? Holder::Stale : Holder::Live;
}

enum class Takeover { Removed, Busy };

// Removes a lock file judged stale, unless another waiter is at it. It is judged again once this waiter alone may
// remove it: meanwhile its owner may have let go, or another waiter may have taken it over and made a fresh one.
Result<Takeover> takeOver(const std::string& lockPath, const LockTiming& timing, const std::string& host,
                          const std::string& ownText) {
    const std::string takeoverPath = lockPath + std::string(kTakeoverSuffix);
    const int fd = createExclusive(takeoverPath);
    if (fd < 0) {
        if (errno != EEXIST) {
            return fail(text::shownText(takeoverPath) + " could not be created (" + errorText(errno) + ")");
        }
        // A takeover lasts a moment; one left behind by a waiter that stopped half-way is removed for the next try.
        const Result<Holder> left = inspect(takeoverPath, timing.unreadableAge, timing, host);
        if (left && *left == Holder::Stale) {
            removeFile(takeoverPath);
        }
        return Takeover::Busy;
    }
    if (!fillAndClose(fd, ownText)) {
        const int error = errno;
        removeFile(takeoverPath);
        return fail(text::shownText(takeoverPath) + " could not be written (" + errorText(error) + ")");
    }
    Result<Takeover> result = Takeover::Busy;
    const Result<Holder> again = inspect(lockPath, timing.staleAge, timing, host);
    if (again && *again == Holder::Gone) {
        result = Takeover::Removed;
    } else if (again && *again == Holder::Stale) {
        if (removeFile(lockPath)) {
            result = Takeover::Removed;
        } else {
            result =
                fail("the stale " + text::shownText(lockPath) + " could not be removed (" + errorText(errno) + ")");
        }
    }
    removeFile(takeoverPath);
    return result;
}

class HeldLockFile final : public FileLock {
public:
    HeldLockFile(std::string path, std::string text) : m_path(std::move(path)), m_text(std::move(text)) {}
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

    // A lock taken over while this process hung belongs to another process now and stays.
    ~HeldLockFile() override {
        for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
            std::string text;
            if (readLockText(m_path, text) != LockText::Read || text != m_text || removeFile(m_path)) {
                return;
            }
            std::this_thread::sleep_for(kReleasePause);
        }
    }

private:
    std::string m_path;
    std::string m_text;
};

}  // namespace

Result<std::unique_ptr<FileLock>> acquireLockFile(const std::string& path, const LockTiming& timing) {
    const std::string lockPath = path + std::string(kLockFileSuffix);
    const std::string host = hostName();
    const std::string text = ownerText(host);
    const auto deadline = std::chrono::steady_clock::now() + timing.wait;
    for (;;) {
        const int fd = createExclusive(lockPath);
        if (fd >= 0) {
            if (!fillAndClose(fd, text)) {
                const int error = errno;
                removeFile(lockPath);
                return fail(text::shownText(lockPath) + " could not be written (" + errorText(error) + ")");
            }
            return std::unique_ptr<FileLock>(std::make_unique<HeldLockFile>(lockPath, text));
        }
        if (errno != EEXIST) {
            return fail(text::shownText(lockPath) + " could not be created (" + errorText(errno) + ")");
        }
        const Result<Holder> found = inspect(lockPath, timing.staleAge, timing, host);
        if (!found) {
            return fail(found.error());
        }
        if (*found == Holder::Gone) {
            continue;
        }
        if (*found == Holder::Stale) {
            const Result<Takeover> takeover = takeOver(lockPath, timing, host, text);
            if (!takeover) {
                return fail(takeover.error());
            }
            if (*takeover == Takeover::Removed) {
                continue;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return fail("another Pitvault window holds " + text::shownText(lockPath));
        }
        std::this_thread::sleep_for(timing.retryPause);
    }
}

}  // namespace pitvault::files
