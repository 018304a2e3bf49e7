#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "SlotRecord.h"

namespace pitvault::core {

inline constexpr std::size_t kPartInventorySize = 962;
using PartInventory = std::array<std::uint8_t, kPartInventorySize>;

// One garage entry. The car's hash lives in the record only (`record.hashBytes()`); whoever shows the car names it
// from there.
struct GarageSlot {
    GarageSlot() = default;
    // A slot built in place from the profile's bytes: an Open makes every slot of both garages this
    // way, with no empty slot zeroed and copied over first.
    explicit GarageSlot(std::span<const std::uint8_t, slot_record::kSize> recordBytes) : record(recordBytes) {}
    // A Career slot, whose part inventory is copied once, straight into the slot.
    GarageSlot(std::span<const std::uint8_t, slot_record::kSize> recordBytes,
               std::span<const std::uint8_t, kPartInventorySize> inventoryBytes)
        : record(recordBytes), partInventory(std::in_place) {
        std::ranges::copy(inventoryBytes, partInventory->begin());
    }

    SlotRecord record;
    // The Career garage's part inventory, which travels with its slot; never looked into.
    std::optional<PartInventory> partInventory;

    bool operator==(const GarageSlot&) const = default;
};

}  // namespace pitvault::core
