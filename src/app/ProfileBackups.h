#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "WallClock.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// Beside the settings files, in the working folder.
inline constexpr std::string_view kBackupFolder = "Pitvault_backups";
// Per file name; older ones are removed once a newer one is made.
inline constexpr std::size_t kBackupsKept = 10;

// Copies of profile files as they were on disk before Pitvault wrote over them, named
// "{file name}-{YYYYMMDD-HHMMSS}" (with "-2", "-3", ... when that name is taken).
class ProfileBackups {
public:
    ProfileBackups(files::FileSystem& fs, const WallClock& clock) : m_fs(fs), m_clock(clock) {}

    // Called before a write into `path`, with what reading it gave just now. Copies the profile
    // there unless its bytes are kept already: copied in this run, or written there by this run
    // over bytes that were kept. So whatever another program, the game above all, saved there
    // between two of Pitvault's writes is copied too. A missing file or one of another size holds
    // no profile to keep. The reason when a copy was needed and could not be made.
    std::optional<std::string> backUpBeforeWrite(const std::string& path, const files::ReadResult& onDisk);
    // After a write into `path` whose old bytes were kept: the bytes now there are Pitvault's own,
    // and need no copy before the next write.
    void keepWritten(const std::string& path, std::span<const std::uint8_t> bytes);

private:
    bool isKept(const std::string& path, std::span<const std::uint8_t> bytes) const;

    // Leaves the newest backups of `fileName`, the one just made among them.
    void removeOldBackups(std::string_view fileName, const std::string& justMade);

    files::FileSystem& m_fs;
    const WallClock& m_clock;
    // "{path}\n{MD5 of the bytes}" of every profile content that is kept.
    std::set<std::string> m_kept;
};

}  // namespace pitvault::app
