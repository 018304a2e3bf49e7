#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "result/Result.h"

namespace pitvault::files {

using Bytes = std::vector<std::uint8_t>;

// Why one low-level file step failed; `reason` is the system's own wording of the failure.
struct IoError {
    std::string reason;
    // The step failed because something already holds the name it was to create.
    bool nameTaken = false;
    // The system or the file system can't take this step at all; nothing changed.
    bool unsupported = false;
};

// A step that gives nothing back, or why it failed.
using IoStatus = Result<void, IoError>;

inline Failure<IoError> ioFailure(std::string reason) {
    return {{std::move(reason)}};
}

// A file opened for writing. Every call reports its own failure so that callers can tell a
// short write (a full disk) from a clean one.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Reads the open file from its start, never more than `maxBytes`: what it holds now, whatever name leads to it.
    // A write over a file another program saves too reads through the descriptor it writes through, so that the
    // bytes it checked and backed up are the bytes it replaces.
    virtual Result<Bytes> readUpTo(std::size_t maxBytes) = 0;
    // Whether `path` still leads to this open file; false when it leads to another file or to nothing, as after
    // another program moved a new file over the name.
    virtual Result<bool> isAt(const std::string& path) = 0;
    // Writes at an absolute offset; `written` receives the number of bytes that reached the file.
    virtual IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) = 0;
    virtual IoStatus flush() = 0;
    virtual IoStatus sync() = 0;
    virtual IoStatus close() = 0;
    // Gives the file the permission bits of the one it is to replace (POSIX mode bits; ignored where
    // the system has none).
    virtual IoStatus setPermissions(std::uint32_t permissions) = 0;
};

enum class FileKind { Missing, Regular, Folder, Other };

// What a name leads to, links followed.
struct FileStatus {
    FileKind kind = FileKind::Missing;
    // The name itself is a symbolic link; a link that leads nowhere has the kind Missing.
    bool link = false;
    // A regular file whose write permission is clear for everyone: the user has said it must not change.
    bool readOnly = false;
    // POSIX mode bits (0777 and the set-id bits) of what the name leads to.
    std::uint32_t permissions = 0;
};

// Tells one content of a file from another without reading it: any write, in place or by a file
// moved over the name, gives the file another version.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t serial = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

// What an entry of a folder is in itself: a link is a link whatever it leads to, or whether it leads anywhere.
enum class EntryKind { Regular, Folder, Link, Other };

// One entry of a folder as the listing gives it, without the file being opened.
struct FolderEntry {
    // The last component only, the system's bytes.
    std::string name;
    // Other: a pipe, a device or a socket.
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;

    bool operator==(const FolderEntry&) const = default;
};

// Held while a settings file is read, changed and written by one window; released when destroyed.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// Everything the program does with the disk goes through here, so tests can make any step fail.
// Paths are the system's bytes of a name (on Windows its UTF-8 form), exactly as a chooser, the command line
// or a drop gave them, whether or not they are valid UTF-8; relative paths name files in the
// current working directory. Reading and opening refuse anything but a regular file ("is not a
// regular file"): a pipe or a device chosen by mistake must neither hang the program nor be written to.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) const = 0;
    // Reads the whole file, but never more than `maxBytes`: a file chosen by mistake may be huge,
    // and `maxBytes` + 1 is enough to tell that a file has the wrong size.
    virtual Result<Bytes> readUpTo(const std::string& path, std::size_t maxBytes) const = 0;
    virtual Result<std::chrono::system_clock::time_point> modificationTime(const std::string& path) const = 0;
    // Opens an existing file for writing without truncating it.
    virtual Result<std::unique_ptr<OutputFile>, IoError> openForUpdate(const std::string& path) = 0;
    // Creates a new, empty file; fails with `nameTaken` when anything holds the name already, a link
    // included, which is never followed.
    virtual Result<std::unique_ptr<OutputFile>, IoError> createNew(const std::string& path) = 0;
    // The version of the regular file `path` leads to; empty when it can't be vouched for: no such file, a file
    // changed so lately that a further write could keep its time stamp, or a system that doesn't say.
    virtual std::optional<FileVersion> version(const std::string& path) const = 0;
    // The same for the folder `path` leads to. Making, removing or renaming any name in a folder
    // changes its version: a folder still at a version still lacks every name it lacked then.
    virtual std::optional<FileVersion> folderVersion(const std::string& path) const = 0;
    // What `path` leads to; a missing file is no failure.
    virtual Result<FileStatus> status(const std::string& path) const = 0;
    // The file that a link leads to, every link on the way followed.
    virtual Result<std::string> linkTarget(const std::string& path) const = 0;
    // The path made absolute against the working folder, spelled as the system spells it.
    virtual std::string absolutePath(const std::string& path) const = 0;
    // Moves `from` to `to`, replacing a file already at `to`.
    virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
    // Swaps the files that the names `a` and `b` hold, in one step: no moment passes in which either name holds
    // nothing, and no file that another program moves under either name meanwhile goes under. Fails with
    // `unsupported` where the system or the file system has no such step.
    virtual IoStatus exchange(const std::string& a, const std::string& b) = 0;
    // Moves `from` to `to` only while nothing holds the name `to`; fails with `nameTaken` otherwise.
    virtual IoStatus renameNoReplace(const std::string& from, const std::string& to) = 0;
    // Deletes the file; a file that is not there is no failure.
    virtual IoStatus remove(const std::string& path) = 0;
    // True when both paths name one existing file, whatever the spelling; false when either is missing.
    virtual bool sameFile(const std::string& a, const std::string& b) const = 0;
    // Creates the folder; a folder already there is no failure, anything else of that name is.
    virtual IoStatus createDirectory(const std::string& path) = 0;
    // The names (last components only) of the regular files in a folder, in no particular order; a link is
    // none, whatever it leads to.
    virtual Result<std::vector<std::string>> listFiles(const std::string& folder) const = 0;
    // Every entry of a folder but "." and "..", in no particular order, with its kind, size and time from the
    // listing alone: no file is opened and no link followed. On POSIX a link in the folder's own place is refused
    // too, so that a folder swapped for a link after the caller's look is not listed through it. An entry gone
    // before it was looked at is left out. At most `maxEntries` come: asking for one more than will be taken tells a
    // folder that holds more.
    virtual Result<std::vector<FolderEntry>> listEntries(const std::string& folder, std::size_t maxEntries) const = 0;
    // An advisory lock on `path`, shared with every other process of the program: a lock file beside
    // it, taken over when the process that made it is gone or the lock is far older than any write.
    // Waits a bounded time for another holder; the reason when the lock could not be had.
    virtual Result<std::unique_ptr<FileLock>> lockFile(const std::string& path) = 0;
};

}  // namespace pitvault::files
