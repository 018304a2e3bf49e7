#pragma once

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
    About,
};

inline constexpr int kCommandCount = static_cast<int>(Command::About) + 1;

}  // namespace pitvault::app
