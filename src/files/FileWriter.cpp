#include "FileWriter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

#include "PathText.h"

namespace pitvault::files {

namespace {

// Most file systems take names of at most 255 bytes.
constexpr std::size_t kNameLimit = 255;
// A name taken again and again means something other than chance holds the names.
constexpr int kSideNameAttempts = 16;

WriteOutcome failed(bool touched, std::string reason) {
    WriteOutcome outcome;
    outcome.fileTouched = touched;
    outcome.reason = std::move(reason);
    return outcome;
}

// Eight hexadecimal digits that no other side file of this or another process is likely to carry.
std::string uniqueToken() {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    std::uint64_t mixed = seed + 0x9E3779B97F4A7C15ULL * ++counter;
    mixed ^= mixed >> 31;
    mixed *= 0xBF58476D1CE4E5B9ULL;
    mixed ^= mixed >> 29;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mixed & 0xFFFFFFFFU));
    return text;
}

std::string folderOf(const std::string& path) {
    const std::string_view name = lastPathComponent(path);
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

WriteOutcome writeRegions(FileSystem& fs, const std::string& path, const std::vector<Region>& regions,
                          std::optional<std::uint64_t> requiredSize) {
    // An administrator's process could open it all the same; the cleared bits are the user's word.
    if (const FileStatus status = fs.status(path); status.ok && status.readOnly) {
        WriteOutcome outcome = failed(false, "it is read-only");
        outcome.readOnly = true;
        return outcome;
    }
    OpenResult opened = fs.openForUpdate(path);
    if (!opened.file) {
        return failed(false, opened.reason);
    }
    bool touched = false;
    OutputFile& file = *opened.file;
    if (requiredSize) {
        const SizeResult size = file.currentSize();
        if (!size.ok || size.size != *requiredSize) {
            file.close();
            WriteOutcome outcome = failed(false, size.ok ? "its size changed on disk" : size.reason);
            outcome.wrongSize = size.ok;
            return outcome;
        }
    }
    for (const Region& region : regions) {
        std::size_t written = 0;
        IoStatus status = file.writeAt(region.offset, region.bytes, written);
        touched = touched || written > 0;
        if (status.ok && written != region.bytes.size()) {
            status = IoStatus::failure("only " + std::to_string(written) + " of " +
                                       std::to_string(region.bytes.size()) + " bytes could be written");
        }
        if (!status.ok) {
            file.close();
            return failed(touched, status.reason);
        }
    }
    for (IoStatus (OutputFile::*step)() : {&OutputFile::flush, &OutputFile::sync}) {
        if (IoStatus status = (file.*step)(); !status.ok) {
            file.close();
            return failed(touched, status.reason);
        }
    }
    if (IoStatus status = file.close(); !status.ok) {
        return failed(touched, status.reason);
    }
    return {true, touched, {}};
}

std::string sideFileName(std::string_view fileName, std::string_view token, std::size_t nameLimit) {
    const std::size_t tail = 1 + token.size() + kReplacementSuffix.size();
    std::size_t keep = std::min(fileName.size(), nameLimit > tail ? nameLimit - tail : 0);
    // A UTF-8 continuation byte is never where a character starts.
    while (keep > 0 && keep < fileName.size() && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    return std::string(fileName.substr(0, keep)) + "." + std::string(token) + std::string(kReplacementSuffix);
}

PendingFile::PendingFile(FileSystem& fs, std::string target, std::string sidePath, ExistingFile existing,
                         bool targetExisted)
    : m_fs(&fs),
      m_target(std::move(target)),
      m_sidePath(std::move(sidePath)),
      m_existing(existing),
      m_targetExisted(targetExisted) {}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_fs(other.m_fs),
      m_target(std::move(other.m_target)),
      m_sidePath(std::exchange(other.m_sidePath, {})),
      m_existing(other.m_existing),
      m_targetExisted(other.m_targetExisted) {}

PendingFile::~PendingFile() {
    discard();
}

void PendingFile::discard() {
    if (!m_sidePath.empty()) {
        m_fs->remove(std::exchange(m_sidePath, {}));
    }
}

WriteOutcome PendingFile::commit() {
    const IoStatus moved = m_existing == ExistingFile::Replace ? m_fs->rename(m_sidePath, m_target)
                                                               : m_fs->renameNoReplace(m_sidePath, m_target);
    if (!moved.ok) {
        discard();
        WriteOutcome outcome = failed(false, moved.reason);
        outcome.newFile = !m_targetExisted;
        outcome.nameTaken = moved.nameTaken;
        return outcome;
    }
    m_sidePath.clear();
    return {true, true, {}};
}

PreparedFile prepareWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes, ExistingFile existing) {
    const auto refuse = [](std::string reason, bool newFile) {
        PreparedFile refused;
        refused.failure = failed(false, std::move(reason));
        refused.failure.newFile = newFile;
        return refused;
    };
    const FileStatus status = fs.status(path);
    if (!status.ok) {
        return refuse(status.reason, false);
    }
    if (existing == ExistingFile::Keep && (status.link || status.kind != FileKind::Missing)) {
        PreparedFile taken = refuse("a file of that name already exists", false);
        taken.failure.nameTaken = true;
        return taken;
    }
    if (status.link && status.kind == FileKind::Missing) {
        return refuse("it is a link to a file that does not exist", false);
    }
    switch (status.kind) {
        case FileKind::Folder:
            return refuse("it is a folder", false);
        case FileKind::Other:
            return refuse("it is not a regular file", false);
        case FileKind::Regular:
        case FileKind::Missing:
            break;
    }
    const bool existed = status.kind == FileKind::Regular;
    if (status.readOnly) {
        PreparedFile readOnly = refuse("it is read-only", false);
        readOnly.failure.readOnly = true;
        return readOnly;
    }
    std::string target = path;
    if (status.link) {
        PathResult resolved = fs.linkTarget(path);
        if (!resolved.ok) {
            return refuse(resolved.reason, false);
        }
        target = std::move(resolved.path);
    }
    const std::string folder = folderOf(target);
    const std::string_view fileName = lastPathComponent(target);
    OpenResult created;
    std::string sidePath;
    for (int attempt = 0; attempt < kSideNameAttempts && !created.file; ++attempt) {
        sidePath = folder + sideFileName(fileName, uniqueToken(), kNameLimit);
        created = fs.createNew(sidePath);
        if (!created.file && !created.nameTaken) {
            break;
        }
    }
    if (!created.file) {
        const std::string shownFolder =
            folder.empty() ? std::string("the working folder")
                           : "the folder " + (folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder);
        return refuse(shownFolder + " can't take a new file (" + created.reason + ")", !existed);
    }
    // From here the side file is ours: every road out removes it unless it was moved into place.
    PendingFile pending = PendingFileAccess::make(fs, target, sidePath, existing, existed);
    OutputFile& file = *created.file;
    std::size_t written = 0;
    IoStatus step = file.writeAt(0, bytes, written);
    if (step.ok && written != bytes.size()) {
        step = IoStatus::failure("only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                                 " bytes could be written");
    }
    if (step.ok && existed) {
        step = file.setPermissions(status.permissions);
    }
    for (IoStatus (OutputFile::*next)() : {&OutputFile::flush, &OutputFile::sync}) {
        if (step.ok) {
            step = (file.*next)();
        }
    }
    const IoStatus closed = file.close();
    if (step.ok) {
        step = closed;
    }
    if (!step.ok) {
        return refuse(step.reason, !existed);
    }
    PreparedFile prepared;
    prepared.pending.emplace(std::move(pending));
    return prepared;
}

WriteOutcome saveWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes, ExistingFile existing) {
    PreparedFile prepared = prepareWholeFile(fs, path, bytes, existing);
    if (!prepared.pending) {
        return prepared.failure;
    }
    return prepared.pending->commit();
}

std::string writeFailureText(const std::string& path, const WriteOutcome& outcome) {
    if (outcome.readOnly) {
        return path + " is read-only. The file was not changed.";
    }
    std::string text = "Could not write " + path + ": " + outcome.reason + ".\n";
    if (outcome.newFile) {
        text += "No file was created.";
    } else if (outcome.fileTouched) {
        text += "The file may now be incomplete.";
    } else {
        text += "The file was not changed.";
    }
    return text;
}

}  // namespace pitvault::files
