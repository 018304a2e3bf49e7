/*
 * Keeps a disk in memory for tests: bytes by path, plus an id by path that tells which file a name
 * holds. An opened file remembers the id, so its reads and writes reach the same bytes after the
 * name is moved, replaced or removed. The logged operations share one pattern: take a step, which
 * may let another program's pending action run, work out a reason to fail, ask the armed operation
 * fault, log the outcome, and only then report the failure or change the names. Reads by path,
 * listings and status take a step too, but are neither logged nor counted for that fault.
 */
#include "FakeFileSystem.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "files/FileWriter.h"

namespace pitvault::test {

std::string FakeFileSystem::fileMeant(const std::string& path) {
    // The dot and eight digits count for 9 characters, to which the suffix's own length is added.
    // Only the length is checked, not that the characters are hex digits, and something must be
    // left in front, so a path that is nothing but such a tail comes back whole.
    const std::size_t tail = std::string_view(".01234567").size() + files::kReplacementSuffix.size();
    if (path.ends_with(files::kReplacementSuffix) && path.size() > tail) {
        return path.substr(0, path.size() - tail);
    }
    return path;
}

// An open file is a path and an id. The path is the one it was opened by and never changes; it
// picks the faults and goes into the log. The id finds the bytes, so after a rename the log still
// shows the old path while the data follows the file. It holds a reference to the disk, which must
// outlive it.
class FakeFileSystem::FakeOutputFile final : public files::OutputFile {
public:
    FakeOutputFile(FakeFileSystem& fs, std::string path) : m_fs(fs), m_path(std::move(path)), m_id(fs.idOf(m_path)) {}

    // There is no read position: each call starts at the first byte and returns at most maxBytes.
    Result<files::Bytes> readUpTo(std::size_t maxBytes) override {
        m_fs.step();
        std::string reason;
        if (const auto fault = m_fs.m_readFaults.find(m_path); fault != m_fs.m_readFaults.end()) {
            reason = fault->second;
        }
        // Asked even when a read fault has already given a reason, so that the count of operations
        // stays in step with the log. When both hit, the operation fault's reason wins.
        const bool faulted = m_fs.operationFaultHits(Operation::Read);
        if (faulted) {
            reason = m_fs.m_operationFault->reason;
        }
        m_fs.log(Operation::Read, m_path, faulted, !reason.empty(), false);
        if (!reason.empty()) {
            return fail(reason);
        }
        const files::Bytes& bytes = m_fs.contentsOf(m_id);
        return files::Bytes(bytes.begin(),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, bytes.size())));
    }
    // The id must match, not just the name: after another file has been moved over the path, the
    // name exists but holds a different id, and the answer is false.
    Result<bool> isAt(const std::string& path) override {
        m_fs.step();
        const auto found = m_fs.m_ids.find(path);
        return found != m_fs.m_ids.end() && found->second == m_id && m_fs.m_files.contains(path);
    }
    files::IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        m_fs.step();
        ++m_fs.m_writeCalls;
        written = bytes.size();
        std::string reason;
        const bool counted =
            m_fs.m_writeFault && (m_fs.m_writeFault->path.empty() || m_fs.m_writeFault->path == fileMeant(m_path));
        // The counter moves only for writes the fault's path admits, and equality makes the fault
        // hit once. With writeNumber 2, the first write passes, the second is cut to bytesWritten,
        // and the third passes again.
        if (counted && ++m_fs.m_writesSinceFault == m_fs.m_writeFault->writeNumber) {
            written = std::min(bytes.size(), m_fs.m_writeFault->bytesWritten);
            reason = m_fs.m_writeFault->reason;
        }
        const bool faulted = m_fs.operationFaultHits(Operation::Write);
        if (faulted) {
            using Kind = OperationFault::Kind;
            const Kind kind = m_fs.m_operationFault->kind;
            // A short write of 10 bytes stores 5, and one of a single byte stores none. The
            // minimum keeps a smaller count already set by the write fault above.
            written = kind == Kind::Fail ? 0 : std::min(written, bytes.size() / 2);
            // ShortWrite clears even a reason from the write fault, since the caller must see
            // success with a low count.
            reason = kind == Kind::ShortWrite ? std::string() : m_fs.m_operationFault->reason;
        }
        files::Bytes& file = m_fs.contentsOf(m_id);
        // Writing 3 bytes at offset 6 of a 4-byte file makes it 9 bytes long, with zeros at 4 and
        // 5.
        if (file.size() < offset + written) {
            file.resize(offset + written);
        }
        std::copy_n(bytes.begin(), written, file.begin() + static_cast<std::ptrdiff_t>(offset));
        m_fs.log(Operation::Write, m_path, faulted, !reason.empty(), written > 0);
        // Runs after the bytes are stored and logged, and also when the write is about to report
        // failure. The hook is emptied before it is called, so it runs once and may arm a new one
        // or write to the same file itself.
        if (m_fs.m_afterWrite && m_path == m_fs.m_afterWritePath) {
            std::exchange(m_fs.m_afterWrite, {})();
        }
        if (!reason.empty()) {
            return files::ioFailure(reason);
        }
        return {};
    }
    files::IoStatus flush() override { return step("flush", Operation::Flush); }
    files::IoStatus sync() override { return step("sync", Operation::Sync); }
    files::IoStatus close() override { return step("close", Operation::Close); }
    // Takes no step, is not logged and can't fail; the bits are only recorded and do not affect
    // what status reports.
    files::IoStatus setPermissions(std::uint32_t permissions) override {
        m_fs.m_permissionsSet[m_path] = permissions;
        return {};
    }

