/*
 * Blocks the calling thread for at least the given duration.
 */
#include "Pause.h"

#include <thread>

namespace pitvault::app {

void systemPause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace pitvault::app
