#pragma once

#include <chrono>
#include <functional>

namespace pitvault::app {

// Waits on the user-interface thread, for the short and bounded looks at a file that another program may still be
// writing. Tests pass one that returns at once, and let the disk's own steps stand for the time.
using Pause = std::function<void(std::chrono::milliseconds)>;

void systemPause(std::chrono::milliseconds duration);

}  // namespace pitvault::app
