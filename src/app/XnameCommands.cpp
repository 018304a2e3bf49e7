#include "XnameCommands.h"

#include "xname/UserXnameFile.h"
#include "xname/XnameText.h"

namespace pitvault::app {

void XnameCommands::addXnameSolo() {
    AppState& state = m_context.state;
    const std::optional<Garage> shown = state.activeList;
    if (!state.profileOpen()) {
        state.activeList.reset();
    }
    addXnameDlg();
    state.activeList = shown;
}

std::optional<XnameEntry> XnameCommands::addXnameDlg(const std::optional<std::string>& presetXname) {
    CommandContext& c = m_context;
    const xname::XnameCatalogue& catalogue = c.state.catalogue;
    const std::optional<SlotTarget> slot = c.selectedSlot();
    const ui::AddXnameOpening opening =
        ui::addXnameOpening({c.state.activeList.has_value(), presetXname, slot ? slot->slot.displayName : ""},
                            [&catalogue](std::string_view name) { return catalogue.isKnownXname(name); });
    c.state.newXname.clear();
    return c.prompts.addXnameDialog(opening, [this](const XnameEntry& entry) { return storeEntry(entry); });
}

std::optional<std::string> XnameCommands::storeEntry(const XnameEntry& entry) {
    CommandContext& c = m_context;
    const std::optional<std::string> hashText = xname::normalisedHashText(entry.hashText);
    if (!hashText) {
        return "\"" + entry.hashText + "\" is not a hexadecimal hash of at most 32 bits.";
    }
    const std::string name = xname::upperCasedName(entry.xname);
    if (auto conflict = xname::builtInConflict(name, *hashText)) {
        return conflict;
    }
    // The file as written holds the XNAMEs other windows added meanwhile too.
    xname::UserXnamesLoad stored = xname::addUserXname(c.fs, name, *hashText);
    if (!stored.ok) {
        return stored.message;
    }
    c.state.catalogue.replaceUserXnames(std::move(stored.table));
    if (c.state.profileOpen()) {
        c.refillLists();
    }
    return std::nullopt;
}

}  // namespace pitvault::app