private:
    // Shared by flush, sync and close, which have no effect on the stored bytes: they only take a
    // step, may fail and are logged. A fault set by name stays until the test ends and hits each
    // call, while the operation fault hits by count and overrides its reason.
    files::IoStatus step(const std::string& name, Operation operation) {
        m_fs.step();
        files::IoStatus status;
        if (const auto fault = m_fs.m_stepFaults.find(name); fault != m_fs.m_stepFaults.end()) {
            status = files::ioFailure(fault->second);
        }
        const bool faulted = m_fs.operationFaultHits(operation);
        if (faulted) {
            status = files::ioFailure(m_fs.m_operationFault->reason);
        }
        m_fs.log(operation, m_path, faulted, !status, false);
        return status;
    }

    FakeFileSystem& m_fs;
    std::string m_path;
    // Must stay declared after m_path: members are initialised in the order of declaration, and
    // the constructor looks this id up by m_path.
    std::uint64_t m_id;
};

void FakeFileSystem::replace(const std::string& path, files::Bytes bytes) {
    // The old file has to lose the name first. Its id goes with it, so the idOf call below hands
    // out a fresh one and files already open keep the old bytes.
    unname(path);
    m_files[path] = std::move(bytes);
    idOf(path);
}

// n must be at least 1: the count is lowered before it is compared with 0, so a start at 0 would
// pass it by. A new call replaces an action still waiting.
void FakeFileSystem::beforeStep(int n, std::function<void()> action) {
    m_stepsToAction = n;
    m_stepAction = std::move(action);
    m_stepActionRan = false;
}

void FakeFileSystem::writeInTwoHalves(const std::string& path, files::Bytes bytes, int pauseSteps) {
    // The id is taken now, so the rest lands in this very file even if it is renamed or loses its
    // name during the pause.
    const std::uint64_t file = idOf(path);
    // Of 5 bytes, the first 2 are stored here. The whole content is kept for later, not just the
    // remaining 3.
    m_files[path].assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    m_secondHalf = SecondHalf{file, std::move(bytes), pauseSteps};
}

void FakeFileSystem::finishWrites() {
    if (m_secondHalf) {
        // Replaces the entire content, so anything written into the file during the pause is lost,
        // as when the saving program writes last.
        contentsOf(m_secondHalf->file) = std::move(m_secondHalf->bytes);
        m_secondHalf.reset();
    }
}

