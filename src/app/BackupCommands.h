#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LoadedProfile.h"
#include "ProfileBackups.h"
#include "ProfileCommands.h"
#include "Prompts.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "files/FileSystem.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// restoreBackup: the open profile put back as one of its backups, chosen from a list that tells
// which slots each would change.
class BackupCommands {
public:
    BackupCommands(files::FileSystem& fs, Prompts& prompts, LoadedProfile& profile, SettingsTables& settings,
                   StatusLine& statusLine, ProfileCommands& profileCommands)
        : m_fs(fs),
          m_prompts(prompts),
          m_profile(profile),
          m_settings(settings),
          m_statusLine(statusLine),
          m_profileCommands(profileCommands),
          m_backups(profileCommands.backups()) {}

    void restoreBackup();
    // Restore backup can be chosen only while the open profile has a whole backup.
    bool restoreAvailable() const;

private:
    // The list's rows, each backup against the garages of `current`, a whole profile, its cars named as the lists
    // name them.
    static std::vector<BackupRow> rowsFor(const std::vector<ProfileBackup>& backups, const files::Bytes& current,
                                          const xname::XnameCatalogue& catalogue);
    // Writes the backup over the open profile, the bytes there now backed up first, and reopens it.
    void restore(const ProfileBackup& backup);
    // Puts the backup's bytes in the profile file at `path`, the bytes there now backed up first; `nothingRestored`
    // ends a message that tells of a failure that left the file as it was. Gives the name of the backup that holds
    // what the file held right before, none when it held no profile or that could not be kept.
    Result<std::optional<std::string>, Told> writeOver(const std::string& path, const files::Bytes& backup,
                                                       const std::string& nothingRestored);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    LoadedProfile& m_profile;
    SettingsTables& m_settings;
    StatusLine& m_statusLine;
    ProfileCommands& m_profileCommands;
    ProfileBackups& m_backups;
};

}  // namespace pitvault::app
