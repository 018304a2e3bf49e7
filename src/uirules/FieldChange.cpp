/*
 * Works out what one change of a text field took out and put in, then puts each part to the
 * field's rule. fieldChange strips the shared end first and looks for a shared start only in what
 * remains, so the two never overlap. changeAllowed then judges the removal before the insertion.
 */
#include "FieldChange.h"

#include <algorithm>

namespace pitvault::uirules {

namespace {

std::size_t commonPrefix(std::u32string_view a, std::u32string_view b) {
    return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

std::size_t commonSuffix(std::u32string_view a, std::u32string_view b) {
    std::size_t length = 0;
    while (length < a.size() && length < b.size() && a[a.size() - 1 - length] == b[b.size() - 1 - length]) {
        ++length;
    }
    return length;
}

bool partAllowed(std::u32string_view part, std::size_t lengthAfter, FieldRule rule, IsLetterOrNumber isLetterOrNumber) {
    // A part without characters has no front() to read, so a plain insertion or deletion is judged
    // by its other part alone.
    if (part.empty()) {
        return true;
    }
    return rule(FieldEdit{part.size(), lengthAfter, part.front(), isLetterOrNumber(part.front())});
}

}  // namespace

FieldChange fieldChange(std::u32string_view before, std::u32string_view after, std::size_t cursorAfter) {
    // A cursor past the end would make the unsigned subtraction below wrap round.
    const std::size_t cursor = std::min(cursorAfter, after.size());
    // The cap settles ambiguous edits: "a-" turned into "a-a-" with the cursor at 3 shares two end
    // characters, but only one lies behind the cursor. So "-a" counts as inserted at 1, not "a-"
    // at 0, and the rule judges '-'.
    const std::size_t suffix = std::min(commonSuffix(before, after), after.size() - cursor);
    const std::u32string_view beforeHead = before.substr(0, before.size() - suffix);
    const std::u32string_view afterHead = after.substr(0, after.size() - suffix);
    const std::size_t prefix = commonPrefix(beforeHead, afterHead);
    FieldChange change;
    change.removed = beforeHead.substr(prefix);
    change.inserted = afterHead.substr(prefix);
    change.start = prefix;
    change.lengthAfterRemoval = before.size() - change.removed.size();
    change.lengthAfter = after.size();
    return change;
}

bool changeAllowed(const FieldChange& change, FieldRule rule, IsLetterOrNumber isLetterOrNumber) {
    return partAllowed(change.removed, change.lengthAfterRemoval, rule, isLetterOrNumber) &&
           partAllowed(change.inserted, change.lengthAfter, rule, isLetterOrNumber);
}

}  // namespace pitvault::uirules
