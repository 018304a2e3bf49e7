#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Trash.h"
#include "support/FakeFileSystem.h"

namespace pitvault::test {

// The system's trash over the fake disk: a file moved there leaves the disk, and its bytes are kept by its path.
class FakeTrash final : public app::Trash {
public:
    explicit FakeTrash(FakeFileSystem& fs) : m_fs(fs) {}

    // What was moved to the trash, in order, with the bytes it held.
    std::vector<std::pair<std::string, files::Bytes>> trashed;

    // The move of `path` fails with `reason`, and the file stays.
    void failFor(const std::string& path, std::string reason) { m_faults[path] = std::move(reason); }

    Result<void> moveToTrash(const std::string& path) override {
        if (const auto fault = m_faults.find(path); fault != m_faults.end()) {
            return fail(fault->second);
        }
        if (!m_fs.has(path)) {
            return fail(std::string("No such file or directory"));
        }
        trashed.emplace_back(path, m_fs.contents(path));
        if (const files::IoStatus removed = m_fs.remove(path); !removed) {
            trashed.pop_back();
            return fail(removed.error().reason);
        }
        return {};
    }

private:
    FakeFileSystem& m_fs;
    std::map<std::string, std::string> m_faults;
};

}  // namespace pitvault::test
