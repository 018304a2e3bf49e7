#pragma once

#include <string_view>

#include "core/ProfileLayout.h"
#include "files/FileSystem.h"
#include "xname/XnameHash.h"

namespace pitvault::test {

// A profile whose every byte has a known value, so tests can tell which bytes a command changed.
class ProfileBuilder {
public:
    ProfileBuilder();

    // Slot indexes count from 0; `id` is the 4-character slot ID, "" for four zero bytes.
    ProfileBuilder& myCarsSlot(std::size_t index, std::string_view id, xname::HashBytes hash);
    ProfileBuilder& careerSlot(std::size_t index, std::string_view id, xname::HashBytes hash);
    files::Bytes build() const { return m_bytes; }

    static std::uint8_t fillByte(std::size_t offset) { return static_cast<std::uint8_t>((offset * 7 + 3) & 0xFF); }

private:
    void setSlot(std::size_t recordOffset, std::string_view id, xname::HashBytes hash);

    files::Bytes m_bytes;
};

}  // namespace pitvault::test
