#pragma once

#include <cstdint>

namespace pitvault::files {

// The id of this process, as the system gives it.
std::int64_t currentProcessId();

// Whether a process of this computer with the id `pid` runs. One that exists but may not be asked about (another
// user's) counts as running.
bool processRuns(std::int64_t pid);

}  // namespace pitvault::files
