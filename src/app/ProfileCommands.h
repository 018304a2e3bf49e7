#pragma once

#include <string>

#include "CommandContext.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// openProfile, saveProfile, saveProfileAs and reloadProfile: moving the garages between the
// profile file and the model.
class ProfileCommands {
public:
    explicit ProfileCommands(CommandContext& context) : m_context(context) {}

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

    CommandContext& m_context;
};

}  // namespace pitvault::app
