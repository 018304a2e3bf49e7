#include "FileWriter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "PathText.h"
#include "text/ShownText.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pitvault::files {

namespace {

// A name taken again and again means something other than chance holds the names.
constexpr int kSideNameAttempts = 16;

// `touched` means at least one byte was reported written. The cause stays StepFailed, the default.
Failure<WriteFailure> failed(bool touched, std::string reason) {
    return {
        {.reason = std::move(reason), .left = touched ? WriteFailure::Left::MayDiffer : WriteFailure::Left::Unchanged}};
}

// A file that existed is left as it was; one that did not is still missing.
WriteFailure::Left untouched(bool existed) {
    return existed ? WriteFailure::Left::Unchanged : WriteFailure::Left::NotCreated;
}

// Eight hexadecimal digits that no other side file of this or another process is likely to carry.
std::string uniqueToken() {
    // Shared by all threads, so each call mixes a different count. The mixing steps lose nothing
    // in 64 bits, but cutting to 32 can make two tokens equal; the exclusive creation in
    // prepareWholeFile, with its retries, is what settles a clash.
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = [] {
        // A random_device may yield the same sequence in every process on some systems; the clock
        // keeps two runs apart there.
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    std::uint64_t mixed = seed + 0x9E3779B97F4A7C15ULL * ++counter;
    mixed ^= mixed >> 31;
    mixed *= 0xBF58476D1CE4E5B9ULL;
    mixed ^= mixed >> 29;
    // Eight digits and the closing null.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mixed & 0xFFFFFFFFU));
    return text;
}

// The bits a file made by an ordinary open gets: 0666 less the umask.
std::uint32_t ordinaryNewFileMode() {
#ifdef _WIN32
    // Windows keeps no mode bits: a side file's are never set there.
    return 0666;
#else
    // Linux shows the umask; reading it anywhere else means setting it and setting it back.
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        std::optional<std::uint32_t> mask;
        char line[256];
        while (!mask && std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                char* end = nullptr;
                // Read as octal, leading blanks skipped: "Umask:\t0022" gives 0022, and 0666 &
                // ~0022 is 0644. When no digit follows, `end` stays where parsing began and the
                // line is passed over.
                const unsigned long value = std::strtoul(line + 6, &end, 8);
                if (end != line + 6) {
                    mask = static_cast<std::uint32_t>(value);
                }
            }
        }
        std::fclose(status);
        if (mask) {
            return 0666 & ~*mask;
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~static_cast<std::uint32_t>(mask);
#endif
}

// Read once, as the program starts and before it has threads: a file another thread made while
// the umask was set to be read would get the wrong bits.
const std::uint32_t kNewFileMode = ordinaryNewFileMode();

std::string folderOf(const std::string& path) {
    const std::string_view name = lastPathComponent(path, hostPlatform());
    return path.substr(0, path.size() - name.size());
}

}  // namespace

// The PendingFile constructor is private so that only prepareWholeFile makes one.
struct PendingFileAccess {
    static PendingFile make(FileSystem& fs, std::string target, std::string sidePath, ExistingFile existing,
                            bool targetExisted) {
        return PendingFile(fs, std::move(target), std::move(sidePath), existing, targetExisted);
    }
};

WriteOutcome writeRegionsInto(OutputFile& file, const std::vector<Region>& regions) {
    bool touched = false;
    for (const Region& region : regions) {
        std::size_t written = 0;
        IoStatus status = file.writeAt(region.offset, region.bytes, written);
        touched = touched || written > 0;
        if (status && written != region.bytes.size()) {
            status = ioFailure("only " + std::to_string(written) + " of " + std::to_string(region.bytes.size()) +
                               " bytes could be written");
        }
        if (!status) {
            return failed(touched, status.error().reason);
        }
    }
    for (IoStatus (OutputFile::*step)() : {&OutputFile::flush, &OutputFile::sync}) {
        if (IoStatus status = (file.*step)(); !status) {
            return failed(touched, status.error().reason);
        }
    }
    return {};
}

std::string sideFileName(std::string_view fileName, std::string_view token, std::size_t nameLimit) {
    // With an 8-byte token the tail is 1 + 8 + 13 = 22 bytes, so a limit of 255 leaves 233 for the
    // name. The tail itself is never cut; a limit no larger than it keeps nothing of the name, and
    // the comparison below stops the unsigned subtraction from wrapping.
    const std::size_t tail = 1 + token.size() + kReplacementSuffix.size();
    std::size_t keep = std::min(fileName.size(), nameLimit > tail ? nameLimit - tail : 0);
    // A UTF-8 continuation byte is never where a character starts.
    while (keep > 0 && keep < fileName.size() && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80) {
        // The byte tested is the first one dropped. If a two-byte character fills positions 232
        // and 233, a cut at 233 would split it, so `keep` falls to 232 and the whole character
        // goes.
        --keep;
    }
    return std::string(fileName.substr(0, keep)) + "." + std::string(token) + std::string(kReplacementSuffix);
}

// Takes over a side file that already exists. A non-empty m_sidePath means this object must still
// remove it; `fs` is kept by pointer and must outlive the object.
PendingFile::PendingFile(FileSystem& fs, std::string target, std::string sidePath, ExistingFile existing,
                         bool targetExisted)
    : m_fs(&fs),
      m_target(std::move(target)),
      m_sidePath(std::move(sidePath)),
      m_existing(existing),
      m_targetExisted(targetExisted) {}

// The source's side path is emptied explicitly, as a moved-from string need not be empty;
// otherwise its destructor would remove the file the new object owns.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_fs(other.m_fs),
      m_target(std::move(other.m_target)),
      m_sidePath(std::exchange(other.m_sidePath, {})),
      m_existing(other.m_existing),
      m_targetExisted(other.m_targetExisted) {}

PendingFile::~PendingFile() {
    discard();
}

// The path is cleared before the removal is tried, so a later call, such as the destructor's after
// a failed commit, does nothing.
void PendingFile::discard() {
    if (!m_sidePath.empty()) {
        // One that can't be removed stays behind under its recognisable name.
        static_cast<void>(m_fs->remove(std::exchange(m_sidePath, {})));
    }
}

WriteOutcome PendingFile::commit() {
    return moveSideFile(m_target, m_existing);
}

WriteOutcome PendingFile::commitAs(const std::string& path) {
    return moveSideFile(path, ExistingFile::Keep);
}

WriteOutcome PendingFile::moveSideFile(const std::string& to, ExistingFile existing) {
    const IoStatus moved =
        existing == ExistingFile::Replace ? m_fs->rename(m_sidePath, to) : m_fs->renameNoReplace(m_sidePath, to);
    if (!moved) {
        discard();
        return fail(WriteFailure{
            .reason = moved.error().reason,
            .left = untouched(m_targetExisted),
            .cause = moved.error().nameTaken ? WriteFailure::Cause::NameTaken : WriteFailure::Cause::StepFailed});
    }
    m_sidePath.clear();
    return {};
}

Result<std::optional<std::string>, WriteFailure> PendingFile::commitKeepingReplaced() {
    if (m_targetExisted && m_existing == ExistingFile::Replace) {
        const IoStatus swapped = m_fs->exchange(m_sidePath, m_target);
        if (swapped) {
            // The side name now holds the replaced file. Emptying m_sidePath passes it to the
            // caller and keeps the destructor from deleting it.
            return std::optional(std::exchange(m_sidePath, {}));
        }
        // Only `unsupported` promises that nothing changed and a plain commit may follow; any
        // other failure ends the attempt.
        if (!swapped.error().unsupported) {
            discard();
            return fail(WriteFailure{.reason = swapped.error().reason});
        }
    }
    if (WriteOutcome committed = commit(); !committed) {
        return fail(committed.error());
    }
    return std::optional<std::string>();
}

PreparedFile prepareWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes, ExistingFile existing,
                              std::optional<std::uint32_t> permissions) {
    const auto refuse = [](std::string reason, WriteFailure::Left left) {
        return fail(WriteFailure{.reason = std::move(reason), .left = left});
    };
    const Result<FileStatus> found = fs.status(path);
    if (!found) {
        return refuse(found.error(), WriteFailure::Left::Unchanged);
    }
    const FileStatus& status = *found;
    if (existing == ExistingFile::Keep && (status.link || status.kind != FileKind::Missing)) {
        return fail(
            WriteFailure{.reason = "a file of that name already exists", .cause = WriteFailure::Cause::NameTaken});
    }
    if (status.link && status.kind == FileKind::Missing) {
        return refuse("it is a link to a file that does not exist", WriteFailure::Left::Unchanged);
    }
    switch (status.kind) {
        case FileKind::Folder:
            return refuse("it is a folder", WriteFailure::Left::Unchanged);
        case FileKind::Other:
            return refuse("it is not a regular file", WriteFailure::Left::Unchanged);
        case FileKind::Regular:
        case FileKind::Missing:
            break;
    }
    const bool existed = status.kind == FileKind::Regular;
    if (status.readOnly) {
        return fail(readOnlyRefusal());
    }
    std::string target = path;
    if (status.link) {
        Result<std::string> resolved = fs.linkTarget(path);
        if (!resolved) {
            return refuse(resolved.error(), WriteFailure::Left::Unchanged);
        }
        target = std::move(resolved).value();
    }
    const std::string folder = folderOf(target);
    const std::string_view fileName = lastPathComponent(target, hostPlatform());
    Result<std::unique_ptr<OutputFile>, IoError> created = ioFailure("no name could be tried");
    std::string sidePath;
    for (int attempt = 0; attempt < kSideNameAttempts && !created; ++attempt) {
        sidePath = folder + sideFileName(fileName, uniqueToken(), kFileNameLimit);
        created = fs.createNew(sidePath);
        if (!created && !created.error().nameTaken) {
            break;
        }
    }
    if (!created) {
        const std::string shownFolder =
            folder.empty()
                ? std::string("the working folder")
                : "the folder " + text::shownText(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder);
        return refuse(shownFolder + " can't take a new file (" + created.error().reason + ")", untouched(existed));
    }
    // From here the side file is ours: every road out removes it unless it was moved into place.
    PendingFile pending = PendingFileAccess::make(fs, target, sidePath, existing, existed);
    OutputFile& file = **created;
    std::size_t written = 0;
    IoStatus step = file.writeAt(0, bytes, written);
    if (step && written != bytes.size()) {
        step = ioFailure("only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                         " bytes could be written");
    }
    // Filled while it is its owner's alone; given the bits it keeps before the rename shows it.
    if (step) {
        step = file.setPermissions(permissions ? *permissions : existed ? status.permissions : kNewFileMode);
    }
    for (IoStatus (OutputFile::*next)() : {&OutputFile::flush, &OutputFile::sync}) {
        if (step) {
            step = (file.*next)();
        }
    }
    const IoStatus closed = file.close();
    if (step) {
        step = closed;
    }
    if (!step) {
        return refuse(step.error().reason, untouched(existed));
    }
    return pending;
}

WriteOutcome saveWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes, ExistingFile existing,
                           std::optional<std::uint32_t> permissions) {
    PreparedFile prepared = prepareWholeFile(fs, path, bytes, existing, permissions);
    if (!prepared) {
        return fail(prepared.error());
    }
    return prepared->commit();
}

WriteFailure readOnlyRefusal() {
    return {.reason = "it is read-only", .cause = WriteFailure::Cause::ReadOnly};
}

std::string writeFailureText(const std::string& path, const WriteFailure& failure) {
    // The reason was made by the program or the system, with any name in it written out already.
    const std::string shownPath = text::shownText(path);
    if (failure.cause == WriteFailure::Cause::ReadOnly) {
        return shownPath + " is read-only. The file was not changed.";
    }
    const std::string text = "Could not write " + shownPath + ": " + failure.reason + ".\n";
    switch (failure.left) {
        case WriteFailure::Left::NotCreated:
            return text + "No file was created.";
        case WriteFailure::Left::MayDiffer:
            return text + "The file may now be incomplete.";
        case WriteFailure::Left::Unchanged:
            break;
    }
    return text + "The file was not changed.";
}

}  // namespace pitvault::files
