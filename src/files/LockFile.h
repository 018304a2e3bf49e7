#pragma once

#include <chrono>
#include <string>

#include "FileSystem.h"

namespace pitvault::files {

// Ends the name of the file that marks a held lock: "Pitvault_userXnames.json.lock".
inline constexpr std::string_view kLockFileSuffix = ".lock";

struct LockTiming {
    // How long to wait for another holder before giving up.
    std::chrono::milliseconds wait{5000};
    // The pause between two tries.
    std::chrono::milliseconds retryPause{10};
    // A lock older than this is taken over even when its owner seems to run: no settings write comes near it, so
    // its owner hangs, or it was made on another computer whose programs can't be asked.
    std::chrono::milliseconds staleAge{30000};
    // A lock file that doesn't read as one (its owner stopped between creating and filling it) is taken over at
    // this age; a younger one may still be being filled.
    std::chrono::milliseconds unreadableAge{3000};
    // A lock whose time lies further ahead than this was not taken by a clock like this computer's (the clock was
    // set back since, or another computer's differs): its age can't be told, so it counts as stale.
    std::chrono::milliseconds futureSlack{60000};
};

// Locks `path` for one process of the program at a time, the way QLockFile does: the lock file `path` + ".lock"
// is created exclusively (never through a link) and holds its owner's process id, computer name and the time it
// was taken; the returned lock removes it when destroyed. A lock file is taken over when its owner is a process of
// this computer that no longer runs or runs another program (its id was given again), when it is older than the
// stale age, or when its time lies further ahead than the future slack. Otherwise the lock is tried again until
// the wait is over; then the reason says that another window holds it.
Result<std::unique_ptr<FileLock>> acquireLockFile(const std::string& path, const LockTiming& timing = {});

}  // namespace pitvault::files
