/*
 * Holds the rules for what a garage slot may contain and which changes a garage allows. A slot's
 * IDs and kind byte follow from its garage and position, so both an import and a move write IDs
 * through positionIds. The Career garage has further rules: its first slot must hold a car and a
 * car must be in use. slotActionRefusal tests a single action beforehand, while careerChangeFault
 * compares the garage before and after a change.
 */
#include "SlotRules.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "ProfileLayout.h"

namespace pitvault::core {

namespace {

// Each garage's tag in its slot IDs, its kind byte and its number of slots.
constexpr std::array<std::string_view, kGarageCount> kGarageTags{"MC", "CR"};
constexpr std::array<std::uint8_t, kGarageCount> kGarageKinds{slot_record::kMyCarsGarageKind,
                                                              slot_record::kCareerGarageKind};
constexpr std::array<std::size_t, kGarageCount> kGarageSlotCounts{profile::kMyCarsSlotCount, profile::kCareerSlotCount};

std::uint8_t garageKind(Garage garage) {
    return kGarageKinds[garageIndex(garage)];
}

bool firstSlotEmpty(const std::vector<GarageSlot>& career) {
    assert(!career.empty());
    return career.front().record.isEmpty();
}

bool noCarInUse(const std::vector<GarageSlot>& career) {
    // A record without a car doesn't count here, even if its in-use byte is set.
    return std::ranges::none_of(
        career, [](const GarageSlot& slot) { return !slot.record.isEmpty() && slot.record.careerInUseFlag() != 0; });
}

std::ptrdiff_t flaggedInUse(const std::vector<GarageSlot>& career) {
    return std::ranges::count_if(career, [](const GarageSlot& slot) { return slot.record.careerInUseFlag() != 0; });
}

}  // namespace

std::size_t garageSlotCount(Garage garage) {
    return kGarageSlotCounts[garageIndex(garage)];
}

PositionIds positionIds(Garage garage, std::size_t index) {
    assert(index < garageSlotCount(garage));
    // Positions count from 1 in the IDs: index 9 of My Cars gives number 10, slot ID "10MC" and
    // second ID "MC10". Two digits are enough, as the largest number is 20.
    const std::size_t number = index + 1;
    const std::uint8_t tens = static_cast<std::uint8_t>('0' + number / 10);
    const std::uint8_t units = static_cast<std::uint8_t>('0' + number % 10);
    const std::string_view tag = kGarageTags[garageIndex(garage)];
    const auto tag0 = static_cast<std::uint8_t>(tag[0]);
    const auto tag1 = static_cast<std::uint8_t>(tag[1]);
    return {SlotId{tens, units, tag0, tag1}, SlotId{tag0, tag1, tens, units}};
}

SlotRecord clearedRecord(Garage garage) {
    // The hash, both IDs and the in-use byte stay zero, so the record counts as empty and moveSlot
    // gives it no ID.
    SlotRecord record;
    record.setSlotFlag(slot_record::kSlotFlagSet);
    record.fillResetBlock(slot_record::kResetByte);
    record.setGarageKind(garageKind(garage));
    return record;
}

void writePositionFields(SlotRecord& record, Garage garage, std::size_t index) {
    const PositionIds ids = positionIds(garage, index);
    record.setSlotId(ids.slotId);
    record.setSecondSlotId(ids.secondSlotId);
    record.setSlotFlag(slot_record::kSlotFlagSet);
    record.setGarageKind(garageKind(garage));
    // Only the Career garage gets its in-use byte set; a My Cars record keeps the byte it came
    // with.
    if (garage == Garage::Career) {
        record.setCareerInUseFlag(slot_record::kCareerInUse);
    }
}

SlotRecord importedRecord(const SlotRecord& fromFile, Garage garage, std::size_t index) {
    // The car's hash and its data come from the file; only the fields tied to the position are
    // replaced.
    SlotRecord record = fromFile;
    writePositionFields(record, garage, index);
    return record;
}

std::optional<CareerGarageFault> careerChangeFault(const std::vector<GarageSlot>& before,
                                                   const std::vector<GarageSlot>& after) {
    // A fault counts only if the change brings it about, so a garage that already had it can still
    // be edited.
    if (firstSlotEmpty(after) && !firstSlotEmpty(before)) {
        return CareerGarageFault::FirstSlotEmpty;
    }
    if (noCarInUse(after) && !noCarInUse(before)) {
        return CareerGarageFault::NoCarInUse;
    }
    return std::nullopt;
}

std::optional<SlotRefusal> slotActionRefusal(Garage garage, const std::vector<GarageSlot>& slots, std::size_t index,
                                             SlotAction action) {
    if (slots.at(index).record.isEmpty()) {
        return SlotRefusal::EmptySlot;
    }
    // An export leaves the garage as it is, and My Cars has no slot that must stay filled, so
    // neither needs the checks below.
    if (garage != Garage::Career || action == SlotAction::Export) {
        return std::nullopt;
    }
    if (index == 0) {
        return SlotRefusal::CareerFirstSlot;
    }
    if (action == SlotAction::Clear && flaggedInUse(slots) == 1) {
        return SlotRefusal::LastCareerCarInUse;
    }
    return std::nullopt;
}

bool moveSlot(std::vector<GarageSlot>& slots, Garage garage, std::size_t from, std::size_t to) {
    if (from >= slots.size() || to >= slots.size() || from == to) {
        return false;
    }
    const auto at = [&slots](std::size_t index) { return slots.begin() + static_cast<std::ptrdiff_t>(index); };
    // The slots between the two positions shift by one to close the gap. With A B C D, moving 1 to
    // 3 gives A C D B, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(at(from), at(from) + 1, at(to) + 1);
    } else {
        std::rotate(at(to), at(from), at(from) + 1);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotRecord& record = slots[i].record;
        // The IDs name positions, so they are written anew after the shift; a slot without an ID
        // stays without one.
        if (record.hasSlotId()) {
            const PositionIds ids = positionIds(garage, i);
            record.setSlotId(ids.slotId);
            record.setSecondSlotId(ids.secondSlotId);
        }
    }
    return true;
}

}  // namespace pitvault::core
