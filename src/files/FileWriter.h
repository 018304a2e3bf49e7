#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileSystem.h"

namespace pitvault::files {

struct Region {
    std::uint64_t offset = 0;
    Bytes bytes;
};

enum class WriteMode { UpdateInPlace, CreateOrReplace };

struct WriteOutcome {
    bool ok = false;
    // True once the file on disk may differ from what it held before the attempt.
    bool fileTouched = false;
    std::string reason;
    // The file no longer had the size the caller required, so nothing was written.
    bool wrongSize = false;
    // The file did not exist before the attempt and, after a failure, is gone again.
    bool newFile = false;
};

// Added to a file's name for the copy that replaceWholeFile writes before it takes the file's place.
inline constexpr std::string_view kReplacementSuffix = ".pitvault-tmp";

// Writes every region, then flushes, syncs and closes; succeeds only when every step did and
// every byte was written. With `requiredSize`, a file of any other size is closed unwritten.
WriteOutcome writeRegions(FileSystem& fs, const std::string& path, WriteMode mode, const std::vector<Region>& regions,
                          std::optional<std::uint64_t> requiredSize = std::nullopt);

// Creates or replaces a file whole. A file that did not exist before and could not be written
// whole is removed again, so a failure leaves no partial new file behind, unless the removal fails too.
WriteOutcome writeWholeFile(FileSystem& fs, const std::string& path, Bytes bytes);

// Writes the bytes beside the file under a name of its own and only then puts them in the file's
// place, so a failure at any step leaves the old file as it was.
WriteOutcome replaceWholeFile(FileSystem& fs, const std::string& path, Bytes bytes);

// What the user's "create or replace" asks for: a new file is written whole (writeWholeFile), an
// existing file is replaced through replaceWholeFile, so a full disk leaves neither a partial new
// file nor a damaged old one. Something that is not a readable regular file is left to
// writeWholeFile, which says why it can't be written.
WriteOutcome createOrReplaceWholeFile(FileSystem& fs, const std::string& path, Bytes bytes);

}  // namespace pitvault::files
