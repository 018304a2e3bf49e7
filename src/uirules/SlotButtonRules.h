#pragma once

#include <cstddef>
#include <vector>

#include "core/GarageSlot.h"

namespace pitvault::uirules {

// The five slot buttons that follow the selected slot; Import slot and Import preset always stay on.
struct SlotButtonStates {
    bool exportSlot = false;
    bool clearSlot = false;
    bool moveSlotUp = false;
    bool moveSlotDown = false;
    bool exportPreset = false;

    bool operator==(const SlotButtonStates&) const = default;
};

SlotButtonStates myCarsButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected);

// The first Career slot stays where it is, and the last Career car in use can't be cleared.
SlotButtonStates careerButtonStates(const std::vector<core::GarageSlot>& slots, std::size_t selected);

bool isEmptySlot(const core::GarageSlot& slot);

}  // namespace pitvault::uirules
