#pragma once

#include "CommandContext.h"

namespace pitvault::app {

// exportSlot, importSlot, clearSlot, moveSlotUp and moveSlotDown: the selected slot of the active
// garage, to and from slot files, cleared, or moved within its garage.
class SlotCommands {
public:
    explicit SlotCommands(CommandContext& context) : m_context(context) {}

    void exportSlot();
    void importSlot();
    void clearSlot();
    void moveSlotUp();
    void moveSlotDown();

private:
    void moveSlot(int step);
    // The model changed: both lists, the selection rules, the unsaved-changes flag.
    void afterChange();

    CommandContext& m_context;
};

}  // namespace pitvault::app
