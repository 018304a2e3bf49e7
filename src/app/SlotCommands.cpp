#include "SlotCommands.h"

#include "CommandFiles.h"
#include "core/SlotFiles.h"
#include "core/SlotRules.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::app {

namespace {

const FileType kSlotFileType{"Pitvault custom car slot", "*.u2cc"};

}  // namespace

void SlotCommands::exportSlot() {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = m_prompts.chooseFileToSave({"Export car slot",
                                                         {kSlotFileType},
                                                         m_settings.rememberedFolder(ui::DirKey::ExportSlot),
                                                         "u2cc",
                                                         target->slot.displayName + ".u2cc"});
    if (path.empty()) {
        return;
    }
    const core::GarageSlot& slot = target->slot;
    const files::Bytes recordBytes(slot.record.bytes().begin(), slot.record.bytes().end());
    const Result<std::string> written = target->garage == Garage::Career
                                            ? writeCareerPair(path, recordBytes, *slot.partInventory)
                                            : writeMyCarsSlotFile(path, recordBytes);
    if (!written) {
        reportError(m_prompts, written.error());
        return;
    }
    m_settings.registerBuildInHistoryFile(slot.record.presetData(), {}, path);
    m_settings.rememberFolderInHistoryFile(ui::DirKey::ExportSlot, path);
    m_selection.refillLists();
    m_selection.loadSlots();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path, *written);
}

// A Career import takes the inventory file beside a slot file for the car's own, so one left from
// the slot file this export replaces must go with it.
Result<std::string> SlotCommands::writeMyCarsSlotFile(const std::string& path, const files::Bytes& record) {
    if (const Result<void> written = writeWholeFile(m_fs, path, record); !written) {
        return fail(written.error());
    }
    const std::string inventoryPath = core::partInventoryPath(path);
    if (!m_fs.exists(inventoryPath)) {
        return std::string();
    }
    if (const files::IoStatus removed = m_fs.remove(inventoryPath); !removed) {
        return fail("The slot file " + path + " was written, but the part inventory file " + inventoryPath +
                    " beside it, which belongs to another car, could not be removed: " + removed.error().reason +
                    ".\nDelete it before importing " + path + " into Career, or that car's parts come with it.");
    }
    return " (old " + std::string(files::lastPathComponent(inventoryPath)) + " removed)";
}

// Both files are written whole beside their places before either takes it; the inventory moves in
// first, so a slot file on disk never sits beside an inventory that wasn't written with it.
Result<std::string> SlotCommands::writeCareerPair(const std::string& path, const files::Bytes& record,
                                                  std::span<const std::uint8_t> inventory) {
    const std::string inventoryPath = core::partInventoryPath(path);
    files::PreparedFile inventoryFile =
        files::prepareWholeFile(m_fs, inventoryPath, files::Bytes(inventory.begin(), inventory.end()));
    if (!inventoryFile) {
        return fail(files::writeFailureText(inventoryPath, inventoryFile.error()) + "\nNothing was exported.");
    }
    files::PreparedFile slotFile = files::prepareWholeFile(m_fs, path, record);
    if (!slotFile) {
        return fail(files::writeFailureText(path, slotFile.error()) + "\nNothing was exported.");
    }
    if (const files::WriteOutcome moved = inventoryFile->commit(); !moved) {
        return fail(files::writeFailureText(inventoryPath, moved.error()) + "\nNothing was exported.");
    }
    const files::WriteOutcome moved = slotFile->commit();
    if (moved) {
        return std::string();
    }
    std::string text = files::writeFailureText(path, moved.error());
    const std::string newInventory = inventoryFile->target();
    if (const files::IoStatus removed = m_fs.remove(newInventory); removed) {
        text += "\nThe part inventory file " + newInventory +
                " had already been written for this car, and was removed again.";
    } else {
        text += "\nThe part inventory file " + newInventory + " now holds this car's parts and could not be removed (" +
                removed.error().reason + "): delete it before importing " + path + " into Career.";
    }
    return fail(text);
}

void SlotCommands::importSlot() {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = m_prompts.chooseFileToOpen(
        {"Import slot to My Cars", {kSlotFileType}, m_settings.rememberedFolder(ui::DirKey::ImportSlot), {}});
    if (path.empty()) {
        return;
    }
    const Result<files::Bytes> recordBytes = readExactFile(m_fs, path, core::kSlotFileSize, "a slot file");
    if (!recordBytes) {
        reportError(m_prompts, recordBytes.error());
        return;
    }
    // Every check comes before the first change: an inventory that can't be used refuses the whole import.
    const bool career = target->garage == Garage::Career;
    const std::string inventoryPath = core::partInventoryPath(path);
    const bool inventoryFound = career && m_fs.exists(inventoryPath);
    std::optional<files::Bytes> inventory;
    if (inventoryFound) {
        Result<files::Bytes> read =
            readExactFile(m_fs, inventoryPath, core::kPartInventoryFileSize, "a part inventory file");
        if (!read) {
            reportError(m_prompts, read.error());
            return;
        }
        inventory = std::move(read).value();
    }

    m_profile.recordEdit("import into " + slotWords(target->garage, target->index), target->garage, target->index,
                         target->index);
    core::GarageSlot& slot = target->slot;
    slot.record =
        core::importedRecord(core::SlotRecord(std::span<const std::uint8_t, core::kSlotFileSize>(*recordBytes)),
                             target->garage, target->index);
    slot.displayName = m_settings.catalogue().checkSlotXname(slot.record.hashBytes());
    m_settings.registerBuildInHistoryFile(slot.record.presetData(), {}, path);
    if (inventory) {
        std::ranges::copy(*inventory, slot.partInventory->begin());
    } else if (career) {
        m_prompts.showInformation("Attention",
                                  "No part inventory file (*.u2ci) found for this slot. \nImported slot will inherit "
                                  "the inventory from the save file slot.");
    }
    m_settings.rememberFolderInHistoryFile(ui::DirKey::ImportSlot, path);
    afterChange();
    m_statusLine.showTimedMessage("Imported ", path, " to slot " + std::to_string(target->number()));
}

void SlotCommands::clearSlot() {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target) {
        return;
    }
    m_profile.recordEdit("clear " + slotWords(target->garage, target->index), target->garage, target->index,
                         target->index);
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
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target) {
        return;
    }
    // The keys reach past the garage's ends, where the buttons are off: the user is told why nothing moved.
    if (step < 0 && target->index == 0) {
        m_statusLine.showTimedMessage("Slot 1 is already the first", {});
        return;
    }
    if (step > 0 && target->index + 1 == m_profile.slotsOf(target->garage).size()) {
        m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " is already the last", {});
        return;
    }
    const auto to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(target->index) + step);
    m_profile.recordEdit("move " + slotWords(target->garage, target->index) + (step < 0 ? " up" : " down"),
                         target->garage, target->index, to);
    if (!core::moveSlot(m_profile.slotsOf(target->garage), target->garage, target->index, to)) {
        return;
    }
    // The moved slot stays selected; its preset details are not shown again.
    m_selection.followMovedSlot(target->garage, to);
    afterChange();
}

void SlotCommands::afterChange() {
    m_selection.refillLists();
    m_selection.loadSlots();
}

}  // namespace pitvault::app
