#include "Application.h"

namespace pitvault::app {

void Application::aboutDlg() {
    m_prompts.showInformation("About Pitvault",
                              "Pitvault v1.6 \nA tool to manage and export NFSU2 profile garages' data");
}

void Application::activeTab(int tabIndex) {
    m_state.activeList = tabIndex + 1;
    cancelFileLabelTimers();
}

bool Application::unsavedChanges() {
    if (m_state.dirtyFlag != 1) {
        return true;
    }
    switch (m_prompts.askYesNoCancel("Confirm exit", "You have unsaved changes, do you want to save before exiting?")) {
        case Answer::Yes:
            return saveProfile();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

// The slot buttons, the preset commands and the XNAME tools are wired to the window already; they
// act once their commands are written.
void Application::exportSlot() {}
void Application::importSlot() {}
void Application::clearSlot() {}
void Application::moveSlotUp() {}
void Application::moveSlotDown() {}
void Application::exportPreset() {}
void Application::importPreset() {}
void Application::addXnameSolo() {}
void Application::changeSerPresetXname() {}

}  // namespace pitvault::app
