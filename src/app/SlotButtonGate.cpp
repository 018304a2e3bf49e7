/*
 * Translates a slot button into three things: whether the rules' states leave it on, which action
 * the game's rules judge it by, and the words for a refusal. Selection uses the first to set the
 * buttons and the other two to stop a command, which a key can reach while its button is off. The
 * switches have no default, so a new button needs its own case in both.
 */
#include "SlotButtonGate.h"

namespace pitvault::app {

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
        case SlotButton::ImportSlot:
        case SlotButton::ImportPreset:
            // Imports have no flag in the states and fall to the true below.
            break;
    }
    return true;
}

std::optional<core::SlotAction> slotActionOf(SlotButton button) {
    switch (button) {
        case SlotButton::ExportSlot:
        case SlotButton::ExportPreset:
            // Both exports are one action and both moves another, so each pair meets the same
            // rule.
            return core::SlotAction::Export;
        case SlotButton::ClearSlot:
            return core::SlotAction::Clear;
        case SlotButton::MoveSlotUp:
        case SlotButton::MoveSlotDown:
            return core::SlotAction::Move;
        case SlotButton::ImportSlot:
        case SlotButton::ImportPreset:
            break;
    }
    return std::nullopt;
}

std::string refusalText(core::SlotRefusal refusal, const SlotTarget& target, SlotButton button) {
    switch (refusal) {
        case core::SlotRefusal::EmptySlot:
            return "Slot " + std::to_string(target.number()) + " is empty";
        case core::SlotRefusal::CareerFirstSlot:
            // One refusal has two wordings, chosen by the button: clearing names the reason, and a
            // move says that the slot stays.
            return button == SlotButton::ClearSlot ? "Career slot 1 can't be cleared: the game needs a car there"
                                                   : "Career slot 1 stays where it is";
        case core::SlotRefusal::LastCareerCarInUse:
            return "Slot " + std::to_string(target.number()) + " can't be cleared: only one Career car is in use";
    }
    return {};
}

}  // namespace pitvault::app
