#include "SlotCommands.h"

#include <array>
#include <cstdio>
#include <random>

#include "CommandFiles.h"
#include "core/SlotFiles.h"
#include "core/SlotRules.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::app {

namespace {

const FileType kSlotFileType{"Pitvault custom car slot", "*.u2cc"};

// Most file systems take names of at most 255 bytes.
constexpr std::size_t kNameLimit = 255;
// A name taken again and again means something other than chance holds the names.
constexpr int kAsideNameAttempts = 16;

// Eight hexadecimal digits that no other file beside it is likely to carry.
std::string asideToken() {
    static std::mt19937 generator{std::random_device{}()};
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(generator()));
    return text.data();
}

// Moves the file at `path` under a new name beside it, one that nothing held: the side-file name the writer
// gives its own files, so that one left behind is recognisable. The new path, or why the file stayed.
Result<std::string> moveAside(files::FileSystem& fs, const std::string& path) {
    const std::string_view name = files::lastPathComponent(path);
    const std::string folder = path.substr(0, path.size() - name.size());
    std::string reason = "no name could be tried";
    for (int attempt = 0; attempt < kAsideNameAttempts; ++attempt) {
        std::string aside = folder + files::sideFileName(name, asideToken(), kNameLimit);
        const files::IoStatus moved = fs.renameNoReplace(path, aside);
        if (moved) {
            return aside;
        }
        reason = moved.error().reason;
        if (!moved.error().nameTaken) {
            break;
        }
    }
    return fail(reason);
}

// An imported file of the wrong size is named for what it should be, with the size it must have and has.
WrongSizeText importSizeRefusal(const std::string& path, std::size_t size, const std::string& what) {
    return [=](std::optional<std::size_t> found) {
        return path + " is not " + what + ": it must hold exactly " + std::to_string(size) + " bytes, and it holds " +
               (found ? std::to_string(*found) + " bytes" : std::string("more than that")) + ". Nothing was imported.";
    };
}

std::string oldInventoryElsewhere(const std::string& inventoryPath, const std::string& aside,
                                  const std::string& reason) {
    return "The old " + inventoryPath + " could not be put back under its name (" + reason + "): it is now " + aside +
           ".";
}

}  // namespace

void SlotCommands::exportSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return;
    }
    const std::string path = m_prompts.chooseFileToSave({.title = "Export car slot",
                                                         .fileTypes = {kSlotFileType},
                                                         .startFolder = m_settings.rememberedFolder(DirKey::ExportSlot),
                                                         .defaultExtension = "u2cc",
                                                         .suggestedName = target->slot.displayName + ".u2cc"});
    if (path.empty()) {
        return;
    }
    const core::GarageSlot& slot = target->slot;
    const Result<std::string> written = writeSlotFiles(*target, path);
    if (!written) {
        reportError(m_prompts, written.error());
        return;
    }
    m_settings.slotPresetNameHash(slot.record.presetData(), {}, path);
    m_settings.saveUserDirPaths(DirKey::ExportSlot, path);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path, *written);
}

