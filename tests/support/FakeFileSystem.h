#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/FileSystem.h"

namespace pitvault::test {

// An in-memory disk. Writes land in the stored bytes as they happen, so a failure part-way leaves
// exactly what a real disk would; any step can be made to fail. As on a real disk, an open file stays
// the file it was when a new one is moved over its name: it is only no longer at that name.
class FakeFileSystem final : public files::FileSystem {
public:
    struct WriteFault {
        // 1 for the first writeAt (to `path`) after the fault was set, 2 for the second, ...
        int writeNumber = 0;
        // Bytes that still reach the file; with `reason` empty the write "succeeds" short.
        std::size_t bytesWritten = 0;
        std::string reason;
        // Only writes to this file (or its side files) count; empty: writes to any file.
        std::string path = {};
    };

    // The file operations that OperationFault counts, across all files.
    enum class Operation { Open, Read, Write, Flush, Sync, Close, Rename, Remove, CreateDirectory, Lock };

    // Fails the n-th counted operation, whatever file it is aimed at.
    struct OperationFault {
        enum class Kind {
            // Counts every Operation; the hit one fails and changes nothing.
            Fail,
            // Counts writes only; half the bytes of the hit write reach the file, and the write reports
            // success with that count ...
            ShortWrite,
            // ... or fails after them.
            ShortWriteThenFail,
        };
        // 1 for the first counted operation after the fault was set, 2 for the second, ...
        int number = 1;
        Kind kind = Kind::Fail;
        // Once: only the n-th operation is hit. Persistent: the n-th and every later counted one.
        bool persistent = false;
        std::string reason = "Input/output error";
    };

    // One operation of the kinds OperationFault counts, as it happened.
    struct OperationRecord {
        Operation operation;
        std::string path;
        // The operation fault hit it.
        bool faulted = false;
        // It reported a failure, injected or not.
        bool failed = false;
        // It changed what the disk holds: created, emptied, wrote a byte, renamed or removed a file.
        bool changedDisk = false;
    };

    // Arms the fault; its count starts at the next operation.
    void failOperation(OperationFault fault);
    bool operationFaultHit() const { return m_operationFaultHit; }
    // The armed fault is gone: every operation from now on works, whether it was hit or not.
    void mendOperations() { m_operationFault.reset(); }
    // Every operation of the kinds OperationFault counts, from the start.
    const std::vector<OperationRecord>& operationLog() const { return m_operationLog; }
    // Every file on the disk, by path.
    const std::map<std::string, files::Bytes>& files() const { return m_files; }

    // Writes the file in place: a file held open sees the new bytes.
    void put(const std::string& path, files::Bytes bytes) { m_files[path] = std::move(bytes); }
    // Another program's new file moved over the name: a file held open keeps the old bytes.
    void replace(const std::string& path, files::Bytes bytes);
    // Another program removes the folder with all it holds: a file held open keeps its bytes.
    void removeFolder(const std::string& folder);
    // Runs `action` once, right before the n-th step from now (1 for the next): any call of the disk or of
    // a file open on it, as another program acting between two steps of a command.
    void beforeStep(int n, std::function<void()> action);
    bool stepActionRan() const { return m_stepActionRan; }
    // The game saving as it does: it empties the file at `path`, writes the first half of `bytes`, pauses, and
    // `pauseSteps` steps later writes the rest through the file it opened, whatever name leads to that file then,
    // or none.
    void writeInTwoHalves(const std::string& path, files::Bytes bytes, int pauseSteps);
    // Runs `action` once, right after the next write into the file at `path`: another program acting in the moment
    // between a write and the writer's next look.
    void afterNextWrite(std::string path, std::function<void()> action) {
        m_afterWritePath = std::move(path);
        m_afterWrite = std::move(action);
    }
    // The rest of a write in two halves lands now: the game ends its save after the command ended.
    void finishWrites();
    // How many operations the log held when the action ran: the next one logged is what followed it.
    std::size_t operationsBeforeStepAction() const { return m_operationsBeforeStepAction; }
    const files::Bytes& contents(const std::string& path) const { return m_files.at(path); }
    bool has(const std::string& path) const { return m_files.contains(path); }

