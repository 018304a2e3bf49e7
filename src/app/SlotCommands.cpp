#include "SlotCommands.h"

#include "core/SlotFiles.h"
#include "core/SlotRules.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::app {

namespace {

const FileType kSlotFileType{"Pitvault custom car slot", "*.u2cc"};

}  // namespace

void SlotCommands::exportSlot() {
    CommandContext& c = m_context;
    const std::optional<SlotTarget> target = c.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = c.prompts.chooseFileToSave(
        {"Export car slot", {kSlotFileType}, c.rememberedFolder(ui::DirKey::ExportSlot), "u2cc"});
    if (path.empty()) {
        return;
    }
    const core::GarageSlot& slot = target->slot;
    const files::Bytes recordBytes(slot.record.bytes().begin(), slot.record.bytes().end());
    if (const auto failure = c.writeWholeFile(path, recordBytes)) {
        c.reportError(*failure);
        return;
    }
    if (target->garage == Garage::Career) {
        const std::string inventoryPath = core::partInventoryPath(path);
        const files::Bytes inventory(slot.partInventory->begin(), slot.partInventory->end());
        if (const auto failure = c.writeWholeFile(inventoryPath, inventory)) {
            c.reportError(*failure + "\nThe slot file " + path +
                          " was written whole, but without its part inventory the export is not complete.");
            return;
        }
    }
    c.registerBuild(slot.record.presetData(), {}, path);
    c.rememberFolder(ui::DirKey::ExportSlot, path);
    c.refillLists();
    c.loadSlots();
    c.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path);
}

void SlotCommands::importSlot() {
    CommandContext& c = m_context;
    const std::optional<SlotTarget> target = c.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = c.prompts.chooseFileToOpen(
        {"Import slot to My Cars", {kSlotFileType}, c.rememberedFolder(ui::DirKey::ImportSlot), {}});
    if (path.empty()) {
        return;
    }
    const std::optional<files::Bytes> recordBytes = c.readExactFile(path, core::kSlotFileSize, "a slot file");
    if (!recordBytes) {
        return;
    }
    // Every check comes before the first change: an inventory that can't be used refuses the whole import.
    const bool career = target->garage == Garage::Career;
    const std::string inventoryPath = core::partInventoryPath(path);
    const bool inventoryFound = career && c.fs.exists(inventoryPath);
    std::optional<files::Bytes> inventory;
    if (inventoryFound) {
        inventory = c.readExactFile(inventoryPath, core::kPartInventoryFileSize, "a part inventory file");
        if (!inventory) {
            return;
        }
    }

    core::GarageSlot& slot = target->slot;
    slot.record =
        core::importedRecord(core::SlotRecord(std::span<const std::uint8_t, core::kSlotFileSize>(*recordBytes)),
                             target->garage, target->index);
    slot.displayName = c.state.catalogue.checkSlotXname(slot.record.hashBytes());
    c.registerBuild(slot.record.presetData(), {}, path);
    if (inventory) {
        std::ranges::copy(*inventory, slot.partInventory->begin());
    } else if (career) {
        c.prompts.showInformation("Attention",
                                  "No part inventory file (*.u2ci) found for this slot. \nImported slot will inherit "
                                  "the inventory from the save file slot.");
    }
    c.rememberFolder(ui::DirKey::ImportSlot, path);
    afterChange();
    c.showTimedMessage("Imported ", path, " to slot " + std::to_string(target->number()));
}

void SlotCommands::clearSlot() {
    const std::optional<SlotTarget> target = m_context.selectedSlot();
    if (!target) {
        return;
    }
    // A Career slot keeps its part inventory.
    target->slot.record = core::clearedRecord(target->garage);
    target->slot.displayName = std::string(xname::kEmptySlotName);
    afterChange();
}

void SlotCommands::moveSlotUp() {
    moveSlot(-1);
}

void SlotCommands::moveSlotDown() {
    moveSlot(1);
}

void SlotCommands::moveSlot(int step) {
    CommandContext& c = m_context;
    const std::optional<SlotTarget> target = c.selectedSlot();
    if (!target) {
        return;
    }
    const auto to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(target->index) + step);
    if (!core::moveSlot(c.state.slotsOf(target->garage), target->garage, target->index, to)) {
        return;
    }
    // The moved slot stays selected; its preset details are not shown again.
    c.state.selectedIndex(target->garage) = to;
    c.view().selectRow(target->garage, static_cast<int>(to));
    c.state.dontLoadPresetDetails = true;
    afterChange();
}

void SlotCommands::afterChange() {
    m_context.refillLists();
    m_context.loadSlots();
    m_context.state.dirtyFlag = true;
}

}  // namespace pitvault::app
