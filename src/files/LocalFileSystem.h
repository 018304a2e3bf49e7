#pragma once

#include "FileSystem.h"

namespace pitvault::files {

// The real disk, through the system's own file descriptors so that every step reports the system's reason.
class LocalFileSystem final : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    ReadResult readUpTo(const std::string& path, std::size_t maxBytes) const override;
    TimeResult modificationTime(const std::string& path) const override;
    OpenResult openForUpdate(const std::string& path) override;
    OpenResult createNew(const std::string& path) override;
    FileStatus status(const std::string& path) const override;
    PathResult linkTarget(const std::string& path) const override;
    std::string absolutePath(const std::string& path) const override;
    IoStatus rename(const std::string& from, const std::string& to) override;
    IoStatus renameNoReplace(const std::string& from, const std::string& to) override;
    IoStatus remove(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) const override;
    IoStatus createDirectory(const std::string& path) override;
    NamesResult listFiles(const std::string& folder) const override;
    LockResult lockFile(const std::string& path) override;
};

}  // namespace pitvault::files
