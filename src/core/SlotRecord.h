#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "xname/XnameHash.h"

namespace pitvault::core {

// One garage slot as the game stores it; the same layout in both garages. The gaps hold bytes that
// belong to the game: nobody reads them, and every operation except clearing carries them unchanged.
namespace slot_record {
// The layout is fixed by the file format: changing one size below shifts every later offset, and
// the asserts then stop the build.
inline constexpr std::size_t kSize = 1072;

inline constexpr std::size_t kSlotIdOffset = 0;
inline constexpr std::size_t kSlotIdSize = 4;
inline constexpr std::size_t kSecondSlotIdOffset = kSlotIdOffset + kSlotIdSize;
inline constexpr std::size_t kSecondSlotIdSize = 4;
inline constexpr std::size_t kSlotFlagOffset = kSecondSlotIdOffset + kSecondSlotIdSize;
inline constexpr std::size_t kGapAfterSlotFlagOffset = kSlotFlagOffset + 1;
inline constexpr std::size_t kGapAfterSlotFlagSize = 3;
inline constexpr std::size_t kGarageKindOffset = kGapAfterSlotFlagOffset + kGapAfterSlotFlagSize;
inline constexpr std::size_t kGapAfterGarageKindOffset = kGarageKindOffset + 1;
inline constexpr std::size_t kGapAfterGarageKindSize = 11;
inline constexpr std::size_t kHashOffset = kGapAfterGarageKindOffset + kGapAfterGarageKindSize;
inline constexpr std::size_t kHashSize = 4;
// Traced from the top: 4 + 4 + 1 + 3 + 1 + 11 + 4 = 28, so the preset data fills bytes 28 to 775.
inline constexpr std::size_t kPresetDataOffset = kHashOffset + kHashSize;
inline constexpr std::size_t kPresetDataSize = 748;
inline constexpr std::size_t kGapAfterPresetDataOffset = kPresetDataOffset + kPresetDataSize;
inline constexpr std::size_t kGapAfterPresetDataSize = 12;
inline constexpr std::size_t kPerformanceBlockOffset = kGapAfterPresetDataOffset + kGapAfterPresetDataSize;
inline constexpr std::size_t kPerformanceBlockSize = 68;
// 776 + 12 = 788 starts the performance block, and 788 + 68 = 856 starts this one, which ends
// before byte 1061.
inline constexpr std::size_t kResetBlockOffset = kPerformanceBlockOffset + kPerformanceBlockSize;
inline constexpr std::size_t kResetBlockSize = 205;
inline constexpr std::size_t kGapAfterResetBlockOffset = kResetBlockOffset + kResetBlockSize;
inline constexpr std::size_t kGapAfterResetBlockSize = 8;
// 1061 + 8 = 1069; this single byte and the two after it close the record at 1072.
inline constexpr std::size_t kCareerInUseOffset = kGapAfterResetBlockOffset + kGapAfterResetBlockSize;
inline constexpr std::size_t kGapAfterCareerInUseOffset = kCareerInUseOffset + 1;
inline constexpr std::size_t kGapAfterCareerInUseSize = 2;

// Adds up the sizes alone, with a 1 for each of the three single-byte fields; the next assert
// checks that the chain of offsets arrives at the same end.
static_assert(kSlotIdSize + kSecondSlotIdSize + 1 + kGapAfterSlotFlagSize + 1 + kGapAfterGarageKindSize + kHashSize +
                  kPresetDataSize + kGapAfterPresetDataSize + kPerformanceBlockSize + kResetBlockSize +
                  kGapAfterResetBlockSize + 1 + kGapAfterCareerInUseSize ==
              kSize);
static_assert(kGapAfterCareerInUseOffset + kGapAfterCareerInUseSize == kSize);
// hashBytes and setHashBytes move whole HashBytes arrays, which works only while both sizes agree.
static_assert(kHashSize == std::tuple_size_v<xname::HashBytes>);

// The values Pitvault writes into the records it builds or rewrites.
inline constexpr std::uint8_t kSlotFlagSet = 1;
inline constexpr std::uint8_t kMyCarsGarageKind = 2;
inline constexpr std::uint8_t kCareerGarageKind = 4;
inline constexpr std::uint8_t kResetByte = 0x64;
inline constexpr std::uint8_t kCareerInUse = 1;
}  // namespace slot_record

using SlotId = std::array<std::uint8_t, slot_record::kSlotIdSize>;

// A view with named fields over the 1072 bytes of a slot record. The bytes are the record: a field
// nobody names keeps whatever the game put there.
class SlotRecord {
public:
    using Bytes = std::array<std::uint8_t, slot_record::kSize>;
    using PresetData = std::span<const std::uint8_t, slot_record::kPresetDataSize>;
    using PerformanceBlock = std::span<const std::uint8_t, slot_record::kPerformanceBlockSize>;

