#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pitvault::xname {

// The four hash bytes of a slot record, least-significant byte of the hash value first.
using HashBytes = std::array<std::uint8_t, 4>;

std::uint32_t hashValue(std::string_view name);

// 8 upper-case hex digits of the hash bytes in stored order, without prefix.
std::string hashString(std::string_view name);

// "0x" followed by hashString(name).
std::string hashText(std::string_view name);

// "0x" followed by the stored bytes in their order, two upper-case hex digits each.
std::string hashTextOfBytes(const HashBytes& bytes);

// Reads typed hex (optional 0x/0X prefix, either case) and prints it as "0x" plus 8 upper-case digits.
// Empty when the text is not a hexadecimal number of at most 32 bits.
std::optional<std::string> normalisedHashText(std::string_view typed);

// The hash bytes a hash text stands for: its hex digits read as a 32-bit number, most significant byte first,
// so "0x5E3748BE" gives 5E 37 48 BE. Takes what normalisedHashText takes; empty for anything else.
std::optional<HashBytes> hashBytesOfText(std::string_view text);

}  // namespace pitvault::xname
