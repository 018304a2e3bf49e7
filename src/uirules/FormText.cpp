/*
 * Cuts UTF-8 text by whole characters, each one a byte plus the continuation bytes (10xxxxxx)
 * behind it.
 */
#include "FormText.h"

#include <algorithm>

namespace pitvault::uirules {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string leadingCharacters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < utf8.size() && taken < count; ++taken) {
        // Taken without a look at its value, so even a stray continuation byte moves the loop on.
        ++end;
        while (end < utf8.size() && isContinuationByte(utf8[end])) {
            ++end;
        }
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace pitvault::uirules
