/*
 * Implements the file operations on the real disk, keeping no state between calls; an open file or
 * a held lock lives in the object returned to the caller.
 */
#pragma once

#include "FileSystem.h"

namespace pitvault::files {

// The real disk, through the system's own file descriptors so that every step reports the system's reason.
class LocalFileSystem final : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    Result<Bytes> readUpTo(const std::string& path, std::size_t maxBytes) const override;
    Result<std::chrono::system_clock::time_point> modificationTime(const std::string& path) const override;
    Result<std::unique_ptr<OutputFile>, IoError> openForUpdate(const std::string& path) override;
    Result<std::unique_ptr<OutputFile>, IoError> createNew(const std::string& path) override;
    // Empty on Windows, and on POSIX for a file changed under 2 s ago: 1 s gives nothing, 3 s a
    // version.
    std::optional<FileVersion> version(const std::string& path) const override;
    std::optional<FileVersion> folderVersion(const std::string& path) const override;
    Result<FileStatus> status(const std::string& path) const override;
    Result<std::string> linkTarget(const std::string& path) const override;
    std::string absolutePath(const std::string& path) const override;
    IoStatus rename(const std::string& from, const std::string& to) override;
    IoStatus exchange(const std::string& a, const std::string& b) override;
    IoStatus renameNoReplace(const std::string& from, const std::string& to) override;
    IoStatus remove(const std::string& path) override;
    // False also when the paths can't be compared, so it doesn't prove two files differ.
    bool sameFile(const std::string& a, const std::string& b) const override;
    IoStatus createDirectory(const std::string& path) override;
    Result<std::vector<std::string>> listFiles(const std::string& folder) const override;
    // Stops at `maxEntries` without an error, so a result of that size may be incomplete.
    Result<std::vector<FolderEntry>> listEntries(const std::string& folder, std::size_t maxEntries) const override;
    // Destroying the returned object releases the lock, so keep it throughout the guarded work.
    Result<std::unique_ptr<FileLock>> lockFile(const std::string& path) override;
};

}  // namespace pitvault::files
