#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "InputRules.h"

namespace pitvault::uirules {

// What one change of a field removed and inserted; replacing a selection does both, the removal first.
struct FieldChange {
    std::u32string removed;
    std::u32string inserted;
    // Where both happen, in characters from the start of the field.
    std::size_t start = 0;
    // The field's length between the removal and the insertion, and after both.
    std::size_t lengthAfterRemoval = 0;
    std::size_t lengthAfter = 0;
};

// The change that turned `before` into `after`. The toolkit leaves the cursor where an insertion ends and where a
// removal began, so the text behind `cursorAfter` is taken as untouched: that places an edit which could stand in
// several places (pasting "-a" into "a-" after its first character) where the user made it.
FieldChange fieldChange(std::u32string_view before, std::u32string_view after, std::size_t cursorAfter);

using IsLetterOrNumber = bool (*)(char32_t c);

// Whether the rule admits the removal and the insertion of a change; either refused refuses the whole change.
bool changeAllowed(const FieldChange& change, FieldRule rule, IsLetterOrNumber isLetterOrNumber);

}  // namespace pitvault::uirules
