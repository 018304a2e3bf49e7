#include "WindowCommands.h"

namespace pitvault::app {

void WindowCommands::aboutDlg() {
    m_prompts.showInformation(
        "About Pitvault", "Pitvault v" PITVAULT_VERSION " \nA tool to manage and export NFSU2 profile garages' data");
}

void WindowCommands::activeTab(int tabIndex) {
    m_selection.setActiveList(tabIndex == 1 ? Garage::Career : Garage::MyCars);
    m_statusLine.cancelFileLabelTimers();
}

void WindowCommands::fileLabelResizeCheck() {
    m_statusLine.fitToWindowWidth();
}

bool WindowCommands::mayClose() {
    return !m_profile.isDirty() ||
           m_profileCommands.maybeSave("Confirm exit", "You have unsaved changes, do you want to save before exiting?");
}

}  // namespace pitvault::app
