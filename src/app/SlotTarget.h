#pragma once

#include <cstddef>

#include "Controls.h"
#include "core/GarageSlot.h"

namespace pitvault::app {

// The selected slot of the active garage, as every slot command takes it when it starts.
struct SlotTarget {
    Garage garage;
    std::size_t index;
    core::GarageSlot& slot;

    // The number the user sees.
    std::size_t number() const { return index + 1; }
};

}  // namespace pitvault::app
