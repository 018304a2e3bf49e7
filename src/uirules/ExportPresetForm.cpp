/*
 * Keeps a preset name that can be edited beside an XNAME fixed at construction, and checks both
 * before a file is written. The OK state changes only in exportPresetOkToggle, so setPresetName
 * alone leaves it stale.
 */
#include "ExportPresetForm.h"

#include "FormText.h"
#include "InputRules.h"
#include "presets/PresetFile.h"
#include "presets/PresetHistory.h"
#include "text/ShownText.h"

namespace pitvault::uirules {

std::string defaultPresetName(std::string_view chosenPath) {
    return leadingCharacters(presets::presetNameFromPath(chosenPath), kNameFieldLength);
}

ExportPresetForm::ExportPresetForm(std::string defaultName, std::string xname)
    : m_presetName(std::move(defaultName)), m_xname(std::move(xname)) {}

void ExportPresetForm::exportPresetOkToggle() {
    m_okEnabled = !m_presetName.empty();
}

Result<void> ExportPresetForm::checkOk() const {
    // Tested again here because the OK state may be older than the name.
    if (m_presetName.empty()) {
        return fail("Enter a preset name.");
    }
    if (!presets::isAsciiText(m_presetName)) {
        return fail("The preset name may hold ASCII characters only, as the game's preset files do.");
    }
    // Checked last, as no setter changes this text: a new preset name can't clear this refusal.
    if (!presets::isAsciiText(m_xname)) {
        return fail("The car's XNAME " + text::shownText(m_xname) +
                    " holds characters outside ASCII, which a preset file can't hold.");
    }
    return {};
}

}  // namespace pitvault::uirules
