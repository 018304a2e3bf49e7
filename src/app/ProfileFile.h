#pragma once

#include <string>

#include "files/FileSystem.h"

namespace pitvault::app {

// The reading of profile files, for the open profile (ProfileDocument) and its backups (ProfileBackups) alone.

// Reads a profile file as it is on disk now, one byte more than a profile at most, so that a longer file is told
// from a whole one. Fails with the reader's own reason.
Result<files::Bytes> readProfileFile(const files::FileSystem& fs, const std::string& path);

// Whether a read gave exactly the bytes of a whole profile.
bool isWholeProfile(const Result<files::Bytes>& read);

}  // namespace pitvault::app
