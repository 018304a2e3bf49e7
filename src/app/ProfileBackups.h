#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Pause.h"
#include "WallClock.h"
#include "core/Garages.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// Beside the settings files, in the working folder.
inline constexpr std::string_view kBackupFolder = "Pitvault_backups";
// Per profile (file name and folder); older ones are removed once a newer one is made. A backup
// whose name places it more than a day after the clock's time now is left out of the count and
// never removed: the clock was wrong when it was made, or is now, and its age can't be told.
inline constexpr std::size_t kBackupsKept = 10;

// One whole backup of a profile, as its name places it: the local time it was made, then its
// appended number (1 without one) among those made in the same second.
struct ProfileBackup {
    std::string name;
    // "YYYYMMDD-HHMMSS"
    std::string stamp;
    std::uint64_t number = 1;
    files::Bytes bytes;

    core::Garages garages() const;
};

// Copies of profile files as they were on disk before Pitvault wrote over them, named
// "{file name}-{folder digest}-{YYYYMMDD-HHMMSS}" (with "-2", "-3", ... when that name is taken):
// the folder digest, 8 hex digits of the MD5 of the profile's absolute folder, keeps the copies of
// two profiles of one name in different folders apart.
class ProfileBackups {
public:
    ProfileBackups(files::FileSystem& fs, const WallClock& clock, const Pause& pause,
                   std::string folder = std::string(kBackupFolder))
        : m_fs(fs), m_clock(clock), m_pause(pause), m_folder(std::move(folder)) {}

    // Called before a write into `path`, with what reading it gave just now. Copies the profile
    // there unless its bytes are kept already: copied in this run, or written there by this run
    // over bytes that were kept. So whatever another program, the game above all, saved there
    // between two of Pitvault's writes is copied too. A missing file or one of another size holds
    // no profile to keep. Fails with the reason when a copy was needed and could not be made.
    Result<void> backUpBeforeWrite(const std::string& path, const Result<files::Bytes>& onDisk);
    // As backUpBeforeWrite, but the bytes are copied unless a backup in the folder holds them: a
    // restore goes back past Pitvault's own saves too, which no other copy may hold. Gives the name of
    // the backup that holds them, the newest when several do; none when the file holds no profile.
    Result<std::optional<std::string>> backUpBeforeRestore(const std::string& path, const Result<files::Bytes>& onDisk);
    // After a write into `path` whose old bytes were kept: the bytes now there are Pitvault's own,
    // and need no copy before the next write. Unless a backup that held them was removed as too old
    // in this run: a restore of the oldest backup writes the bytes that its own copy beforehand
    // pushed out, and nothing else holds them any more.
    void keepWritten(const std::string& path, std::span<const std::uint8_t> bytes);

    // After a write that swapped a new file into `target`'s place and left what stood there under `swappedOut`: what
    // stood there is removed only once its bytes are kept. A whole profile other than `expected`, what reading the
    // target gave before the write, is another program's save that landed in the moment between, and `keep` copies
    // it. A file that is not a whole profile may be a save the game is still writing, into that very file: it is
    // looked at again for a short while, until it is whole, and one that never becomes whole is kept beside the
    // backups under a name of its own, "{file name}-{folder digest}-{YYYYMMDD-HHMMSS}.unfinished". When a file has
    // to stay where it is, or was kept so, the text that tells the user where it is.
    std::optional<std::string> settleSwappedOut(const std::string& target, const std::string& swappedOut,
                                                const Result<files::Bytes>& expected,
                                                const std::function<Result<void>(const Result<files::Bytes>&)>& keep);

    // Reads the profile file at `path`; when it is there but not a whole profile, looks again for a short while, as
    // the game may be writing it: what the last look gave.
    Result<files::Bytes> readOnceWhole(const std::string& path) const;

    // The whole backups of the profile at `path`, newest first: the newest kBackupsKept, and before
    // them those named for a time more than a day ahead of the clock (at most as many again), which
    // may well be the copies the user is looking for. A cut or empty file under a backup name
    // restores nothing and is left out, and so is a link, and everything when the folder can't be
    // listed. Only as many files are read as it takes to find them.
    std::vector<ProfileBackup> backupsOf(const std::string& path) const;
    // backupsOf is not empty, found without reading every backup.
    bool hasBackups(const std::string& path) const;
    // Where the backup of that name is.
    std::string backupPath(std::string_view name) const { return m_folder + "/" + std::string(name); }

private:
    // Which bytes need no new copy: those kept already, or those a backup in the folder holds.
    enum class Skip { Kept, InFolder };
    // The name of the backup that holds the bytes; none when they need no copy or are kept already.
    Result<std::optional<std::string>> backUp(const std::string& path, const Result<files::Bytes>& onDisk, Skip skip);
    // Moves the file at `file`, swapped out of `target`'s place and never a whole profile, into the backup folder
    // under a name that no backup has: by a rename where the two folders share a file system, so that whatever is
    // still written into it lands there too, else as a copy. Gives the path it is kept under.
    Result<std::string> keepUnfinished(const std::string& target, const std::string& file);
    // What the names of the backups of the profile at `path` start with: "{file name}-{folder digest}-".
    std::string namePrefix(const std::string& path) const;
    // Why the backup folder could not be made, told by what holds its name when that says more.
    std::string folderFailure(const std::string& reason) const;
    // Leaves the newest whole backups named with `prefix`, the one just made, of `justMadeContent`,
    // among them; what it removes is no longer kept.
    void removeOldBackups(const std::string& prefix, std::string_view justMade, const std::string& justMadeContent);
    // The backups named with `prefix`, newest first as their names place them, none of them read yet.
    std::vector<ProfileBackup> namedBackups(const std::string& prefix) const;
    // The latest stamp a backup's name can carry and still count by its age: a day after the clock's
    // time now. None when the clock can't tell it.
    std::optional<std::string> latestCountedStamp() const;
    // As backupsOf for the backups named with `prefix`; stops at the first with `firstOnly`.
    std::vector<ProfileBackup> wholeBackups(const std::string& prefix, bool firstOnly) const;

    files::FileSystem& m_fs;
    const WallClock& m_clock;
    const Pause& m_pause;
    std::string m_folder;
    // Name prefix and MD5 of every profile content that is kept.
    std::set<std::string> m_kept;
    // The same of every content whose last backup was removed as too old in this run, until it is
    // copied again.
    std::set<std::string> m_rotatedOut;
    // The last path asked about and its prefix: the restore entry's state is asked for after every
    // command, nearly always for the same profile.
    mutable std::string m_prefixPath;
    mutable std::string m_prefix;
};

}  // namespace pitvault::app
