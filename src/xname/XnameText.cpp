/*
 * Upper-cases names and recognises hash texts by plain character ranges, independent of the
 * locale.
 */
#include "XnameText.h"

#include <algorithm>

namespace pitvault::xname {

namespace {

constexpr std::size_t kHashTextDigits = 8;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string upperCasedName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        // The bytes of a multi-byte UTF-8 character have their high bit set and fall outside this
        // range, so é stays as it is.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool isHashText(std::string_view text) {
    if (!text.starts_with("0x") && !text.starts_with("0X")) {
        return false;
    }
    text.remove_prefix(2);
    return text.size() == kHashTextDigits && std::ranges::all_of(text, isHexDigit);
}

}  // namespace pitvault::xname
