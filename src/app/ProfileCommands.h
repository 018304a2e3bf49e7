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
    // Open with the chooser's answer given: a path from the command line or a file dropped on the window.
    void openProfileAt(const std::string& path);
    void reloadProfile();
    // True when the garages are now in the open profile file.
    bool saveProfile();
    void saveProfileAs();

    // The one question about unsaved changes, for Open, Reload and exit: Yes saves, No discards,
    // Cancel or closing the question stops. True when the caller may go on.
    bool maybeSave(const std::string& title, const std::string& text);

private:
    // Open's steps before it asks for a path: false when the open stops there.
    bool prepareOpen();
    // Open's steps once the path is known; an empty path is a cancelled chooser.
    void openPath(const std::string& path);
    void reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome, bool saveWorks);
    // Before a write into the profile file at `path`: true when it may go on, the file being backed
    // up, needing no backup, or the user choosing to save without one.
    bool backUpOrAsk(const std::string& path);

    CommandContext& m_context;
    ProfileBackups m_backups;
};

}  // namespace pitvault::app
