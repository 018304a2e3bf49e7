/*
 * Runs the add-XNAME dialog and stores what it yields. Both ways in meet in addXnameDlg, which
 * fills the dialog from the active garage's selected slot and hands it addXnameOk as the callback
 * for an entry. That callback checks the entry, stores it and refreshes the garages.
 */
#include "XnameCommands.h"

#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "text/ShownText.h"
#include "xname/XnameText.h"

namespace pitvault::app {

void XnameCommands::addXnameSolo() {
    const std::optional<Garage> shown = m_selection.activeList();
    if (!m_profile.isOpen()) {
        // addXnameDlg reads the active list, so it is unset for the dialog's run and put back
        // afterwards.
        m_selection.setActiveList(std::nullopt);
    }
    addXnameDlg(std::nullopt);
    m_selection.setActiveList(shown);
}

std::optional<XnameFields> XnameCommands::addXnameDlg(const std::optional<std::string>& presetXname) {
    const xname::XnameCatalogue& catalogue = m_settings.catalogue();
    const std::optional<SlotTarget> slot = m_selection.selectedSlot();
    const uirules::AddXnameOpening opening = uirules::addXnameOpening(
        {m_selection.activeList().has_value(), presetXname, slot ? m_settings.slotName(slot->slot) : ""},
        [&catalogue](std::string_view name) { return catalogue.isKnownXname(name); });
    // Emptied before the dialog opens, so that a Cancel leaves it empty too.
    m_newXname.clear();
    return m_prompts.addXnameDialog(opening, [this](const XnameFields& entry) { return addXnameOk(entry); });
}

Result<void> XnameCommands::addXnameOk(const XnameFields& entry) {
    const std::optional<std::string> hashText = xname::normalisedHashText(entry.hashText);
    if (!hashText) {
        return fail("\"" + text::shownText(entry.hashText) + "\" is not a hexadecimal hash of at most 32 bits.");
    }
    const std::string name = xname::upperCasedName(entry.xname);
    if (Result<void> allowed = xname::checkNotBuiltIn(name, *hashText); !allowed) {
        return allowed;
    }
    // Both checks come before this write, so a refused entry changes neither the user file nor the
    // lists.
    if (Result<void> stored = m_settings.addUserXnameToFile(name, *hashText); !stored) {
        return stored;
    }
    if (m_profile.isOpen()) {
        m_selection.showNewGarages();
    }
    return {};
}

}  // namespace pitvault::app
