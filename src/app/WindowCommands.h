#pragma once

#include "CommandContext.h"
#include "ProfileCommands.h"

namespace pitvault::app {

// What the window itself asks of the program: the about box, tab changes, width changes and the
// exit question.
class WindowCommands {
public:
    WindowCommands(CommandContext& context, ProfileCommands& profile) : m_context(context), m_profile(profile) {}

    void aboutDlg();
    // activeTab: runs on every change of the shown tab.
    void activeTab(int tabIndex);
    // fileLabelResizeCheck: a new window width re-fits the file line.
    void fileLabelResizeCheck();
    // unsavedChanges: runs when the user closes the window; true when it may close.
    bool unsavedChanges();

private:
    CommandContext& m_context;
    ProfileCommands& m_profile;
};

}  // namespace pitvault::app
