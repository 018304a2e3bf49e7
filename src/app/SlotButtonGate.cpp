/*
 * Asks the selection rules of the right garage for a slot's button states, reads one button's
 * state from them, and words the reason when a command is refused.
 */
#include "SlotButtonGate.h"

namespace pitvault::app {

uirules::SlotButtonStates slotRulesOf(Garage garage, const std::vector<core::GarageSlot>& slots, std::size_t selected) {
    return garage == Garage::MyCars ? uirules::myCarsButtonStates(slots, selected)
                                    : uirules::careerButtonStates(slots, selected);
}

bool allows(const uirules::SlotButtonStates& states, SlotButton button) {
    switch (button) {
        case SlotButton::ExportSlot:
            return states.exportSlot;
        case SlotButton::ClearSlot:
            return states.clearSlot;
        case SlotButton::MoveSlotUp:
            return states.moveSlotUp;
        case SlotButton::MoveSlotDown:
            return states.moveSlotDown;
        case SlotButton::ExportPreset:
            return states.exportPreset;
        // Imports have no state of their own, so they leave the switch and are allowed even under
        // default states.
        case SlotButton::ImportSlot:
        case SlotButton::ImportPreset:
            break;
    }
    return true;
}

std::string refusalText(const SlotTarget& target, SlotButton button) {
    // The reason is worked out from the slot, not from the states, so ask `allows` first.
    // Emptiness goes before position: an empty Career slot 1 is reported as empty, not as fixed in
    // place.
    if (uirules::isEmptySlot(target.slot)) {
        return "Slot " + std::to_string(target.number()) + " is empty";
    }
    if (target.garage == Garage::Career && target.index == 0) {
        // The game keeps the Career's first car in the first slot.
        return button == SlotButton::ClearSlot ? "Career slot 1 can't be cleared: the game needs a car there"
                                               : "Career slot 1 stays where it is";
    }
    // The game counts the Career's cars by their in-use flags and needs one left.
    return "Slot " + std::to_string(target.number()) + " can't be cleared: only one Career car is in use";
}

}  // namespace pitvault::app
