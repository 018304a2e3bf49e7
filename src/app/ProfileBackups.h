#pragma once

#include <optional>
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

// Copies of profile files as they were on disk before this run first wrote into them, named
// "{file name}-{YYYYMMDD-HHMMSS}" (with "-2", "-3", ... when that name is taken).
class ProfileBackups {
public:
    ProfileBackups(files::FileSystem& fs, const WallClock& clock) : m_fs(fs), m_clock(clock) {}

    // Called before a write into `path`. Copies the profile there unless a copy of that file was
    // made in this run or no profile is there to keep. The reason when a copy was needed and
    // could not be made; the file then counts as not backed up.
    std::optional<std::string> backUpBeforeWrite(const std::string& path);

private:
    // Leaves the newest backups of `fileName`, the one just made among them.
    void removeOldBackups(std::string_view fileName, const std::string& justMade);

    files::FileSystem& m_fs;
    const WallClock& m_clock;
    std::vector<std::string> m_backedUp;
};

}  // namespace pitvault::app
