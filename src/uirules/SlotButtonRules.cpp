#include "SlotButtonRules.h"

#include <algorithm>

#include "xname/BuiltInXnames.h"

namespace pitvault::ui {

bool isEmptySlot(const core::GarageSlot& slot) {
    return slot.displayName == xname::kEmptySlotName;
}

SlotButtonStates myCarsButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected) {
    if (isEmptySlot(slots.at(selected))) {
        return {};
    }
    return {true, true, selected > 0, selected + 1 < slots.size(), true};
}

SlotButtonStates careerButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected) {
    if (isEmptySlot(slots.at(selected))) {
        return {};
    }
    if (selected == 0) {
        return {true, false, false, false, true};
    }
    // The game counts Career cars by this flag, over all five slots.
    const auto carsInUse =
        std::ranges::count_if(slots, [](const core::GarageSlot& slot) { return slot.record.careerInUseFlag() != 0; });
    return {true, carsInUse != 1, true, selected + 1 < slots.size(), true};
}

}  // namespace pitvault::ui
