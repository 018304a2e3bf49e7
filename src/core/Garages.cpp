#include "Garages.h"

#include <algorithm>

namespace pitvault::core {

namespace {

GarageSlot slotFromRecord(std::span<const std::uint8_t> recordBytes) {
    GarageSlot slot;
    slot.record = SlotRecord(recordBytes.first<slot_record::kSize>());
    return slot;
}

std::optional<SlotId> firstSlotId(const std::vector<GarageSlot>& slots) {
    const auto found = std::ranges::find_if(slots, [](const GarageSlot& slot) { return slot.record.hasSlotId(); });
    return found == slots.end() ? std::nullopt : std::optional<SlotId>(found->record.slotId());
}

}  // namespace

void clearCarSlots(Garages& garages) {
    garages.myCarsSlots.assign(profile::kMyCarsSlotCount, GarageSlot{});
    GarageSlot emptyCareerSlot;
    emptyCareerSlot.partInventory.emplace();
    garages.careerSlots.assign(profile::kCareerSlotCount, emptyCareerSlot);
}

Garages readGarages(std::span<const std::uint8_t, profile::kSize> profileBytes) {
    Garages garages;
    clearCarSlots(garages);
    for (std::size_t i = 0; i < profile::kMyCarsSlotCount; ++i) {
        garages.myCarsSlots[i] = slotFromRecord(profileBytes.subspan(profile::myCarsSlotOffset(i)));
    }
    for (std::size_t i = 0; i < profile::kCareerSlotCount; ++i) {
        const auto entry = profileBytes.subspan(profile::careerSlotOffset(i), profile::kCareerEntrySize);
        GarageSlot& slot = garages.careerSlots[i];
        slot = slotFromRecord(entry);
        slot.partInventory.emplace();
        std::ranges::copy(entry.subspan(slot_record::kSize), slot.partInventory->begin());
    }
    return garages;
}

std::vector<std::uint8_t> slotAreaBytes(const Garages& garages) {
    std::vector<std::uint8_t> area;
    area.reserve(profile::kSlotAreaSize);
    for (const GarageSlot& slot : garages.myCarsSlots) {
        area.insert(area.end(), slot.record.bytes().begin(), slot.record.bytes().end());
    }
    for (const GarageSlot& slot : garages.careerSlots) {
        area.insert(area.end(), slot.record.bytes().begin(), slot.record.bytes().end());
        area.insert(area.end(), slot.partInventory->begin(), slot.partInventory->end());
    }
    return area;
}

std::optional<SlotId> firstFoundMyCarsID(const Garages& garages) {
    return firstSlotId(garages.myCarsSlots);
}

std::optional<SlotId> firstFoundCareerID(const Garages& garages) {
    return firstSlotId(garages.careerSlots);
}

}  // namespace pitvault::core
