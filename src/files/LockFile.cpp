#include "LockFile.h"

#include <chrono>
#include <thread>

#include "LocalFileSystem.h"

namespace pitvault::files {

namespace {

class HeldLock final : public FileLock {
public:
    explicit HeldLock(std::string path) : m_path(std::move(path)) {}
    ~HeldLock() override { LocalFileSystem().remove(m_path); }

private:
    std::string m_path;
};

}  // namespace

LockResult acquireLockFile(const std::string& path) {
    const std::string lockPath = path + ".lock";
    LocalFileSystem fs;
    for (int attempt = 0; attempt < 100; ++attempt) {
        OpenResult created = fs.createNew(lockPath);
        if (created.file) {
            created.file->close();
            return {std::make_unique<HeldLock>(lockPath), {}};
        }
        if (!created.nameTaken) {
            return {nullptr, created.reason};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {nullptr, "another Pitvault window holds " + lockPath};
}

}  // namespace pitvault::files
