/*
 * Hashes names into 32 bits and converts between the stored hash bytes and their hex text. A name
 * goes through hashValue and is printed least-significant byte first. Typed text goes through
 * hashBytesOfText, whose first hex pair is the first stored byte, and hashTextOfBytes prints it
 * again in one uniform form.
 */
#include "XnameHash.h"

#include <charconv>

namespace pitvault::xname {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHexByte(std::string& out, std::uint8_t byte) {
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
}

// Next Unicode code point of UTF-8 text; a stray byte counts as its own value.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A lead byte whose sequence would run past the end is returned alone, so the read stays
    // inside the text and pos still moves on.
    if (extra == 0 || pos + extra > text.size()) {
        return lead;
    }
    std::uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        code = (code << 6) | (static_cast<std::uint8_t>(text[pos++]) & 0x3F);
    }
    return code;
}

}  // namespace

std::uint32_t hashValue(std::string_view name) {
    std::uint32_t value = 0xFFFFFFFFu;
    for (std::size_t pos = 0; pos < name.size();) {
        // Unsigned arithmetic wraps at 32 bits. RX7 gives 49, 1705, then 56320 = 0x0000DC00, which
        // hashString prints as 00DC0000.
        value = value * 33u + nextCodePoint(name, pos);
    }
    return value;
}

std::string hashString(std::string_view name) {
    const std::uint32_t value = hashValue(name);
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) {
        appendHexByte(out, static_cast<std::uint8_t>(value >> shift));
    }
    return out;
}

std::string hashText(std::string_view name) {
    return "0x" + hashString(name);
}

std::string hashTextOfBytes(const HashBytes& bytes) {
    std::string out = "0x";
    for (std::uint8_t byte : bytes) {
        appendHexByte(out, byte);
    }
    return out;
}

std::optional<std::string> normalisedHashText(std::string_view typed) {
    const std::optional<HashBytes> bytes = hashBytesOfText(typed);
    if (!bytes) {
        return std::nullopt;
    }
    return hashTextOfBytes(*bytes);
}

std::optional<HashBytes> hashBytesOfText(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Overflow comes back as an error, and an end short of the text means a character that is no
    // hex digit. Fewer digits are fine: "1" gives 00 00 00 01.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return HashBytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

}  // namespace pitvault::xname
