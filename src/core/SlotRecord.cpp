#include "SlotRecord.h"

#include <algorithm>

namespace pitvault::core {

SlotRecord::SlotRecord(std::span<const std::uint8_t, slot_record::kSize> bytes) {
    std::ranges::copy(bytes, m_bytes.begin());
}

void SlotRecord::fillResetBlock(std::uint8_t value) {
    std::fill_n(m_bytes.begin() + slot_record::kResetBlockOffset, slot_record::kResetBlockSize, value);
}

}  // namespace pitvault::core
