#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CommandContext.h"
#include "ProfileBackups.h"
#include "ProfileSteps.h"
#include "Prompts.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// restoreBackup: the open profile put back as one of its backups, chosen from a list that tells
// which slots each would change.
class BackupCommands {
public:
    // Restore asks the unsaved-changes question of Open, and reopens the profile as Reload does.
    BackupCommands(const CommandContext& context, ProfileSteps& profileSteps)
        : m_prompts(context.prompts),
          m_profile(context.profile),
          m_settings(context.settings),
          m_statusLine(context.statusLine),
          m_profileSteps(profileSteps) {}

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
    ProfileSteps& m_profileSteps;
};

}  // namespace pitvault::app
