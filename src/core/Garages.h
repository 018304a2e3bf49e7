#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "GarageSlot.h"
#include "ProfileLayout.h"

namespace pitvault::core {

// The My Cars and Career garages of the open profile; empty until the first open.
struct Garages {
    std::vector<GarageSlot> myCarsSlots;
    std::vector<GarageSlot> careerSlots;

    bool operator==(const Garages&) const = default;
};

// Splits a profile's slot area into the garages.
Garages readGarages(std::span<const std::uint8_t, profile::kSize> profileBytes);

// The whole slot area as the profile stores it: the My Cars records, then each Career record with its inventory.
std::vector<std::uint8_t> slotAreaBytes(const Garages& garages);

std::optional<SlotId> firstFoundMyCarsID(const Garages& garages);
std::optional<SlotId> firstFoundCareerID(const Garages& garages);

}  // namespace pitvault::core
