/*
 * Passes what the window reports on to the prompts, the selection, the status line or the profile
 * steps, and keeps no state of its own.
 */
#include "WindowCommands.h"

#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "StatusLine.h"

namespace pitvault::app {

void WindowCommands::aboutDlg() {
    m_prompts.showInformation(
        "About Pitvault", "Pitvault v" PITVAULT_VERSION
                          " \nA tool to manage and export NFSU2 profile garages' data"
                          "\n\nPitvault opens a Need for Speed Underground 2 save profile and moves its cars in and "
                          "out as slot and preset files, keeping a backup of the profile before every write."
                          "\n\nFree software under the GNU General Public License, "
                          "version 3 or later; it comes with no warranty.");
}

void WindowCommands::activeTab(Garage shown) {
    m_selection.setActiveList(shown);
    m_statusLine.cancelDetailTimers();
}

void WindowCommands::fileLabelResizeCheck() {
    m_statusLine.fitToWindowWidth();
}

bool WindowCommands::mayClose() {
    // A profile without changes closes with no question. With changes, the result of maybeSave
    // decides, so a false from it keeps the window open.
    return !m_profile.isDirty() ||
           m_profileSteps.maybeSave("Confirm exit", "You have unsaved changes, do you want to save before exiting?");
}

}  // namespace pitvault::app
