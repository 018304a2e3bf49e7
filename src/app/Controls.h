#pragma once

#include <array>

#include "core/Garage.h"

namespace pitvault::app {

using core::Garage;

// The seven slot buttons of each tab, top to bottom.
enum class SlotButton { ExportSlot, ImportSlot, ClearSlot, MoveSlotUp, MoveSlotDown, ExportPreset, ImportPreset };

inline constexpr std::array kSlotButtons{SlotButton::ExportSlot,  SlotButton::ImportSlot,   SlotButton::ClearSlot,
                                         SlotButton::MoveSlotUp,  SlotButton::MoveSlotDown, SlotButton::ExportPreset,
                                         SlotButton::ImportPreset};

// The tool-bar buttons that need an open profile.
enum class ToolButton { Save, SaveAs, Reload };

inline constexpr std::array kProfileToolButtons{ToolButton::Save, ToolButton::SaveAs, ToolButton::Reload};

}  // namespace pitvault::app
