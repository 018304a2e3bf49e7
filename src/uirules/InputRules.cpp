/*
 * Both field rules pass an edit of no characters first, then test its length and its first
 * character.
 */
#include "InputRules.h"

namespace pitvault::uirules {

namespace {

bool fitsField(const FieldEdit& edit, std::size_t limit) {
    // Deletions are measured too: removing 33 characters at once from a name field is refused,
    // however short the rest.
    return edit.lengthAfter <= limit && edit.editLength <= limit;
}

bool isHexStart(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F') || c == U'x';
}

}  // namespace

bool inputCallback(const FieldEdit& edit) {
    if (edit.editLength == 0) {
        return true;
    }
    return fitsField(edit, kNameFieldLength) && (edit.firstIsLetterOrNumber || edit.firstChar == U'_');
}

bool inputCallbackHex(const FieldEdit& edit) {
    if (edit.editLength == 0) {
        return true;
    }
    return fitsField(edit, kHashFieldLength) && isHexStart(edit.firstChar);
}

}  // namespace pitvault::uirules