// Called at the start of an operation, before it looks at the disk, so whatever another program
// does here is seen by that operation. A waiting second half is handled before the step action.
// With pauseSteps 1, the rest lands at the very next step.
void FakeFileSystem::step() const {
    if (m_secondHalf && --m_secondHalf->stepsLeft <= 0) {
        // Another program's write, as the step's own action is: not a change of this disk's constness.
        const_cast<FakeFileSystem*>(this)->finishWrites();
    }
    if (m_stepAction && --m_stepsToAction == 0) {
        m_stepActionRan = true;
        // Taken before the action runs, so operations that the action itself logs come after this
        // count.
        m_operationsBeforeStepAction = m_operationLog.size();
        // The action is moved out before the call because it may use the disk and so come back
        // into this method; with the member already empty, it neither counts nor runs again.
        std::exchange(m_stepAction, {})();
    }
}

// Ids start at 1 and are never reused. A known name keeps its id; an unknown one gets the next
// number, so a name that was freed and taken again holds a different file.
std::uint64_t FakeFileSystem::idOf(const std::string& path) {
    const auto [found, added] = m_ids.try_emplace(path, m_lastId + 1);
    m_lastId += added ? 1 : 0;
    return found->second;
}

// Bytes are kept only if the name had an id, because without one no open file can refer to them. A
// name that is not on the disk is left as it is, so callers need not check first.
void FakeFileSystem::unname(const std::string& path) {
    const auto id = m_ids.find(path);
    const auto file = m_files.find(path);
    if (id != m_ids.end() && file != m_files.end()) {
        m_unnamed[id->second] = std::move(file->second);
    }
    if (id != m_ids.end()) {
        m_ids.erase(id);
    }
    if (file != m_files.end()) {
        m_files.erase(file);
    }
}

void FakeFileSystem::removeFolder(const std::string& folder) {
    // The slash keeps a folder "saves" from matching "saves2/a".
    const std::string prefix = folder + "/";
    std::vector<std::string> held;
    for (const auto& [path, bytes] : m_files) {
        if (path.starts_with(prefix)) {
            held.push_back(path);
        }
    }
    // The names were gathered first because unname erases from m_files, which would break a loop
    // running over that map.
    for (const std::string& path : held) {
        unname(path);
        m_times.erase(path);
    }
    std::erase_if(m_directories, [&](const std::string& path) { return path == folder || path.starts_with(prefix); });
}

// Looks for the name that holds the id now, which is how an open file follows a rename, and falls
// back to the bytes set aside by unname. The reference is good only until that entry is moved or
// erased, so fetch it anew after each step.
files::Bytes& FakeFileSystem::contentsOf(std::uint64_t id) {
    for (const auto& [path, named] : m_ids) {
        if (named == id) {
            return m_files[path];
        }
    }
    return m_unnamed[id];
}

void FakeFileSystem::failOperation(OperationFault fault) {
    // Count and hit flag restart with the new fault, but the log goes on from the start of the
    // disk.
    m_operationFault = std::move(fault);
    m_operationsSinceFault = 0;
    m_operationFaultHit = false;
}

// Must be called exactly once per operation, since each call counts. The two short kinds skip
// anything but writes. With number 3, the third counted operation is hit, and if persistent, so
// are the fourth and later ones. Only after a true result may the caller read the fault's reason.
bool FakeFileSystem::operationFaultHits(Operation operation) {
    if (!m_operationFault) {
        return false;
    }
    if (m_operationFault->kind != OperationFault::Kind::Fail && operation != Operation::Write) {
        return false;
    }
    ++m_operationsSinceFault;
    const bool hit = m_operationsSinceFault == m_operationFault->number ||
                     (m_operationFault->persistent && m_operationsSinceFault > m_operationFault->number);
    // Stays true once set, so a test can ask after the command whether the fault was reached at
    // all.
    m_operationFaultHit = m_operationFaultHit || hit;
    return hit;
}

Result<files::Bytes> FakeFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
    step();
    // Limit and call are recorded before any failure, so failed reads show up in both figures.
    m_largestReadLimit = std::max(m_largestReadLimit, maxBytes);
    ++m_readCalls;
    if (const auto fault = m_readFaults.find(path); fault != m_readFaults.end()) {
        return fail(fault->second);
    }
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        return fail("No such file or directory");
    }
    const files::Bytes& bytes = found->second;
    return files::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, bytes.size())));
}

