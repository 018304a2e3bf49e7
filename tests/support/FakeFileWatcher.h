#pragma once

#include <functional>
#include <string>

#include "app/FileWatcher.h"

namespace pitvault::test {

// A watch that a test sets off by hand, as the system would after a write.
class FakeFileWatcher final : public app::FileWatcher {
public:
    void watch(const std::string& path, std::function<void()> changed) override {
        watched = path;
        m_changed = std::move(changed);
    }
    // One notice of a change to the watched file.
    void notice() const {
        if (m_changed) {
            m_changed();
        }
    }

    std::string watched;

private:
    std::function<void()> m_changed;
};

}  // namespace pitvault::test
