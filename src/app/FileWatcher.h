#pragma once

#include <functional>
#include <string>

namespace pitvault::app {

// Tells when a file may have changed on disk: written where it is, or replaced by another file
// renamed over its name, as many programs save. One save may bring several calls, and a call may
// come for a change that left the bytes as they were: the listener reads the file to know.
class FileWatcher {
public:
    virtual ~FileWatcher() = default;
    // Watches `path` from now on, in place of whatever was watched before; an empty path watches
    // nothing. `changed` runs on the user-interface thread.
    virtual void watch(const std::string& path, std::function<void()> changed) = 0;
};

}  // namespace pitvault::app
