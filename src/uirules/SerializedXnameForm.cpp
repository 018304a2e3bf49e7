#include "SerializedXnameForm.h"

#include "FormText.h"
#include "presets/PresetFile.h"

namespace pitvault::ui {

void SerializedXnameForm::chgSerPreXnameOkToggle() {
    m_okEnabled = !m_newXname.empty();
}

std::optional<std::string> SerializedXnameForm::okRefusal() const {
    if (m_newXname.empty()) {
        return "Enter the new XNAME.";
    }
    if (!presets::isAsciiText(m_newXname)) {
        return "The new XNAME may hold ASCII characters only, as the game's files do.";
    }
    return std::nullopt;
}

}  // namespace pitvault::ui