    void setModificationTime(const std::string& path, std::chrono::system_clock::time_point time) {
        m_times[path] = time;
    }
    void failRead(const std::string& path, std::string reason) { m_readFaults[path] = std::move(reason); }
    void mendRead(const std::string& path) { m_readFaults.erase(path); }
    // Also fails the side files that would take the file's place.
    void failOpen(const std::string& path, std::string reason) { m_openFaults[path] = std::move(reason); }
    // The file a side file ("{name}.{8 hex digits}.pitvault-tmp") would replace; any other path itself.
    static std::string fileMeant(const std::string& path);
    void failWrite(WriteFault fault) {
        m_writeFault = std::move(fault);
        m_writesSinceFault = 0;
    }
    // "flush", "sync" or "close".
    void failStep(std::string step, std::string reason) { m_stepFaults[std::move(step)] = std::move(reason); }
    // A rename onto or from `path` fails.
    void failRename(const std::string& path, std::string reason) { m_renameFaults[path] = std::move(reason); }
    // A rename between `folder` and anywhere outside it fails, as between two file systems.
    void failRenamesAcross(std::string folder) { m_otherFileSystem = std::move(folder) + "/"; }
    void failRemove(const std::string& path, std::string reason) { m_removeFaults[path] = std::move(reason); }

    int writeCalls() const { return m_writeCalls; }
    // How many times the working folder's version was asked for.
    int workingFolderLooks() const { return m_workingFolderLooks; }
    // The most bytes any read asked for.
    std::size_t largestReadLimit() const { return m_largestReadLimit; }
    // How many whole-file reads were asked for.
    int readCalls() const { return m_readCalls; }

    bool exists(const std::string& path) const override {
        step();
        return m_files.contains(path) || m_readFaults.contains(path);
    }
    Result<files::Bytes> readUpTo(const std::string& path, std::size_t maxBytes) const override;
    // A file without a time of its own was last changed at kDefaultModificationTime.
    Result<std::chrono::system_clock::time_point> modificationTime(const std::string& path) const override;
    // Follows the contents: a file written back with the bytes it had keeps its version.
    std::optional<files::FileVersion> version(const std::string& path) const override;
    // Follows the names in the folder.
    std::optional<files::FileVersion> folderVersion(const std::string& path) const override;

    static constexpr std::chrono::system_clock::time_point kDefaultModificationTime{std::chrono::seconds(1767323045)};
    Result<std::unique_ptr<files::OutputFile>, files::IoError> openForUpdate(const std::string& path) override;
    Result<std::unique_ptr<files::OutputFile>, files::IoError> createNew(const std::string& path) override;
    // A name is a file, a folder, a link, another entry or nothing; a file made read-only says so, and a link tells
    // what its target is, a link there counting as nothing.
    Result<files::FileStatus> status(const std::string& path) const override;
    // A link's target, any other name itself.
    Result<std::string> linkTarget(const std::string& path) const override;
    // Paths are taken as absolute already.
    std::string absolutePath(const std::string& path) const override { return path; }
    files::IoStatus rename(const std::string& from, const std::string& to) override;
    files::IoStatus renameNoReplace(const std::string& from, const std::string& to) override;
    // Counted as a Rename; fails as a rename from either name would, or with `unsupported` after
    // failExchanges, as on a file system that can't swap names.
    files::IoStatus exchange(const std::string& a, const std::string& b) override;
    void failExchanges() { m_exchangeUnsupported = true; }
    // Granted at once unless failLock was set for the path, or the operation fault hits it.
    Result<std::unique_ptr<files::FileLock>> lockFile(const std::string& path) override;
    void failLock(const std::string& path, std::string reason) { m_lockFaults[path] = std::move(reason); }
    void setReadOnly(const std::string& path) { m_readOnly.insert(path); }
    // The next `count` new files find their names taken, as if another program had made them first.
    void takeNextNames(int count) { m_namesToTake = count; }
    // The permission bits a side file was given before it took a file's place, by the path it was written to.
    const std::map<std::string, std::uint32_t>& permissionsSet() const { return m_permissionsSet; }
    files::IoStatus remove(const std::string& path) override;
    // Paths name the same file only when they are spelled the same.
    // Two paths name one file or folder when, every link on their way and in their own place followed, they are
    // spelled the same.
    bool sameFile(const std::string& a, const std::string& b) const override;

private:
    class FakeOutputFile;

