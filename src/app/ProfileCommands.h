#pragma once

#include <string>

#include "CommandContext.h"
#include "ProfileBackups.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// openProfile, saveProfile, saveProfileAs and reloadProfile: moving the garages between the
// profile file and the model.
class ProfileCommands {
public:
    explicit ProfileCommands(CommandContext& context) : m_context(context), m_backups(context.fs, context.wallClock) {}

    void openProfile();
    void reloadProfile();
    // True when the garages are now in the open profile file.
    bool saveProfile();
    void saveProfileAs();

    // The one question about unsaved changes, for Open, Reload and exit: Yes saves, No discards,
    // Cancel or closing the question stops. True when the caller may go on.
    bool maybeSave(const std::string& title, const std::string& text);

private:
    // With `reload` the open profile is read again without a chooser.
    void open(bool reload);
    void reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome, bool saveWorks);
    // Before a write into the profile file at `path`: true when it may go on, the file being backed
    // up, needing no backup, or the user choosing to save without one.
    bool backUpOrAsk(const std::string& path);

    CommandContext& m_context;
    ProfileBackups m_backups;
};

}  // namespace pitvault::app
