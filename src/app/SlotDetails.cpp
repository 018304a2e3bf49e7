#include "SlotDetails.h"

#include "files/Md5.h"

namespace pitvault::app {

void showSlotDetails(StatusLine& statusLine, const SettingsTables& settings, Garage garage,
                     const core::GarageSlot& slot) {
    if (statusLine.showsPresetDetails()) {
        statusLine.cancelPresetDetailTimers();
        statusLine.openFileLabel();
    }
    // In My Cars an empty slot brings the file line back at once; an empty Career slot leaves an
    // operation's message to its own timer.
    if (garage == Garage::MyCars && slot.record.isEmpty()) {
        statusLine.cancelPresetDetailTimers();
        statusLine.openFileLabel();
    }
    if (const presets::PresetRecord* record = settings.presetHistory().find(files::md5Hex(slot.record.presetData()))) {
        statusLine.showPresetDetails(*record);
    }
}

}  // namespace pitvault::app
