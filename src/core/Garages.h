#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Garage.h"
#include "GarageSlot.h"
#include "ProfileLayout.h"

namespace pitvault::core {

// The My Cars and Career garages of the open profile; empty until the first open.
class Garages {
public:
    std::vector<GarageSlot>& slotsOf(Garage garage) { return m_slots[garageIndex(garage)]; }
    const std::vector<GarageSlot>& slotsOf(Garage garage) const { return m_slots[garageIndex(garage)]; }

    bool operator==(const Garages&) const = default;

private:
    std::array<std::vector<GarageSlot>, kGarageCount> m_slots;
};

// Splits a profile's slot area into the garages.
Garages readGarages(std::span<const std::uint8_t, profile::kSize> profileBytes);

// The whole slot area as the profile stores it: the My Cars records, then each Career record with its inventory.
std::vector<std::uint8_t> slotAreaBytes(const Garages& garages);

std::optional<SlotId> firstFoundMyCarsID(const Garages& garages);
std::optional<SlotId> firstFoundCareerID(const Garages& garages);

}  // namespace pitvault::core
