/*
 * Holds the two field texts and the OK state behind a dialog, and judges them when asked. The
 * setters only store text; the hash and the OK state follow when generateHashString and
 * addXnameOkToggle are called, in that order, since the second reads what the first wrote. checkOk
 * reads the fields afresh and ignores the OK state.
 */
#include "AddXnameForm.h"

#include <algorithm>
#include <string_view>

#include "FormText.h"
#include "presets/PresetFile.h"
#include "text/ShownText.h"
#include "xname/XnameHash.h"
#include "xname/XnameText.h"

namespace pitvault::uirules {

namespace {

constexpr std::size_t kHashDigits = 8;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The hash field's text checked the way the user table will read it.
Result<void> checkHash(std::string_view hash) {
    if (hash.starts_with("0x") || hash.starts_with("0X")) {
        hash.remove_prefix(2);
    }
    // The emptiness test catches a bare "0x", which all_of alone would let through.
    if (hash.empty() || !std::ranges::all_of(hash, isHexDigit)) {
        return fail("The hash must be a hexadecimal number, such as 0x5E3748BE.");
    }
    // Leading zeros don't count: "0x0000000012" leaves two digits and passes, "0x1FFFFFFFF" leaves
    // nine and fails. For all zeros the search finds nothing, and min turns that into the full
    // length, so no digits are left.
    const std::size_t firstNonZero = std::min(hash.find_first_not_of('0'), hash.size());
    if (hash.size() - firstNonZero > kHashDigits) {
        return fail("The hash must fit in 32 bits, up to 0xFFFFFFFF.");
    }
    return {};
}

}  // namespace

AddXnameForm::AddXnameForm(const AddXnameOpening& opening)
    : m_xname(opening.xname), m_hashText(opening.hashText), m_slotHashText(opening.hashText) {
    if (opening.presetImport) {
        generateHashString();
        addXnameOkToggle();
    }
}

void AddXnameForm::generateHashString() {
    // The name is stored upper-cased, so the hash is the upper-cased name's.
    if (!m_xname.empty()) {
        m_hashText = xname::hashText(xname::upperCasedName(m_xname));
    }
}

void AddXnameForm::addXnameOkToggle() {
    m_okEnabled = !m_xname.empty() && !m_hashText.empty();
}

Result<void> AddXnameForm::checkOk() const {
    // The hash comes first, so with both fields empty the message is about the hash.
    if (Result<void> hash = checkHash(m_hashText); !hash) {
        return hash;
    }
    if (m_xname.empty()) {
        return fail("Enter the car's XNAME.");
    }
    if (!presets::isAsciiText(m_xname)) {
        return fail("The XNAME may hold ASCII characters only, as the game's files do.");
    }
    return {};
}

std::string AddXnameForm::slotHashNote() const {
    // Compares with the text from the opening, which later edits of the hash field don't touch.
    if (m_slotHashText.empty() || m_xname.empty()) {
        return {};
    }
    const std::string name = xname::upperCasedName(m_xname);
    const std::string hash = xname::hashText(name);
    // The slot's text comes from the same formatting, but a hand-typed one may differ in case.
    if (xname::upperCasedName(hash) == xname::upperCasedName(m_slotHashText)) {
        return {};
    }
    return "The hash of " + text::shownText(name) + " is " + hash + ", not the slot's " + m_slotHashText +
           ": the XNAME is probably mistyped.";
}

}  // namespace pitvault::uirules
