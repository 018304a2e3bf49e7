#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "GarageSlot.h"
#include "SlotRecord.h"

namespace pitvault::core::profile {

inline constexpr std::size_t kSize = 54966;

inline constexpr std::size_t kMyCarsSlotCount = 20;
inline constexpr std::size_t kCareerSlotCount = 5;

inline constexpr std::size_t kSlotAreaOffset = 1196;
inline constexpr std::size_t kMyCarsAreaSize = kMyCarsSlotCount * slot_record::kSize;
inline constexpr std::size_t kCareerAreaOffset = kSlotAreaOffset + kMyCarsAreaSize;
inline constexpr std::size_t kCareerEntrySize = slot_record::kSize + kPartInventorySize;
inline constexpr std::size_t kCareerAreaSize = kCareerSlotCount * kCareerEntrySize;
inline constexpr std::size_t kSlotAreaSize = kMyCarsAreaSize + kCareerAreaSize;

// The game reads the first slot of each garage from these fields.
inline constexpr std::size_t kFirstCareerIdOffset = 44415;
inline constexpr std::size_t kFirstMyCarsIdOffset = 50639;
// The first characters of the profile's own file name, zero-filled.
inline constexpr std::size_t kFileNameFieldOffset = 53797;
inline constexpr std::size_t kFileNameFieldSize = 7;

// Written as the first My Cars ID when no My Cars slot has an ID.
inline constexpr SlotId kNoMyCarsId{0x16, 0x1E, 0x9B, 0x95};

static_assert(kCareerAreaOffset == 22636);
static_assert(kSlotAreaSize == 31610);
static_assert(kSlotAreaOffset + kSlotAreaSize <= kFirstCareerIdOffset);
static_assert(kFirstCareerIdOffset + slot_record::kSlotIdSize <= kFirstMyCarsIdOffset);
static_assert(kFirstMyCarsIdOffset + slot_record::kSlotIdSize <= kFileNameFieldOffset);
static_assert(kFileNameFieldOffset + kFileNameFieldSize <= kSize);

constexpr std::size_t myCarsSlotOffset(std::size_t index) {
    return kSlotAreaOffset + index * slot_record::kSize;
}
constexpr std::size_t careerSlotOffset(std::size_t index) {
    return kCareerAreaOffset + index * kCareerEntrySize;
}

}  // namespace pitvault::core::profile
