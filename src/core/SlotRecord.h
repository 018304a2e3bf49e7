#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pitvault::core {

// One garage slot as the game stores it; the same layout in both garages. Bytes not named here
// belong to the game and are carried unchanged.
namespace slot_record {
inline constexpr std::size_t kSize = 1072;

inline constexpr std::size_t kSlotIdOffset = 0;
inline constexpr std::size_t kSlotIdSize = 4;
inline constexpr std::size_t kSecondSlotIdOffset = kSlotIdOffset + kSlotIdSize;
inline constexpr std::size_t kSlotFlagOffset = 8;
inline constexpr std::size_t kGarageKindOffset = 12;
inline constexpr std::size_t kHashOffset = 24;
inline constexpr std::size_t kHashSize = 4;
inline constexpr std::size_t kPresetDataOffset = kHashOffset + kHashSize;
inline constexpr std::size_t kPresetDataSize = 748;
inline constexpr std::size_t kPerformanceBlockOffset = 788;
inline constexpr std::size_t kPerformanceBlockSize = 68;
inline constexpr std::size_t kResetBlockOffset = kPerformanceBlockOffset + kPerformanceBlockSize;
inline constexpr std::size_t kResetBlockSize = 205;
inline constexpr std::size_t kCareerInUseOffset = 1069;

static_assert(kPresetDataOffset + kPresetDataSize <= kPerformanceBlockOffset);
static_assert(kResetBlockOffset + kResetBlockSize <= kCareerInUseOffset);
static_assert(kCareerInUseOffset < kSize);
}  // namespace slot_record

using SlotRecord = std::array<std::uint8_t, slot_record::kSize>;
using SlotId = std::array<std::uint8_t, slot_record::kSlotIdSize>;

inline SlotId slotIdOf(const SlotRecord& record) {
    return {record[0], record[1], record[2], record[3]};
}

inline bool hasSlotId(const SlotRecord& record) {
    const SlotId id = slotIdOf(record);
    return id != SlotId{};
}

inline std::span<const std::uint8_t, slot_record::kPresetDataSize> presetDataOf(const SlotRecord& record) {
    return std::span(record).subspan<slot_record::kPresetDataOffset, slot_record::kPresetDataSize>();
}

}  // namespace pitvault::core
