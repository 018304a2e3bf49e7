#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Controls.h"
#include "SlotTarget.h"
#include "core/GarageSlot.h"
#include "uirules/SlotButtonRules.h"

namespace pitvault::app {

// Why a command on the open profile does nothing while none is open, as the status line says it.
inline constexpr const char* kOpenProfileFirst = "Open a profile first: Ctrl+O";

// What the selection rules allow on the slot `selected` of `garage`.
uirules::SlotButtonStates slotRulesOf(Garage garage, const std::vector<core::GarageSlot>& slots, std::size_t selected);

// Whether `button` is on under `states`; an import may go into any slot.
bool allows(const uirules::SlotButtonStates& states, SlotButton button);

// Why the selection rules keep `button`'s command from `target`, as the status line says it.
std::string refusalText(const SlotTarget& target, SlotButton button);

}  // namespace pitvault::app
