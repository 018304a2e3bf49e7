#include "SlotRecord.h"

#include <algorithm>

namespace pitvault::core {

namespace {

// Copies into bytes that were never zeroed: an Open builds every record of both garages this way.
SlotRecord::Bytes copyOf(std::span<const std::uint8_t, slot_record::kSize> bytes) {
    SlotRecord::Bytes copy;
    std::ranges::copy(bytes, copy.begin());
    return copy;
}

}  // namespace

SlotRecord::SlotRecord(std::span<const std::uint8_t, slot_record::kSize> bytes) : m_bytes(copyOf(bytes)) {}

void SlotRecord::fillResetBlock(std::uint8_t value) {
    std::fill_n(m_bytes.begin() + slot_record::kResetBlockOffset, slot_record::kResetBlockSize, value);
}

}  // namespace pitvault::core
