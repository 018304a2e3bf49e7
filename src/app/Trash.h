#pragma once

#include <string>

#include "result/Result.h"

namespace pitvault::app {

// The system's trash, where a removed file stays until the user empties it, and from where it can be put back.
class Trash {
public:
    virtual ~Trash() = default;
    // Moves the file at `path` to the trash; the system's reason when it could not, and then the file is where it was.
    virtual Result<void> moveToTrash(const std::string& path) = 0;
};

}  // namespace pitvault::app
