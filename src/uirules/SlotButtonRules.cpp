/*
 * Decides which slot buttons are on from the selected slot's display name, its place in the list
 * and, for Career, the in-use flags of all slots. An empty slot switches all five off. The
 * selection must lie inside the list, since at() throws std::out_of_range otherwise.
 */
#include "SlotButtonRules.h"

#include <algorithm>

#include "xname/BuiltInXnames.h"

namespace pitvault::uirules {

bool isEmptySlot(const core::GarageSlot& slot) {
    // Goes by the stored name, not the hash, so the slot must have been named before.
    return slot.displayName == xname::kEmptySlotName;
}

SlotButtonStates myCarsButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected) {
    if (isEmptySlot(slots.at(selected))) {
        return {};
    }
    return {.exportSlot = true,
            .clearSlot = true,
            .moveSlotUp = selected > 0,
            .moveSlotDown = selected + 1 < slots.size(),
            .exportPreset = true};
}

SlotButtonStates careerButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected) {
    if (isEmptySlot(slots.at(selected))) {
        return {};
    }
    if (selected == 0) {
        return {
            .exportSlot = true, .clearSlot = false, .moveSlotUp = false, .moveSlotDown = false, .exportPreset = true};
    }
    // The game counts Career cars by this flag, over all five slots.
    const auto carsInUse =
        std::ranges::count_if(slots, [](const core::GarageSlot& slot) { return slot.record.careerInUseFlag() != 0; });
    // With exactly one flag set Clear is off, with two or more it is on.
    return {.exportSlot = true,
            .clearSlot = carsInUse != 1,
            .moveSlotUp = true,
            .moveSlotDown = selected + 1 < slots.size(),
            .exportPreset = true};
}

}  // namespace pitvault::uirules
