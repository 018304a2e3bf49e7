/*
 * Turns the refusals of the core slot rules into on/off states for the buttons, adding only the
 * list's two ends for moves.
 */
#include "SlotButtonRules.h"

#include "core/SlotRules.h"

namespace pitvault::uirules {

SlotButtonStates slotButtonStates(core::Garage garage, const std::vector<core::GarageSlot>& slots,
                                  std::size_t selected) {
    const auto allowed = [&](core::SlotAction action) {
        return !core::slotActionRefusal(garage, slots, selected, action);
    };
    // Adding 1 to the index keeps an empty list right: 1 < 0 is false, while size() - 1 would wrap
    // around.
    return {.exportSlot = allowed(core::SlotAction::Export),
            .clearSlot = allowed(core::SlotAction::Clear),
            .moveSlotUp = selected > 0 && allowed(core::SlotAction::Move),
            .moveSlotDown = selected + 1 < slots.size() && allowed(core::SlotAction::Move),
            .exportPreset = allowed(core::SlotAction::Export)};
}

}  // namespace pitvault::uirules