// Takes no step, so asking for a time never triggers a waiting action. Links above the name are
// followed, but a link in the name's own place has no bytes and is reported as missing.
Result<std::chrono::system_clock::time_point> FakeFileSystem::modificationTime(const std::string& given) const {
    const std::optional<std::string> path = throughLinks(given);
    if (!path || !m_files.contains(*path)) {
        return fail("No such file or directory");
    }
    const auto found = m_times.find(*path);
    return found == m_times.end() ? kDefaultModificationTime : found->second;
}

std::optional<files::FileVersion> FakeFileSystem::version(const std::string& path) const {
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        return std::nullopt;
    }
    const files::Bytes& bytes = found->second;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Built from hash and length of the bytes alone; neither time nor id enters, so a replaced
    // file with equal contents looks unchanged.
    return files::FileVersion{0, std::hash<std::string_view>{}(text), bytes.size(), 0};
}

std::optional<files::FileVersion> FakeFileSystem::folderVersion(const std::string& path) const {
    // The working folder holds the plain names.
    const bool working = path == ".";
    m_workingFolderLooks += working ? 1 : 0;
    if (!working && !m_directories.contains(path)) {
        return std::nullopt;
    }
    // An empty prefix makes the filter below accept the names without any slash, which are those
    // of the working folder; that folder need not have been created.
    const std::string prefix = working ? "" : path + "/";
    std::string names;
    const auto take = [&](const std::string& name) {
        if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) {
            // The line break keeps the names "a" and "b" from hashing like a single name "ab". Map
            // and set are ordered, so the same names give the same text, whatever order they were
            // made in.
            names += name.substr(prefix.size()) + '\n';
        }
    };
    for (const auto& entry : m_files) {
        take(entry.first);
    }
    std::ranges::for_each(m_directories, take);
    return files::FileVersion{1, std::hash<std::string>{}(names), 0, 0};
}

// Opens an existing file without emptying it, and never creates one.
Result<std::unique_ptr<files::OutputFile>, files::IoError> FakeFileSystem::openForUpdate(const std::string& path) {
    step();
    std::string reason;
    if (const auto fault = m_openFaults.find(path); fault != m_openFaults.end()) {
        reason = fault->second;
    } else if (!m_files.contains(path)) {
        reason = "No such file or directory";
    }
    const bool faulted = operationFaultHits(Operation::Open);
    if (faulted) {
        reason = m_operationFault->reason;
    }
    log(Operation::Open, path, faulted, !reason.empty(), false);
    if (!reason.empty()) {
        return files::ioFailure(reason);
    }
    return std::unique_ptr<files::OutputFile>(std::make_unique<FakeOutputFile>(*this, path));
}

Result<std::unique_ptr<files::OutputFile>, files::IoError> FakeFileSystem::createNew(const std::string& path) {
    step();
    std::string reason;
    bool taken = false;
    // Looked up by the file the new one is meant to replace, so a fault set for a target also
    // stops the side file made for it.
    if (const auto fault = m_openFaults.find(fileMeant(path)); fault != m_openFaults.end()) {
        reason = fault->second;
    } else if (m_files.contains(path) || m_directories.contains(path) || m_namesToTake > 0) {
        // A name that really exists uses up one of the names to take as well. After
        // takeNextNames(2), the next two creations fail with "File exists" and the third can
        // succeed.
        m_namesToTake = std::max(0, m_namesToTake - 1);
        reason = "File exists";
        taken = true;
    }
    const bool faulted = operationFaultHits(Operation::Open);
    if (faulted) {
        reason = m_operationFault->reason;
        // An injected failure is not a name clash, so the flag that tells the caller so is
        // withdrawn.
        taken = false;
    }
    log(Operation::Open, path, faulted, !reason.empty(), reason.empty());
    if (!reason.empty()) {
        return fail(files::IoError{reason, taken});
    }
    // No file is here at this point, but an id left on the name would tie the new file to an older
    // open one.
    unname(path);
    m_files[path].clear();
    return std::unique_ptr<files::OutputFile>(std::make_unique<FakeOutputFile>(*this, path));
}

