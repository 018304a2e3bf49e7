#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/FileWatcher.h"

namespace pitvault::test {

// A watch that a test sets off by hand, as the system would after a write.
class FakeFileWatcher final : public app::FileWatcher {
public:
    void watch(const std::string& path, std::function<void()> changed) override {
        endWatch();
        watched = path;
        watchedFolder.clear();
        m_changed = std::move(changed);
    }
    void watchFolder(const std::string& folder, std::function<void()> changed) override {
        endWatch();
        watched.clear();
        watchedFolder = folder;
        m_changed = std::move(changed);
    }
    // One notice of a change to what is watched; none comes while nothing is.
    void notice() const {
        if (m_changed && !(watched.empty() && watchedFolder.empty())) {
            m_changed();
        }
    }
    // The watched folder is removed: the system tells of it once and ends the watch.
    void folderRemoved() {
        std::function<void()> changed = std::exchange(m_changed, {});
        watched.clear();
        watchedFolder.clear();
        if (changed) {
            changed();
        }
    }

    // The file watched with its folder ...
    std::string watched;
    // ... or a folder watched alone.
    std::string watchedFolder;
    // Runs once as the watch there is ends, before the next one is set: a removed folder that the
    // system keeps while a watch holds it goes then, as on Windows.
    std::function<void()> whenWatchEnds;

private:
    void endWatch() {
        if (whenWatchEnds) {
            std::exchange(whenWatchEnds, {})();
        }
    }

    std::function<void()> m_changed;
};

}  // namespace pitvault::test
