#include "ListRows.h"

#include "files/Md5.h"

namespace pitvault::uirules {

std::vector<std::string> garageRows(const std::vector<core::GarageSlot>& slots, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history) {
    std::vector<std::string> rows;
    rows.reserve(slots.size());
    for (const core::GarageSlot& slot : slots) {
        const std::string name = catalogue.checkSlotXname(slot.record.hashBytes());
        const presets::PresetRecord* record = history.find(files::md5Hex(slot.record.presetData()));
        rows.push_back(record ? name + " (" + record->presetName + ")" : name);
    }
    return rows;
}

}  // namespace pitvault::uirules