// Rewrites the start of the path, one link at a time, until no link lies above the name. With a
// link "a" to "b", "a/x" becomes "b/x", while "a" itself stays "a". Forty replacements are
// allowed; a loop never settles and ends with no result.
std::optional<std::string> FakeFileSystem::throughLinks(const std::string& path) const {
    // As many links as Linux follows on one path before it gives up with ELOOP.
    constexpr int kMostLinksFollowed = 40;
    std::string now = path;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        const auto onTheWay = std::ranges::find_if(m_links, [&](const auto& link) {
            return now.size() > link.first.size() && now.starts_with(link.first + "/");
        });
        if (onTheWay == m_links.end()) {
            return now;
        }
        now = onTheWay->second + now.substr(onTheWay->first.size());
    }
    return std::nullopt;
}

bool FakeFileSystem::sameFile(const std::string& a, const std::string& b) const {
    // Goes further than throughLinks: it also follows a link in the last place, then the links
    // above its target, until a name that is no link remains.
    const auto wholly = [this](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> now = throughLinks(path);
        for (int followed = 0; now && m_links.contains(*now); ++followed) {
            now = followed < 40 ? throughLinks(m_links.at(*now)) : std::nullopt;
        }
        return now;
    };
    const std::optional<std::string> first = wholly(a);
    // Two loops are not the same file, because an empty first result already gives false, and
    // neither are two equal paths with no file or folder there.
    return first && first == wholly(b) && (m_files.contains(*first) || m_directories.contains(*first));
}

Result<files::FileStatus> FakeFileSystem::status(const std::string& given) const {
    step();
    const std::optional<std::string> way = throughLinks(given);
    if (!way) {
        return fail("Too many levels of symbolic links");
    }
    const std::string& path = *way;
    const auto link = m_links.find(path);
    // A link leads to what its target is itself, never on through another link.
    const std::string& named = link == m_links.end() ? path : link->second;
    files::FileStatus result;
    result.link = link != m_links.end();
    if (m_others.contains(named)) {
        result.kind = files::FileKind::Other;
    } else if (m_directories.contains(named)) {
        // The order matters for counting steps: exists takes a step of its own, so status costs
        // two steps for a file or a missing name but one for a folder or other entry. It also
        // reports a path with a read fault as a regular file, even if no bytes are stored.
        result.kind = files::FileKind::Folder;
    } else if (exists(named)) {
        result.kind = files::FileKind::Regular;
        result.readOnly = m_readOnly.contains(named);
        result.permissions = result.readOnly ? 0444 : 0644;
    }
    return result;
}

Result<std::string> FakeFileSystem::linkTarget(const std::string& path) const {
    const auto link = m_links.find(path);
    return link == m_links.end() ? path : link->second;
}

// One step, as the system's own: no other program acts between the look at `to` and the move.
files::IoStatus FakeFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    step();
    if (m_files.contains(to) || m_directories.contains(to)) {
        // The operation is counted and logged here because moveName, which does so otherwise, is
        // not reached. The name counts as taken only if the injected fault did not cause the
        // failure.
        const bool faulted = operationFaultHits(Operation::Rename);
        log(Operation::Rename, from, faulted, true, false);
        return fail(files::IoError{faulted ? m_operationFault->reason : "File exists", !faulted});
    }
    return moveName(from, to);
}

Result<std::unique_ptr<files::FileLock>> FakeFileSystem::lockFile(const std::string& path) {
    step();
    std::string reason;
    if (const auto fault = m_lockFaults.find(path); fault != m_lockFaults.end()) {
        reason = fault->second;
    }
    const bool faulted = operationFaultHits(Operation::Lock);
    if (faulted) {
        reason = m_operationFault->reason;
    }
    log(Operation::Lock, path, faulted, !reason.empty(), false);
    if (!reason.empty()) {
        return fail(reason);
    }
    // Nothing records the lock, so a second call for the same path is granted as well.
    return std::make_unique<files::FileLock>();
}

files::IoStatus FakeFileSystem::rename(const std::string& from, const std::string& to) {
    step();
    return moveName(from, to);
}

