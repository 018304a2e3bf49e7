/*
 * Turns the profile's slot area into the two garages and back into bytes. readGarages builds each
 * slot in place at its offset, and slotAreaBytes appends the slots in the same order, so an
 * unchanged pair of garages gives back the bytes it was read from. The two ID lookups share one
 * search over a garage's slots.
 */
#include "Garages.h"

#include <algorithm>

namespace pitvault::core {

namespace {

// Slots without an ID are passed over, so the result may come from a later slot than the first;
// none when no slot has an ID.
std::optional<SlotId> firstSlotId(const std::vector<GarageSlot>& slots) {
    const auto found = std::ranges::find_if(slots, [](const GarageSlot& slot) { return slot.record.hasSlotId(); });
    return found == slots.end() ? std::nullopt : std::optional<SlotId>(found->record.slotId());
}

}  // namespace

Garages readGarages(std::span<const std::uint8_t, profile::kSize> profileBytes) {
    Garages garages;
    std::vector<GarageSlot>& myCars = garages.slotsOf(Garage::MyCars);
    myCars.reserve(profile::kMyCarsSlotCount);
    for (std::size_t i = 0; i < profile::kMyCarsSlotCount; ++i) {
        myCars.emplace_back(profileBytes.subspan(profile::myCarsSlotOffset(i)).first<slot_record::kSize>());
    }
    std::vector<GarageSlot>& career = garages.slotsOf(Garage::Career);
    career.reserve(profile::kCareerSlotCount);
    for (std::size_t i = 0; i < profile::kCareerSlotCount; ++i) {
        // A Career entry is a record with its inventory right behind it, 1072 + 962 = 2034 bytes,
        // so slot 1 starts at 22636 + 2034 = 24670.
        const auto entry = profileBytes.subspan(profile::careerSlotOffset(i)).first<profile::kCareerEntrySize>();
        career.emplace_back(entry.first<slot_record::kSize>(), entry.last<kPartInventorySize>());
    }
    return garages;
}

std::vector<std::uint8_t> slotAreaBytes(const Garages& garages) {
    std::vector<std::uint8_t> area;
    area.reserve(profile::kSlotAreaSize);
    for (const GarageSlot& slot : garages.slotsOf(Garage::MyCars)) {
        area.insert(area.end(), slot.record.bytes().begin(), slot.record.bytes().end());
    }
    for (const GarageSlot& slot : garages.slotsOf(Garage::Career)) {
        area.insert(area.end(), slot.record.bytes().begin(), slot.record.bytes().end());
        // Every Career slot must hold an inventory here, as readGarages leaves it.
        area.insert(area.end(), slot.partInventory->begin(), slot.partInventory->end());
    }
    return area;
}

std::optional<SlotId> firstFoundMyCarsID(const Garages& garages) {
    return firstSlotId(garages.slotsOf(Garage::MyCars));
}

std::optional<SlotId> firstFoundCareerID(const Garages& garages) {
    return firstSlotId(garages.slotsOf(Garage::Career));
}

}  // namespace pitvault::core