Result<std::string> SlotCommands::writeSlotFiles(const SlotTarget& target, const std::string& path) {
    const core::GarageSlot& slot = target.slot;
    const files::Bytes recordBytes(slot.record.bytes().begin(), slot.record.bytes().end());
    return target.garage == Garage::Career ? writeCareerPair(path, recordBytes, *slot.partInventory)
                                           : writeMyCarsSlotFile(path, recordBytes);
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
// first, so a slot file on disk never sits beside an inventory that wasn't written with it. An old
// inventory steps aside rather than being written over, so that it can come back should the slot
// file fail to follow: the pair on disk is the old one or the new one.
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
    // The file the inventory replaces: a link's target, whose folder takes the old one aside.
    const std::string inventoryTarget = inventoryFile->target();
    std::optional<std::string> oldInventory;
    if (const Result<files::FileStatus> status = m_fs.status(inventoryTarget);
        status && status->kind == files::FileKind::Regular) {
        Result<std::string> aside = moveAside(m_fs, inventoryTarget);
        if (!aside) {
            return fail("Could not write " + inventoryPath + ": the file there could not be moved aside (" +
                        aside.error() + ").\nThe file was not changed.\nNothing was exported.");
        }
        oldInventory = std::move(aside).value();
    }
    if (const files::WriteOutcome moved = inventoryFile->commit(); !moved) {
        if (!oldInventory) {
            return fail(files::writeFailureText(inventoryPath, moved.error()) + "\nNothing was exported.");
        }
        // Its name is free again: the new inventory never took it.
        if (const files::IoStatus back = m_fs.renameNoReplace(*oldInventory, inventoryTarget); !back) {
            return fail("Could not write " + inventoryPath + ": " + moved.error().reason + ".\n" +
                        oldInventoryElsewhere(inventoryPath, *oldInventory, back.error().reason) +
                        "\nNothing was exported.");
        }
        return fail(files::writeFailureText(inventoryPath, moved.error()) + "\nNothing was exported.");
    }
    const files::WriteOutcome moved = slotFile->commit();
    if (moved) {
        if (oldInventory) {
            if (const files::IoStatus removed = m_fs.remove(*oldInventory); !removed) {
                m_prompts.showInformation("Attention", "The slot file " + path + " and its part inventory file " +
                                                           inventoryPath + " were written, but the old " +
                                                           inventoryPath + ", moved aside as " + *oldInventory +
                                                           ", could not be removed (" + removed.error().reason +
                                                           "): delete it.");
            }
        }
        return std::string();
    }
    std::string text = files::writeFailureText(path, moved.error());
    std::string notBack;
    if (oldInventory) {
        // In one step, over the new inventory: the name never lacks a file.
        const files::IoStatus back = m_fs.rename(*oldInventory, inventoryTarget);
        if (back) {
            return fail(text + "\nThe part inventory file " + inventoryPath + " holds its old content again.");
        }
        notBack = "\n" + oldInventoryElsewhere(inventoryPath, *oldInventory, back.error().reason);
    }
    if (const files::IoStatus removed = m_fs.remove(inventoryTarget); removed) {
        text += "\nThe part inventory file " + inventoryPath +
                " had already been written for this car, and was removed again.";
    } else {
        text += "\nThe part inventory file " + inventoryPath +
                " now holds this car's parts and could not be removed (" + removed.error().reason +
                "): delete it before importing " + path + " into Career.";
    }
    return fail(text + notBack);
}

void SlotCommands::importSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    if (!target) {
        return;
    }
    const std::string path =
        m_prompts.chooseFileToOpen({.title = "Import slot to My Cars",
                                    .fileTypes = {kSlotFileType},
                                    .startFolder = m_settings.rememberedFolder(DirKey::ImportSlot)});
    if (!path.empty()) {
        importSlotFileAt(*target, path);
    }
}

void SlotCommands::importSlotFileAt(const SlotTarget& target, const std::string& path) {
    const Result<files::Bytes> recordBytes =
        readFileOfSize(m_fs, path, core::kSlotFileSize, importSizeRefusal(path, core::kSlotFileSize, "a slot file"));
    if (!recordBytes) {
        reportError(m_prompts, recordBytes.error());
        return;
    }
    // Every check comes before the first change: an inventory that can't be used refuses the whole import.
    const bool career = target.garage == Garage::Career;
    const std::string inventoryPath = core::partInventoryPath(path);
    const bool inventoryFound = career && m_fs.exists(inventoryPath);
    std::optional<files::Bytes> inventory;
    if (inventoryFound) {
        Result<files::Bytes> read =
            readFileOfSize(m_fs, inventoryPath, core::kPartInventoryFileSize,
                           importSizeRefusal(inventoryPath, core::kPartInventoryFileSize, "a part inventory file"));
        if (!read) {
            reportError(m_prompts, read.error());
            return;
        }
        inventory = std::move(read).value();
    }

    takeImportedSlot(target, *recordBytes, inventory);
    m_settings.slotPresetNameHash(target.slot.record.presetData(), {}, path);
    if (career && !inventory) {
        m_prompts.showInformation("Attention",
                                  "No part inventory file (*.u2ci) found for this slot. \nImported slot will inherit "
                                  "the inventory from the save file slot.");
    }
    m_settings.saveUserDirPaths(DirKey::ImportSlot, path);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported ", path, " to slot " + std::to_string(target.number()));
}