// Takes no step itself; its callers already have, and a second one would let another program act
// in the middle of the rename.
files::IoStatus FakeFileSystem::moveName(const std::string& from, const std::string& to) {
    std::string reason;
    // The later entry overwrites the reason, so with faults on both names the one for `from` is
    // reported.
    for (const std::string& path : {to, from}) {
        if (const auto fault = m_renameFaults.find(path); fault != m_renameFaults.end()) {
            reason = fault->second;
        }
    }
    const auto found = m_files.find(from);
    if (reason.empty() && found == m_files.end()) {
        reason = "No such file or directory";
    }
    if (reason.empty() && !m_otherFileSystem.empty() &&
        from.starts_with(m_otherFileSystem) != to.starts_with(m_otherFileSystem)) {
        reason = "Invalid cross-device link";
    }
    const bool faulted = operationFaultHits(Operation::Rename);
    if (faulted) {
        reason = m_operationFault->reason;
    }
    log(Operation::Rename, from, faulted, !reason.empty(), reason.empty());
    if (!reason.empty()) {
        return files::ioFailure(reason);
    }
    // The id travels with the bytes, so a file open under the old name is found at the new one,
    // and a file open on the replaced name keeps its own bytes.
    const std::uint64_t moved = idOf(from);
    unname(to);
    files::Bytes bytes = std::move(found->second);
    m_files.erase(found);
    m_ids.erase(from);
    m_files[to] = std::move(bytes);
    m_ids[to] = moved;
    const auto time = m_times.find(from);
    const std::optional<std::chrono::system_clock::time_point> movedTime =
        time == m_times.end() ? std::nullopt : std::optional(time->second);
    m_times.erase(from);
    // The replaced file's time must go too, or a moved file without a time of its own would
    // inherit it instead of the default.
    m_times.erase(to);
    if (movedTime) {
        m_times[to] = *movedTime;
    }
    return {};
}

files::IoStatus FakeFileSystem::exchange(const std::string& a, const std::string& b) {
    step();
    std::string reason;
    bool unsupported = false;
    for (const std::string& path : {a, b}) {
        if (const auto fault = m_renameFaults.find(path); fault != m_renameFaults.end()) {
            reason = fault->second;
        } else if (!m_files.contains(path)) {
            reason = "No such file or directory";
        }
    }
    if (m_exchangeUnsupported) {
        // Overrides a missing name or rename fault, but an operation fault below overrides this in
        // turn and clears the flag.
        reason = "Invalid argument";
        unsupported = true;
    }
    const bool faulted = operationFaultHits(Operation::Rename);
    if (faulted) {
        reason = m_operationFault->reason;
        unsupported = false;
    }
    log(Operation::Rename, a, faulted, !reason.empty(), reason.empty());
    if (!reason.empty()) {
        return fail(files::IoError{.reason = reason, .unsupported = unsupported});
    }
    std::swap(m_files[a], m_files[b]);
    // Bytes and ids are both swapped, so a file opened as `a` keeps its id and its bytes and is
    // now found at `b`.
    const std::uint64_t idA = idOf(a);
    m_ids[a] = idOf(b);
    m_ids[b] = idA;
    // Both times are taken out before either is put back. If only `a` had one, `b` gets it and `a`
    // falls back to the default.
    const auto timeA = m_times.extract(a);
    const auto timeB = m_times.extract(b);
    if (timeA) {
        m_times[b] = timeA.mapped();
    }
    if (timeB) {
        m_times[a] = timeB.mapped();
    }
    return {};
}

// Removing a name that holds no file succeeds and is logged as not changing the disk. Folders are
// not touched.
files::IoStatus FakeFileSystem::remove(const std::string& path) {
    step();
    std::string reason;
    if (const auto fault = m_removeFaults.find(path); fault != m_removeFaults.end()) {
        reason = fault->second;
    }
    const bool faulted = operationFaultHits(Operation::Remove);
    if (faulted) {
        reason = m_operationFault->reason;
    }
    log(Operation::Remove, path, faulted, !reason.empty(), reason.empty() && m_files.contains(path));
    if (!reason.empty()) {
        return files::ioFailure(reason);
    }
    unname(path);
    m_times.erase(path);
    return {};
}

