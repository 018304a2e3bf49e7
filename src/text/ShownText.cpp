#include "ShownText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace pitvault::text {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// The control (Cc), format (Cf), line separator (Zl) and paragraph separator (Zp) characters of Unicode 15, in
// order: none of them is seen as a letter, and each may break, reorder or hide the text around it.
constexpr std::array<CodePointRange, 23> kHiddenCharacters{{
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char32_t kLastBasicPlane = 0xFFFF;
constexpr int kBasicPlaneDigits = 4;
constexpr int kOtherPlaneDigits = 8;

bool isHidden(char32_t character) {
    const auto range = std::ranges::upper_bound(kHiddenCharacters, character, {}, &CodePointRange::first);
    return range != kHiddenCharacters.begin() && character <= std::prev(range)->last;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the well-formed UTF-8 character at `at`, or 0 when the byte there starts none: no overlong form,
// no surrogate and nothing above U+10FFFF.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

// The code point of a well-formed character of `length` bytes.
char32_t codePoint(std::string_view text, std::size_t at, std::size_t length) {
    constexpr std::array<unsigned char, 5> kLeadBits{0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return value;
}

void appendHex(std::string& shown, std::uint32_t value, int digits) {
    for (int digit = digits - 1; digit >= 0; --digit) {
        shown += kHexDigits[(value >> (4 * digit)) & 0x0F];
    }
}

// What stands for the character of `length` bytes at `at` (0: a byte that starts none), or nothing when it
// is shown as it is.
std::string escapeOf(std::string_view text, std::size_t at, std::size_t length, LineBreaks lineBreaks) {
    std::string escape;
    if (length == 0) {
        escape = "\\x";
        appendHex(escape, static_cast<unsigned char>(text[at]), 2);
        return escape;
    }
    const char32_t character = codePoint(text, at, length);
    if (!isHidden(character) || (character == U'\n' && lineBreaks == LineBreaks::Kept)) {
        return escape;
    }
    const bool basicPlane = character <= kLastBasicPlane;
    escape = basicPlane ? "\\u" : "\\U";
    appendHex(escape, character, basicPlane ? kBasicPlaneDigits : kOtherPlaneDigits);
    return escape;
}

}  // namespace

std::string shownText(std::string_view text, LineBreaks lineBreaks) {
    std::string shown;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (const std::string escape = escapeOf(text, at, length, lineBreaks); !escape.empty()) {
            shown += escape;
            escaped = true;
        } else if (text[at] == '\\') {
            shown += "\\\\";
        } else {
            shown.append(text, at, length);
        }
        at += std::max<std::size_t>(length, 1);
    }
    // Without an escape in it, a backslash can pass for nothing else: Windows paths keep theirs single.
    return escaped ? shown : std::string(text);
}

}  // namespace pitvault::text
