#pragma once

#include <cstddef>
#include <vector>

#include "core/Garage.h"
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

// The buttons the game's rules leave on for the slot `selected` of `garage`; a move button is off too where the list
// ends.
SlotButtonStates slotButtonStates(core::Garage garage, const std::vector<core::GarageSlot>& slots,
                                  std::size_t selected);

}  // namespace pitvault::uirules
