#pragma once

#include <optional>
#include <string>

#include "Controls.h"
#include "SlotTarget.h"
#include "core/SlotRules.h"
#include "uirules/SlotButtonRules.h"

namespace pitvault::app {

// Why a command on the open profile does nothing while none is open, as the status line says it.
inline constexpr const char* kOpenProfileFirst = "Open a profile first: Ctrl+O";

// Whether `button` is on under `states`; an import may go into any slot.
bool allows(const uirules::SlotButtonStates& states, SlotButton button);

// What `button`'s command does to its slot, as the game's rules see it; an import may go into any slot.
std::optional<core::SlotAction> slotActionOf(SlotButton button);

// Why the game's rules keep `button`'s command from `target`, as the status line says it.
std::string refusalText(core::SlotRefusal refusal, const SlotTarget& target, SlotButton button);

}  // namespace pitvault::app
