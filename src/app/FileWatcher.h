#pragma once

#include <functional>
#include <string>

namespace pitvault::app {

// Tells when a file may have changed on disk: written where it is, or replaced by another file
// renamed over its name, as many programs save. One save may bring several calls, and a call may
// come for a change that left the bytes as they were: the listener reads the file to know.
//
// A watch looks into one folder and lasts no longer than that folder: when the folder is removed
// or renamed away, one more call tells of it and the watch may end there, so the listener watches
// again to go on.
class FileWatcher {
public:
    virtual ~FileWatcher() = default;
    // Watches the file at `path` from now on, in place of whatever was watched before: its writes,
    // and the names in its folder, so that a file made or renamed under its name is seen too. An
    // empty path watches nothing. `changed` runs on the user-interface thread.
    virtual void watch(const std::string& path, std::function<void()> changed) = 0;
    // Watches the names in `folder` alone, in place of whatever was watched before: one made,
    // removed or renamed there, such as a folder made again on the way to a file.
    virtual void watchFolder(const std::string& folder, std::function<void()> changed) = 0;
};

}  // namespace pitvault::app
