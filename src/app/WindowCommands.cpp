#include "WindowCommands.h"

namespace pitvault::app {

void WindowCommands::aboutDlg() {
    m_context.prompts.showInformation("About Pitvault",
                                      "Pitvault v1.6 \nA tool to manage and export NFSU2 profile garages' data");
}

void WindowCommands::activeTab(int tabIndex) {
    m_context.state.activeList = tabIndex == 1 ? Garage::Career : Garage::MyCars;
    m_context.cancelFileLabelTimers();
}

void WindowCommands::fileLabelResizeCheck() {
    AppState& state = m_context.state;
    const int width = m_context.view().windowWidth();
    if (state.rememberedWindowWidth == width) {
        return;
    }
    state.rememberedWindowWidth = width;
    m_context.openFileLabel();
}

bool WindowCommands::unsavedChanges() {
    return !m_context.state.dirtyFlag ||
           m_profile.maybeSave("Confirm exit", "You have unsaved changes, do you want to save before exiting?");
}

}  // namespace pitvault::app
