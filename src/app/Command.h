#pragma once

#include <cstddef>

namespace pitvault::app {

// Every command a control, a menu entry or a shortcut of the window can run.
enum class Command {
    OpenProfile,
    SaveProfile,
    SaveProfileAs,
    ReloadProfile,
    Undo,
    Redo,
    ExportSlot,
    ImportSlot,
    ClearSlot,
    MoveSlotUp,
    MoveSlotDown,
    ExportPreset,
    ImportPreset,
    AddXname,
    ChangeSerializedXname,
    RestoreBackup,
    KeepSlotInLibrary,
    KeepGarageInLibrary,
    OpenProfileInNewWindow,
    About,
    // Not a command: how many there are, so that a command added anywhere above still has its place in the
    // window's table.
    Count,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

}  // namespace pitvault::app
