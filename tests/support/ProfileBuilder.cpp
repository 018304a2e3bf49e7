/*
 * Fills a whole profile with bytes computed from their offsets, then writes IDs and hashes over
 * single slots. The slot methods return the builder, so calls chain, and a later call for the same
 * slot wins.
 */
#include "ProfileBuilder.h"

#include <algorithm>

namespace pitvault::test {

ProfileBuilder::ProfileBuilder() : m_bytes(core::profile::kSize) {
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        m_bytes[i] = fillByte(i);
    }
}

ProfileBuilder& ProfileBuilder::myCarsSlot(std::size_t index, std::string_view id, xname::HashBytes hash) {
    setSlot(core::profile::myCarsSlotOffset(index), id, hash);
    return *this;
}

ProfileBuilder& ProfileBuilder::careerSlot(std::size_t index, std::string_view id, xname::HashBytes hash) {
    setSlot(core::profile::careerSlotOffset(index), id, hash);
    return *this;
}

void ProfileBuilder::setSlot(std::size_t recordOffset, std::string_view id, xname::HashBytes hash) {
    const auto record = m_bytes.begin() + static_cast<std::ptrdiff_t>(recordOffset);
    // Zeroed first, so that an empty ID leaves four zero bytes; the rest of the record keeps its
    // filler.
    std::fill_n(record + core::slot_record::kSlotIdOffset, core::slot_record::kSlotIdSize, std::uint8_t{0});
    std::ranges::copy(id, record + core::slot_record::kSlotIdOffset);
    std::ranges::copy(hash, record + core::slot_record::kHashOffset);
}

}  // namespace pitvault::test
