#pragma once

#include "CommandContext.h"
#include "Controls.h"
#include "ProfileSteps.h"
#include "Prompts.h"

namespace pitvault::app {

// What the window itself asks of the program: the about box, tab changes, width changes and the
// exit question.
class WindowCommands {
public:
    // Closing the window asks the unsaved-changes question of Open.
    WindowCommands(const CommandContext& context, ProfileSteps& profileSteps)
        : m_prompts(context.prompts),
          m_profile(context.profile),
          m_selection(context.selection),
          m_statusLine(context.statusLine),
          m_profileSteps(profileSteps) {}

    void aboutDlg();
    // activeTab: runs on every change of the shown tab.
    void activeTab(Garage shown);
    // fileLabelResizeCheck: a new window width re-fits the file line.
    void fileLabelResizeCheck();
    // Runs when the user closes the window: asks about unsaved changes; true when the window may close.
    bool mayClose();

private:
    Prompts& m_prompts;
    const ProfileDocument& m_profile;
    Selection& m_selection;
    StatusLine& m_statusLine;
    ProfileSteps& m_profileSteps;
};

}  // namespace pitvault::app
