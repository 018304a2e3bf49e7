#include "ListRows.h"

#include "files/Md5.h"
#include "text/ShownText.h"

namespace pitvault::uirules {

std::vector<std::string> garageRows(const std::vector<core::GarageSlot>& slots, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history) {
    std::vector<std::string> rows;
    rows.reserve(slots.size());
    for (const core::GarageSlot& slot : slots) {
        // Names from the user's XNAME file and the preset history, which may hold anything.
        const std::string name = text::shownText(catalogue.checkSlotXname(slot.record.hashBytes()));
        const presets::PresetRecord* record = history.find(files::md5Hex(slot.record.presetData()));
        rows.push_back(record ? name + " (" + text::shownText(record->presetName) + ")" : name);
    }
    return rows;
}

}  // namespace pitvault::uirules