    // Counts the operation for the armed fault; true when the fault hits it.
    bool operationFaultHits(Operation operation);
    // Counts a step for beforeStep and runs its action when the step is reached.
    void step() const;
    // A rename's move, within the step of the call that makes it.
    files::IoStatus moveName(const std::string& from, const std::string& to);
    // Which file a name holds: an open file keeps its id, and with it its bytes, when another file takes the name.
    std::uint64_t idOf(const std::string& path);
    // The name leaves its file; a file held open keeps the bytes.
    void unname(const std::string& path);
    files::Bytes& contentsOf(std::uint64_t id);
    void log(Operation operation, const std::string& path, bool faulted, bool failed, bool changedDisk) {
        m_operationLog.push_back({operation, path, faulted, failed, changedDisk});
    }

    std::map<std::string, files::Bytes> m_files;
    std::map<std::string, std::uint64_t> m_ids;
    std::uint64_t m_lastId = 0;
    // The bytes of files that no name leads to any more.
    std::map<std::uint64_t, files::Bytes> m_unnamed;
    mutable int m_stepsToAction = 0;
    mutable std::function<void()> m_stepAction;
    mutable bool m_stepActionRan = false;
    mutable std::size_t m_operationsBeforeStepAction = 0;
    // The second half of a write in two halves, waiting for its step.
    struct SecondHalf {
        std::uint64_t file = 0;
        files::Bytes bytes;
        int stepsLeft = 0;
    };
    mutable std::optional<SecondHalf> m_secondHalf;
    std::string m_afterWritePath;
    std::function<void()> m_afterWrite;
    bool m_exchangeUnsupported = false;
    std::string m_otherFileSystem;
    std::map<std::string, std::chrono::system_clock::time_point> m_times;
    std::map<std::string, std::string> m_readFaults;
    std::map<std::string, std::string> m_openFaults;
    std::map<std::string, std::string> m_stepFaults;
    std::map<std::string, std::string> m_renameFaults;
    std::map<std::string, std::string> m_removeFaults;
    std::optional<WriteFault> m_writeFault;
    int m_writesSinceFault = 0;
    std::optional<OperationFault> m_operationFault;
    int m_operationsSinceFault = 0;
    bool m_operationFaultHit = false;
    std::vector<OperationRecord> m_operationLog;
    int m_writeCalls = 0;
    mutable std::size_t m_largestReadLimit = 0;
    mutable int m_readCalls = 0;
    mutable int m_workingFolderLooks = 0;

public:
    // Folders exist only once created; files need none to be written.
    files::IoStatus createDirectory(const std::string& path) override;
    Result<std::vector<std::string>> listFiles(const std::string& folder) const override;
    // A folder's files, folders, links and other entries, each file with its size and time.
    Result<std::vector<files::FolderEntry>> listEntries(const std::string& folder,
                                                        std::size_t maxEntries) const override;
    // A symbolic link to `target`, seen by listings, status, linkTarget and sameFile alone: nothing is read or written
    // through it. A link on the way to a name (a folder above it) is followed by status, modificationTime and the
    // listings, as the system follows it; links that lead round in a loop lead nowhere.
    void putLink(const std::string& path, std::string target) { m_links[path] = std::move(target); }
    // A pipe, a device or a socket: listed, and of the kind Other, but never read.
    void putOther(const std::string& path) { m_others.insert(path); }
    void failListing(const std::string& folder, std::string reason) { m_listingFaults[folder] = std::move(reason); }
    void failCreateDirectory(const std::string& path, std::string reason) {
        m_createDirectoryFaults[path] = std::move(reason);
    }

private:
    std::set<std::string> m_directories;
    std::map<std::string, std::string> m_lockFaults;
    std::set<std::string> m_readOnly;
    int m_namesToTake = 0;
    std::map<std::string, std::uint32_t> m_permissionsSet;
    std::map<std::string, std::string> m_createDirectoryFaults;
    std::map<std::string, std::string> m_links;
    // The path with every link on its way followed, the link in its own place, if any, left as it is; none for links
    // in a loop.
    std::optional<std::string> throughLinks(const std::string& path) const;
    std::set<std::string> m_others;
    std::map<std::string, std::string> m_listingFaults;
};

}  // namespace pitvault::test
