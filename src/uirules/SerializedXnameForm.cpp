/*
 * Switches OK by whether the field holds text, and checks the text itself at OK.
 */
#include "SerializedXnameForm.h"

#include "FormText.h"
#include "presets/PresetFile.h"

namespace pitvault::uirules {

void SerializedXnameForm::chgSerPreXnameOkToggle() {
    m_okEnabled = !m_newXname.empty();
}

Result<void> SerializedXnameForm::checkOk() const {
    // Tested again because setNewXname leaves m_okEnabled as the last toggle set it.
    if (m_newXname.empty()) {
        return fail("Enter the new XNAME.");
    }
    if (!presets::isAsciiText(m_newXname)) {
        return fail("The new XNAME may hold ASCII characters only, as the game's files do.");
    }
    return {};
}

}  // namespace pitvault::uirules