    // All 1072 bytes zero.
    SlotRecord() = default;
    // The span's fixed size makes a source of the wrong length a matter for the caller to settle
    // before the call; the bytes are copied, so the source may go away afterwards.
    explicit SlotRecord(std::span<const std::uint8_t, slot_record::kSize> bytes);

    const Bytes& bytes() const { return m_bytes; }
    // Writable access to the whole record goes past the setters, so whoever uses it must keep the
    // layout and the gaps intact.
    Bytes& bytes() { return m_bytes; }

    SlotId slotId() const { return field<slot_record::kSlotIdOffset, slot_record::kSlotIdSize>(); }
    void setSlotId(const SlotId& id) { setField<slot_record::kSlotIdOffset>(std::span(id)); }
    // Four zero bytes mean the slot has no ID.
    bool hasSlotId() const { return slotId() != SlotId{}; }

    // Holds the same position as the first ID with its halves swapped, so the two must be set
    // together; hasSlotId looks at the first one only.
    SlotId secondSlotId() const { return field<slot_record::kSecondSlotIdOffset, slot_record::kSecondSlotIdSize>(); }
    void setSecondSlotId(const SlotId& id) { setField<slot_record::kSecondSlotIdOffset>(std::span(id)); }

    void setSlotFlag(std::uint8_t value) { m_bytes[slot_record::kSlotFlagOffset] = value; }

    std::uint8_t garageKind() const { return m_bytes[slot_record::kGarageKindOffset]; }
    void setGarageKind(std::uint8_t value) { m_bytes[slot_record::kGarageKindOffset] = value; }

    xname::HashBytes hashBytes() const { return field<slot_record::kHashOffset, slot_record::kHashSize>(); }
    void setHashBytes(const xname::HashBytes& hash) { setField<slot_record::kHashOffset>(std::span(hash)); }
    // Four zero hash bytes name no car: the slot is empty, whatever else it holds.
    bool isEmpty() const { return hashBytes() == xname::HashBytes{}; }

    // A view into this record, not a copy: it must not outlive the record, and later writes show
    // through it.
    PresetData presetData() const { return section<slot_record::kPresetDataOffset, slot_record::kPresetDataSize>(); }
    void setPresetData(PresetData data) { setField<slot_record::kPresetDataOffset>(data); }

    void setPerformanceBlock(PerformanceBlock block) { setField<slot_record::kPerformanceBlockOffset>(block); }

    void fillResetBlock(std::uint8_t value);

    // The game counts the Career cars by this byte: 1 = the slot holds a car, 0 = empty.
    std::uint8_t careerInUseFlag() const { return m_bytes[slot_record::kCareerInUseOffset]; }
    void setCareerInUseFlag(std::uint8_t value) { m_bytes[slot_record::kCareerInUseOffset] = value; }

    // Compares all 1072 bytes, so two records that agree in every named field can still differ in
    // a gap.
    bool operator==(const SlotRecord&) const = default;

private:
    template <std::size_t Offset, std::size_t Size>
    std::span<const std::uint8_t, Size> section() const {
        return std::span(m_bytes).template subspan<Offset, Size>();
    }

    // Returns a copy, unlike section, so the value stays as it was when the record changes later.
    template <std::size_t Offset, std::size_t Size>
    std::array<std::uint8_t, Size> field() const {
        std::array<std::uint8_t, Size> value{};
        const auto bytes = section<Offset, Size>();
        std::copy(bytes.begin(), bytes.end(), value.begin());
        return value;
    }

    // Callers name only the offset; the size is deduced from the span, which is why the setters
    // wrap their arrays in std::span first.
    template <std::size_t Offset, std::size_t Size>
    void setField(std::span<const std::uint8_t, Size> value) {
        static_assert(Offset + Size <= slot_record::kSize);
        std::copy(value.begin(), value.end(), m_bytes.begin() + Offset);
    }

    // Zeroed for the default constructor only; the constructor from bytes supplies its own value
    // and skips this.
    Bytes m_bytes{};
};

}  // namespace pitvault::core