// Creating a folder that exists succeeds, and folders above it are not required. Only a file of
// that name stands in the way.
files::IoStatus FakeFileSystem::createDirectory(const std::string& path) {
    step();
    std::string reason;
    if (const auto fault = m_createDirectoryFaults.find(path); fault != m_createDirectoryFaults.end()) {
        reason = fault->second;
    } else if (m_files.contains(path)) {
        reason = "Not a directory";
    }
    const bool faulted = operationFaultHits(Operation::CreateDirectory);
    if (faulted) {
        reason = m_operationFault->reason;
    }
    log(Operation::CreateDirectory, path, faulted, !reason.empty(), false);
    if (!reason.empty()) {
        return files::ioFailure(reason);
    }
    m_directories.insert(path);
    return {};
}

// Returns bare names of the files directly in the folder, in name order; subfolders and links are
// left out, and the path is taken as spelled, without following links.
Result<std::vector<std::string>> FakeFileSystem::listFiles(const std::string& folder) const {
    step();
    if (!m_directories.contains(folder)) {
        return fail("No such file or directory");
    }
    std::vector<std::string> names;
    const std::string prefix = folder + "/";
    for (const auto& [path, bytes] : m_files) {
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
            names.push_back(path.substr(prefix.size()));
        }
    }
    return names;
}

namespace {

const std::string& nameOf(const std::string& name) {
    return name;
}

// The pair type is exactly what the map stores, so no temporary is made and the returned reference
// stays valid.
template <typename Value>
const std::string& nameOf(const std::pair<const std::string, Value>& entry) {
    return entry.first;
}

// Each entry of a map or a set ordered by name that lies directly in the folder of `prefix` ("{folder}/", or with
// `separator` in place of "/").
template <typename Names, typename Take>
void forEachNameIn(const Names& names, const std::string& prefix, char separator, Take take) {
    // Names with a common prefix stand together in the order, so the loop starts at the first and
    // stops at the first without it.
    for (auto entry = names.lower_bound(prefix); entry != names.end() && nameOf(*entry).starts_with(prefix); ++entry) {
        if (nameOf(*entry).find(separator, prefix.size()) == std::string::npos) {
            take(*entry);
        }
    }
}

}  // namespace

Result<std::vector<files::FolderEntry>> FakeFileSystem::listEntries(const std::string& given,
                                                                    std::size_t maxEntries) const {
    step();
    // The fault is looked up by the path as the caller spelled it, before any link is followed.
    if (const auto fault = m_listingFaults.find(given); fault != m_listingFaults.end()) {
        return fail(fault->second);
    }
    const std::optional<std::string> way = throughLinks(given);
    if (!way) {
        return fail("Too many levels of symbolic links");
    }
    const std::string& folder = *way;
    if (m_links.contains(folder)) {
        return fail("Not a directory");
    }
    if (!m_directories.contains(folder)) {
        return fail(m_files.contains(folder) ? "Not a directory" : "No such file or directory");
    }
    std::vector<files::FolderEntry> entries;
    // A Windows path a test spells with Windows' own separator lists by it.
    const char separator = folder.find('/') == std::string::npos && folder.find('\\') != std::string::npos ? '\\' : '/';
    const std::string prefix = folder + separator;
    const auto add = [&](const std::string& path, files::EntryKind kind, std::uint64_t size) {
        // The limit covers all four kinds together, in the order files, folders, links, others.
        // Whatever exceeds it is dropped without an error, so a full result may be incomplete.
        if (entries.size() < maxEntries) {
            const auto time = m_times.find(path);
            entries.push_back({path.substr(prefix.size()), kind, size,
                               time == m_times.end() ? kDefaultModificationTime : time->second});
        }
    };
    forEachNameIn(m_files, prefix, separator,
                  [&](const auto& file) { add(file.first, files::EntryKind::Regular, file.second.size()); });
    forEachNameIn(m_directories, prefix, separator,
                  [&](const std::string& path) { add(path, files::EntryKind::Folder, 0); });
    // A link's size is the length of its target's path, as Linux reports it.
    forEachNameIn(m_links, prefix, separator,
                  [&](const auto& link) { add(link.first, files::EntryKind::Link, link.second.size()); });
    forEachNameIn(m_others, prefix, separator, [&](const std::string& path) { add(path, files::EntryKind::Other, 0); });
    return entries;
}

}  // namespace pitvault::test
