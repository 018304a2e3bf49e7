#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProfileCommands.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// restoreBackup: the open profile put back as one of its backups, chosen from a list that tells
// which slots each would change.
class BackupCommands {
public:
    BackupCommands(Prompts& prompts, ProfileDocument& profile, SettingsTables& settings, StatusLine& statusLine,
                   ProfileCommands& profileCommands)
        : m_prompts(prompts),
          m_profile(profile),
          m_settings(settings),
          m_statusLine(statusLine),
          m_profileCommands(profileCommands) {}

    void restoreBackup();
    // Restore backup can be chosen only while the open profile has a whole backup.
    bool restoreAvailable() const;

private:
    // The list's rows, each backup against the garages `now`, its cars named as the lists name them.
    static std::vector<BackupRow> rowsFor(const std::vector<ProfileBackup>& backups, const core::Garages& now,
                                          const xname::XnameCatalogue& catalogue);
    // Writes the backup over the open profile, the bytes there now backed up first, and reopens it.
    void restore(const ProfileBackup& backup);

    Prompts& m_prompts;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    StatusLine& m_statusLine;
    ProfileCommands& m_profileCommands;
};

}  // namespace pitvault::app
