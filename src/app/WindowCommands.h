#pragma once

#include "ProfileCommands.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "StatusLine.h"

namespace pitvault::app {

// What the window itself asks of the program: the about box, tab changes, width changes and the
// exit question.
class WindowCommands {
public:
    WindowCommands(Prompts& prompts, const ProfileDocument& profile, Selection& selection, StatusLine& statusLine,
                   ProfileCommands& profileCommands)
        : m_prompts(prompts),
          m_profile(profile),
          m_selection(selection),
          m_statusLine(statusLine),
          m_profileCommands(profileCommands) {}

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
    ProfileCommands& m_profileCommands;
};

}  // namespace pitvault::app
