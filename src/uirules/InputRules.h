#pragma once

#include <cstddef>

namespace pitvault::uirules {

// Longest text that an XNAME or preset name field holds; the game's files give a name 32 bytes.
inline constexpr std::size_t kNameFieldLength = 32;
// "0x" and 8 digits fit exactly.
inline constexpr std::size_t kHashFieldLength = 10;

// One insertion or deletion in a text field, measured by the toolkit: lengths in characters, and the first
// character of the inserted or deleted text classified by the toolkit's Unicode tables.
struct FieldEdit {
    std::size_t editLength = 0;
    std::size_t lengthAfter = 0;
    char32_t firstChar = 0;
    bool firstIsLetterOrNumber = false;
};

// Only the first character of an edit is judged, so a paste is admitted or refused as a whole by its first
// character, and a deletion by the first character it removes. An edit of no characters changes nothing and is
// admitted without judging.
using FieldRule = bool (*)(const FieldEdit& edit);

// The name rule of XNAME and preset name fields: at most 32 characters, each edit starting with a letter or number
// of any script, or '_'.
bool inputCallback(const FieldEdit& edit);

// The hash rule: at most 10 characters, each edit starting with a hexadecimal digit or the 'x' of "0x".
bool inputCallbackHex(const FieldEdit& edit);

}  // namespace pitvault::uirules
