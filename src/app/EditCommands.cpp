/*
 * Undo and redo change the garages through the profile document, then select the slot concerned:
 * at its row before the edit for undo, after it for redo. With no step to take, nothing happens.
 */
#include "EditCommands.h"

#include "EditHistory.h"
#include "ProfileDocument.h"
#include "Selection.h"
#include "StatusLine.h"

namespace pitvault::app {

void EditCommands::undo() {
    if (const EditStep* step = m_profile.undo()) {
        show(*step, step->rowBefore, "Undone: ");
    }
}

void EditCommands::redo() {
    if (const EditStep* step = m_profile.redo()) {
        show(*step, step->rowAfter, "Redone: ");
    }
}

void EditCommands::show(const EditStep& step, std::size_t row, const std::string& done) {
    m_selection.showSlot(step.garage, row);
    m_statusLine.showTimedMessage(done + step.what, {});
}

}  // namespace pitvault::app
