#include "FileWriter.h"

namespace pitvault::files {

namespace {

WriteOutcome failed(bool touched, std::string reason) {
    return {false, touched, std::move(reason)};
}

}  // namespace

WriteOutcome writeRegions(FileSystem& fs, const std::string& path, WriteMode mode, const std::vector<Region>& regions,
                          std::optional<std::uint64_t> requiredSize) {
    OpenResult opened = mode == WriteMode::UpdateInPlace ? fs.openForUpdate(path) : fs.createOrTruncate(path);
    if (!opened.file) {
        return failed(false, opened.reason);
    }
    // Creating empties an existing file, so from here on the old content may be gone.
    bool touched = mode == WriteMode::CreateOrReplace;
    OutputFile& file = *opened.file;
    if (requiredSize) {
        const SizeResult size = file.currentSize();
        if (!size.ok || size.size != *requiredSize) {
            file.close();
            WriteOutcome outcome = failed(touched, size.ok ? "its size changed on disk" : size.reason);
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

WriteOutcome writeWholeFile(FileSystem& fs, const std::string& path, Bytes bytes) {
    const bool existed = fs.exists(path);
    WriteOutcome outcome = writeRegions(fs, path, WriteMode::CreateOrReplace, {Region{0, std::move(bytes)}});
    outcome.newFile = !existed;
    // A new file that can't be taken away again stays on disk, and may hold part of the bytes.
    if (!outcome.ok && outcome.newFile && fs.exists(path) && !fs.remove(path).ok) {
        outcome.newFile = false;
        outcome.fileTouched = true;
    }
    return outcome;
}

WriteOutcome replaceWholeFile(FileSystem& fs, const std::string& path, Bytes bytes) {
    const std::string replacement = path + std::string(kReplacementSuffix);
    const WriteOutcome written = writeWholeFile(fs, replacement, std::move(bytes));
    if (!written.ok) {
        // Untouched means the replacement was never opened: whatever holds its name is not ours to delete.
        if (written.fileTouched) {
            fs.remove(replacement);
        }
        return failed(false, written.reason);
    }
    if (const IoStatus moved = fs.rename(replacement, path); !moved.ok) {
        fs.remove(replacement);
        return failed(false, moved.reason);
    }
    return {true, true, {}};
}

WriteOutcome createOrReplaceWholeFile(FileSystem& fs, const std::string& path, Bytes bytes) {
    if (!fs.exists(path) || !fs.readUpTo(path, 0).ok) {
        return writeWholeFile(fs, path, std::move(bytes));
    }
    return replaceWholeFile(fs, path, std::move(bytes));
}

}  // namespace pitvault::files