void SlotCommands::importSlotTransfer(const SlotTarget& target, const core::SlotTransfer& transfer) {
    const bool career = target.garage == Garage::Career;
    takeImportedSlot(target, transfer.record, career ? transfer.partInventory : std::nullopt);
    if (career && !transfer.partInventory) {
        m_prompts.showInformation("Attention",
                                  "The dropped slot comes from My Cars and has no part inventory. "
                                  "\nImported slot will inherit the inventory from the save file slot.");
    }
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported " + slotWords(transfer.garage, transfer.index) + " of ",
                                  transfer.sourceProfile, " to slot " + std::to_string(target.number()));
}

void SlotCommands::takeImportedSlot(const SlotTarget& target, std::span<const std::uint8_t> record,
                                    const std::optional<files::Bytes>& inventory) {
    m_profile.recordEdit("import into " + slotWords(target.garage, target.index), target.garage, target.index,
                         target.index);
    core::GarageSlot& slot = target.slot;
    slot.record = core::importedRecord(core::SlotRecord(std::span<const std::uint8_t, core::kSlotFileSize>(record)),
                                       target.garage, target.index);
    slot.displayName = m_settings.catalogue().checkSlotXname(slot.record.hashBytes());
    if (inventory) {
        std::ranges::copy(*inventory, slot.partInventory->begin());
    }
}

void SlotCommands::clearSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ClearSlot)) {
        return;
    }
    m_profile.recordEdit("clear " + slotWords(target->garage, target->index), target->garage, target->index,
                         target->index);
    // A Career slot keeps its part inventory.
    target->slot.record = core::clearedRecord(target->garage);
    target->slot.displayName = std::string(xname::kEmptySlotName);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " cleared", {});
}

void SlotCommands::moveSlotUp() {
    moveSlot(-1);
}

void SlotCommands::moveSlotDown() {
    moveSlot(1);
}

void SlotCommands::moveSlot(int step) {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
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
    moveSelectedSlot(*target, to, step < 0 ? " up" : " down", step < 0 ? "up to " : "down to ");
}

void SlotCommands::moveSlotTo(std::size_t to) {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target || to == target->index || to >= m_profile.slotsOf(target->garage).size()) {
        return;
    }
    moveSelectedSlot(*target, to, " to " + std::to_string(to + 1), "to ");
}

// A move over any distance takes the same rule as the button of its direction: it is those steps at once.
void SlotCommands::moveSelectedSlot(const SlotTarget& target, std::size_t to, const std::string& how,
                                    const std::string& done) {
    if (m_selection.refusedByRules(target, to < target.index ? SlotButton::MoveSlotUp : SlotButton::MoveSlotDown)) {
        return;
    }
    m_profile.recordEdit("move " + slotWords(target.garage, target.index) + how, target.garage, target.index, to);
    if (!core::moveSlot(m_profile.slotsOf(target.garage), target.garage, target.index, to)) {
        return;
    }
    // The moved slot stays selected; its preset details are not shown again.
    m_selection.followMovedSlot(target.garage, to);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target.number()) + " moved " + done + std::to_string(to + 1),
                                  {});
}

std::optional<std::string> SlotCommands::exportSlotToFolder(const std::string& folder) {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return std::nullopt;
    }
    const std::string path = files::joinPath(folder, files::safeFileName(target->slot.displayName) + ".u2cc");
    const Result<std::string> written = writeSlotFiles(*target, path);
    if (!written) {
        reportError(m_prompts, written.error());
        return std::nullopt;
    }
    return path;
}

void SlotCommands::slotDraggedOut(const core::SlotTransfer& slot, const std::string& path) {
    const core::SlotRecord record(std::span<const std::uint8_t, core::kSlotFileSize>(slot.record));
    m_settings.slotPresetNameHash(record.presetData(), {}, path);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage(
        "Slot " + std::to_string(slot.index + 1) + " dragged out as " + std::string(files::lastPathComponent(path)),
        {});
}

std::optional<core::SlotTransfer> SlotCommands::selectedSlotTransfer() {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return std::nullopt;
    }
    const core::GarageSlot& slot = target->slot;
    return core::SlotTransfer{
        .garage = target->garage,
        .index = target->index,
        .sourceProfile = m_profile.path(),
        .record = {slot.record.bytes().begin(), slot.record.bytes().end()},
        .partInventory = slot.partInventory
                             ? std::optional(files::Bytes(slot.partInventory->begin(), slot.partInventory->end()))
                             : std::nullopt};
}

}  // namespace pitvault::app
