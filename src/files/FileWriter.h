#pragma once

#include <cstdint>
#include <string>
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
};

// Writes every region, then flushes, syncs and closes; succeeds only when every step did and
// every byte was written.
WriteOutcome writeRegions(FileSystem& fs, const std::string& path, WriteMode mode, const std::vector<Region>& regions);

WriteOutcome writeWholeFile(FileSystem& fs, const std::string& path, Bytes bytes);

}  // namespace pitvault::files
