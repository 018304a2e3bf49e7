#pragma once

#include <string>

#include "FileSystem.h"

namespace pitvault::files {

// Takes the lock file beside `path` on the real disk.
LockResult acquireLockFile(const std::string& path);

}  // namespace pitvault::files
