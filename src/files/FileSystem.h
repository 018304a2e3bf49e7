#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pitvault::files {

using Bytes = std::vector<std::uint8_t>;

// Outcome of one low-level file step; `reason` is the system's own wording of a failure.
struct IoStatus {
    bool ok = true;
    std::string reason;
    // The step failed because something already holds the name it was to create.
    bool nameTaken = false;

    static IoStatus failure(std::string why) { return {false, std::move(why)}; }
};

struct SizeResult {
    bool ok = false;
    std::uint64_t size = 0;
    std::string reason;
};

struct ReadResult {
    bool ok = false;
    Bytes bytes;
    std::string reason;
};

struct NamesResult {
    bool ok = false;
    std::vector<std::string> names;
    std::string reason;
};

// A file opened for writing. Every call reports its own failure so that callers can tell a
// short write (a full disk) from a clean one.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes at an absolute offset; `written` receives the number of bytes that reached the file.
    virtual IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) = 0;
    virtual IoStatus flush() = 0;
    virtual IoStatus sync() = 0;
    virtual IoStatus close() = 0;
    // The size of the open file now, which another program may have changed since it was read.
    virtual SizeResult currentSize() = 0;
    // Gives the file the permission bits of the one it is to replace (POSIX mode bits; ignored where
    // the system has none).
    virtual IoStatus setPermissions(std::uint32_t permissions) = 0;
};

struct TimeResult {
    bool ok = false;
    std::chrono::system_clock::time_point time;
    std::string reason;
};

struct OpenResult {
    std::unique_ptr<OutputFile> file;
    std::string reason;
    // Nothing was created because something, perhaps a link, already holds the name.
    bool nameTaken = false;
};

enum class FileKind { Missing, Regular, Folder, Other };

// What a name leads to, links followed.
struct FileStatus {
    bool ok = false;
    FileKind kind = FileKind::Missing;
    // The name itself is a symbolic link; a link that leads nowhere has the kind Missing.
    bool link = false;
    // A regular file whose write permission is clear for everyone: the user has said it must not change.
    bool readOnly = false;
    // POSIX mode bits (0777 and the set-id bits) of what the name leads to.
    std::uint32_t permissions = 0;
    std::string reason;
};

struct PathResult {
    bool ok = false;
    std::string path;
    std::string reason;
};

// Held while a settings file is read, changed and written by one window; released when destroyed.
class FileLock {
public:
    virtual ~FileLock() = default;
};

struct LockResult {
    std::unique_ptr<FileLock> lock;
    std::string reason;
};

// Everything the program does with the disk goes through here, so tests can make any step fail.
// Paths are UTF-8 text exactly as the file choosers return them; relative paths name files in the
// current working directory. Reading and opening refuse anything but a regular file ("is not a
// regular file"): a pipe or a device chosen by mistake must neither hang the program nor be written to.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) const = 0;
    // Reads the whole file, but never more than `maxBytes`: a file chosen by mistake may be huge,
    // and `maxBytes` + 1 is enough to tell that a file has the wrong size.
    virtual ReadResult readUpTo(const std::string& path, std::size_t maxBytes) const = 0;
    ReadResult readAll(const std::string& path) const {
        return readUpTo(path, std::numeric_limits<std::size_t>::max());
    }
    virtual TimeResult modificationTime(const std::string& path) const = 0;
    // Opens an existing file for writing without truncating it.
    virtual OpenResult openForUpdate(const std::string& path) = 0;
    // Creates a new, empty file; fails with `nameTaken` when anything holds the name already, a link
    // included, which is never followed.
    virtual OpenResult createNew(const std::string& path) = 0;
    // What `path` leads to; a missing file is no failure.
    virtual FileStatus status(const std::string& path) const = 0;
    // The file that a link leads to, every link on the way followed.
    virtual PathResult linkTarget(const std::string& path) const = 0;
    // The path made absolute against the working folder, spelled as the system spells it.
    virtual std::string absolutePath(const std::string& path) const = 0;
    // Moves `from` to `to`, replacing a file already at `to`.
    virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
    // Moves `from` to `to` only while nothing holds the name `to`; fails with `nameTaken` otherwise.
    virtual IoStatus renameNoReplace(const std::string& from, const std::string& to) = 0;
    // Deletes the file; a file that is not there is no failure.
    virtual IoStatus remove(const std::string& path) = 0;
    // True when both paths name one existing file, whatever the spelling; false when either is missing.
    virtual bool sameFile(const std::string& a, const std::string& b) const = 0;
    // Creates the folder; a folder already there is no failure, anything else of that name is.
    virtual IoStatus createDirectory(const std::string& path) = 0;
    // The names (last components only) of the regular files in a folder, in no particular order.
    virtual NamesResult listFiles(const std::string& folder) const = 0;
    // An advisory lock on `path`, shared with every other process of the program: a lock file beside
    // it, taken over when the process that made it is gone or the lock is far older than any write.
    // Waits a bounded time for another holder; the reason when the lock could not be had.
    virtual LockResult lockFile(const std::string& path) = 0;
};

}  // namespace pitvault::files
