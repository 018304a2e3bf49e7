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
    // Write the export's files; the status message's ending on success, or nothing after the
    // failure was reported.
    std::optional<std::string> writeMyCarsSlotFile(const std::string& path, const files::Bytes& record);
    std::optional<std::string> writeCareerPair(const std::string& path, const files::Bytes& record,
                                               std::span<const std::uint8_t> inventory);
    // The model changed: both lists, the selection rules, the unsaved-changes flag.
    void afterChange();

    CommandContext& m_context;
};

}  // namespace pitvault::app
