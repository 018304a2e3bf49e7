#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "SlotRecord.h"

namespace pitvault::core {

inline constexpr std::size_t kPartInventorySize = 962;
using PartInventory = std::array<std::uint8_t, kPartInventorySize>;

// One garage entry. The car's hash lives in the record only (`record.hashBytes()`).
struct GarageSlot {
    std::string displayName;
    SlotRecord record;
    // The Career garage's part inventory, which travels with its slot; never looked into.
    std::optional<PartInventory> partInventory;

    bool operator==(const GarageSlot&) const = default;
};

}  // namespace pitvault::core
