/*
 * Carries out the commands on the chosen slot: export, import, clear, move, and the dragging of
 * slots between windows and folders. A command fetches its target from the selection, makes its
 * checks and asks for a file where it needs one, and changes the profile only when nothing can
 * refuse it any more. The edit is recorded just before the slot is touched, then the selection
 * redraws, and the status message comes last, because the redraw may put the slot's details on the
 * same line. File work and checks are split from the commands so that dialogs, drops and drags can
 * share them.
 */
#include "SlotCommands.h"

#include <vector>

#include "CareerPairFiles.h"
#include "CommandFiles.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "core/SlotFiles.h"
#include "core/SlotRules.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

const FileType kSlotFileType{"Pitvault custom car slot", "*.u2cc"};

// An imported file of the wrong size is named for what it should be, with the size it must have and has.
WrongSizeText importSizeRefusal(const std::string& path, std::size_t size, const std::string& what) {
    // Captured by value, since the function is called after the arguments are gone. A size that
    // was not determined arrives as none and is worded as "more than that".
    return [=](std::optional<std::size_t> found) {
        return text::shownText(path) + " is not " + what + ": it must hold exactly " + std::to_string(size) +
               " bytes, and it holds " + (found ? std::to_string(*found) + " bytes" : std::string("more than that")) +
               ". Nothing was imported.";
    };
}

// An import into Career that would take from the game what it needs there. Only a slot that holds no car can: an
// import marks its Career slot in use.
std::string careerRefusalText(core::CareerGarageFault fault, const SlotTarget& target) {
    switch (fault) {
        case core::CareerGarageFault::FirstSlotEmpty:
            return "Career slot 1 can't take an empty slot: the game needs a car there. Nothing was imported.";
        case core::CareerGarageFault::NoCarInUse:
            return "Career slot " + std::to_string(target.number()) +
                   " can't take an empty slot: it holds the only Career car in use, and the game needs one. Nothing "
                   "was imported.";
    }
    return {};
}

}  // namespace

void SlotCommands::exportSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    // The target is tested first, since the rules need one; both refusals end the command before a
    // file dialog opens.
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return;
    }
    const std::string path = m_prompts.chooseFileToSave({.title = "Export car slot",
                                                         .fileTypes = {kSlotFileType},
                                                         .startFolder = m_settings.rememberedFolder(DirKey::ExportSlot),
                                                         .defaultExtension = "u2cc",
                                                         .suggestedName = m_settings.slotName(target->slot) + ".u2cc"});
    // An empty path means that no file was chosen, and the command ends without a message.
    if (path.empty()) {
        return;
    }
    const core::GarageSlot& slot = target->slot;
    const Result<std::string> written = writeSlotFiles(*target, path, files::ExistingFile::Replace);
    if (!written) {
        reportError(m_prompts, written.error());
        return;
    }
    // Registered only once the files are written, so a failed export leaves neither a history
    // entry nor a remembered folder. The preset name is passed empty.
    m_settings.slotPresetNameHash(slot.record.presetData(), {}, path);
    m_settings.saveUserDirPaths(DirKey::ExportSlot, path);
    // The slot itself is unchanged, but its build is now in the preset history, which the rows and
    // the details are made from.
    m_selection.showChangedSlot();
    // The last part is the note that writeSlotFiles returns: empty for a Career pair, and for My
    // Cars perhaps the name of a removed inventory file.
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path, *written);
}

// Shared by the export command and the drag to a folder. On success the text is a note for the end
// of the status message, often empty; on failure it is the error box's text.
Result<std::string> SlotCommands::writeSlotFiles(const SlotTarget& target, const std::string& path,
                                                 files::ExistingFile existing) {
    const core::GarageSlot& slot = target.slot;
    const files::Bytes recordBytes(slot.record.bytes().begin(), slot.record.bytes().end());
    // Either export replaces the pair's files, so a Career export of them that was cut short is put in order first:
    // its side files must not outlive the slot file they were written for.
    CareerPairFiles pair(m_fs, path);
    const Result<std::string> recovered = pair.recover();
    if (!recovered) {
        return fail(recovered.error() + "\nNothing was exported.");
    }
    // A Career slot must hold a part inventory here, as it is dereferenced without a test; a My
    // Cars slot is written from its record alone.
    Result<std::string> written =
        target.garage == Garage::Career
            ? writeCareerPair(pair, recordBytes, files::Bytes(slot.partInventory->begin(), slot.partInventory->end()),
                              existing)
            : writeMyCarsSlotFile(path, recordBytes, existing);
    // The recovery may have changed files on disk before the write failed, so the error tells
    // both, the recovery first.
    if (!written && !recovered->empty()) {
        return fail(*recovered + "\n" + written.error());
    }
    return written;
}

// A Career import takes the inventory file beside a slot file for the car's own, so one left from
// the slot file this export replaces must go with it. A new slot file replaces none, and what another program put
// beside it meanwhile is not Pitvault's to remove.
Result<std::string> SlotCommands::writeMyCarsSlotFile(const std::string& path, const files::Bytes& record,
                                                      files::ExistingFile existing) {
    if (existing == files::ExistingFile::Keep) {
        if (const files::WriteOutcome written = files::saveWholeFile(m_fs, path, record, existing); !written) {
            return fail(files::writeFailureText(path, written.error()));
        }
        return std::string();
    }
    // The slot file is written before the old inventory is removed: if the write fails, the
    // inventory beside it is left in place.
    if (const Result<void> written = writeWholeFile(m_fs, path, record); !written) {
        return fail(written.error());
    }
    const std::string inventoryPath = core::partInventoryPath(path);
    if (!m_fs.exists(inventoryPath)) {
        return std::string();
    }
    // The slot file is already on disk at this point. It still counts as a failure, because a
    // later Career import would take the stale inventory along, and the text says what to delete.
    if (const files::IoStatus removed = m_fs.remove(inventoryPath); !removed) {
        return fail("The slot file " + text::shownText(path) + " was written, but the part inventory file " +
                    text::shownText(inventoryPath) +
                    " beside it, which belongs to another car, could not be removed: " + removed.error().reason +
                    ".\nDelete it before importing " + text::shownText(path) +
                    " into Career, or that car's parts come with it.");
    }
    // An old inventory named "a.u2ci" gives " (old a.u2ci removed)"; the leading space lets the
    // caller append it straight after the path.
    return " (old " + text::shownText(files::lastPathComponent(inventoryPath, files::hostPlatform())) + " removed)";
}

Result<std::string> SlotCommands::writeCareerPair(CareerPairFiles& pair, const files::Bytes& record,
                                                  const files::Bytes& inventory, files::ExistingFile existing) {
    const Result<std::string> replaced =
        existing == files::ExistingFile::Keep ? pair.create(record, inventory) : pair.replace(record, inventory);
    if (!replaced) {
        return fail(replaced.error());
    }
    // A text on success is something the player should know, not an error. It gets its own box,
    // and the empty string returned below adds nothing to the status line.
    if (!replaced->empty()) {
        m_prompts.showInformation("Attention", *replaced);
    }
    return std::string();
}

void SlotCommands::importSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    // The button rules are not asked, as an import may go into any slot; what Career can't accept
    // is found in importSlotFileAt, once the file is read.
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

// Takes the target and path ready-made, so that it works without the file dialog. All the checks
// run first, and from recordEdit on nothing refuses.
void SlotCommands::importSlotFileAt(const SlotTarget& target, const std::string& path) {
    const ImportCheck<SlotFileImport> import = checkSlotFileImport(target, path);
    if (!import) {
        // A stop can come without a text, and then the import ends with no box.
        if (const std::optional<std::string>& refusal = import.error().refusal) {
            reportError(m_prompts, *refusal);
        }
        return;
    }
    // Recorded before the slot is overwritten and after the checks, so a refused import leaves no
    // edit step. The row is given twice because the slot stays where it is.
    m_profile.recordEdit("import into " + slotWords(target.garage, target.index), target.garage, target.index,
                         target.index);
    putSlotFileImport(target, *import);
    rememberSlotFileImport(*import, path);
    if (target.garage == Garage::Career && !import->inventory) {
        m_prompts.showInformation("Attention",
                                  "No part inventory file (*.u2ci) found for this slot. \nImported slot will inherit "
                                  "the inventory from the save file slot.");
    }
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported ", path, " to slot " + std::to_string(target.number()));
}

// Leaves the profile untouched and returns what would be put into the slot. For Career it may
// still change the disk and show a notice, through recoverPair.
ImportCheck<SlotFileImport> SlotCommands::checkSlotFileImport(const SlotTarget& target, const std::string& path) {
    const auto refused = [](std::string text) { return fail(ImportStop{std::move(text)}); };
    const bool career = target.garage == Garage::Career;
    if (career) {
        if (const Result<void> recovered = recoverPair(path); !recovered) {
            return refused(recovered.error());
        }
    }
    // The exact size matters beyond the message: importedSlotRecord views these bytes as a span of
    // fixed length.
    const Result<files::Bytes> recordBytes =
        readFileOfSize(m_fs, path, core::kSlotFileSize, importSizeRefusal(path, core::kSlotFileSize, "a slot file"));
    if (!recordBytes) {
        return refused(recordBytes.error());
    }
    // Every check comes before the first change: an inventory that can't be used refuses the whole import.
    const std::string inventoryPath = core::partInventoryPath(path);
    std::optional<files::Bytes> inventory;
    // A missing inventory is no error, and the import goes on without one; one that exists but has
    // the wrong size refuses the import. For My Cars the file beside is not looked at.
    if (career && m_fs.exists(inventoryPath)) {
        Result<files::Bytes> read =
            readFileOfSize(m_fs, inventoryPath, core::kPartInventoryFileSize,
                           importSizeRefusal(inventoryPath, core::kPartInventoryFileSize, "a part inventory file"));
        if (!read) {
            return refused(read.error());
        }
        inventory = std::move(read).value();
    }
    Result<core::SlotRecord> record = importedSlotRecord(target, *recordBytes);
    if (!record) {
        return refused(record.error());
    }
    return SlotFileImport{std::move(record).value(), std::move(inventory)};
}

// Makes the change itself, for files and for dropped slots, and checks nothing: the import must
// have passed its checks, and the edit must be recorded already.
void SlotCommands::putSlotFileImport(const SlotTarget& target, const SlotFileImport& import) {
    target.slot.record = import.record;
    // Without an inventory the slot keeps the parts it had, which is the inheriting that the
    // notices speak of. With one, the target must own an inventory at least as long, since the
    // copy tests neither.
    if (import.inventory) {
        std::ranges::copy(*import.inventory, target.slot.partInventory->begin());
    }
}

void SlotCommands::rememberSlotFileImport(const SlotFileImport& import, const std::string& path) {
    m_settings.slotPresetNameHash(import.record.presetData(), {}, path);
    m_settings.saveUserDirPaths(DirKey::ImportSlot, path);
}

// A Career import reads the slot file and its inventory as one pair, so an export of them that was cut short is
// completed or undone before either is read.
Result<void> SlotCommands::recoverPair(const std::string& path) {
    const Result<std::string> recovered = CareerPairFiles(m_fs, path).recover();
    if (!recovered) {
        return fail(recovered.error() + "\nNothing was imported.");
    }
    // A repaired pair is told, and the import then continues with the files as they now stand.
    if (!recovered->empty()) {
        m_prompts.showInformation("Attention", *recovered);
    }
    return {};
}

// The counterpart of importSlotFileAt for a slot dropped as data. No file is read, so there is no
// pair to recover, and neither the preset history nor a folder is updated.
void SlotCommands::importSlotTransfer(const SlotTarget& target, const core::SlotTransfer& transfer) {
    const bool career = target.garage == Garage::Career;
    Result<core::SlotRecord> record = importedSlotRecord(target, transfer.record);
    if (!record) {
        reportError(m_prompts, record.error());
        return;
    }
    m_profile.recordEdit("import into " + slotWords(target.garage, target.index), target.garage, target.index,
                         target.index);
    // A slot dragged from Career to My Cars may bring an inventory, which is left out here because
    // only a Career target takes one.
    putSlotFileImport(target, {std::move(record).value(), career ? transfer.partInventory : std::nullopt});
    if (career && !transfer.partInventory) {
        m_prompts.showInformation("Attention",
                                  "The dropped slot comes from My Cars and has no part inventory. "
                                  "\nImported slot will inherit the inventory from the save file slot.");
    }
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported " + slotWords(transfer.garage, transfer.index) + " of ",
                                  transfer.sourceProfile, " to slot " + std::to_string(target.number()));
}

Result<core::SlotRecord> SlotCommands::importedSlotRecord(const SlotTarget& target,
                                                          std::span<const std::uint8_t> record) const {
    // The fixed-length span requires exactly kSlotFileSize bytes and does not report another
    // length, so the caller must pass a whole record. The target's garage and row go in too, as
    // the record is fitted to its new place.
    core::SlotRecord imported = core::importedRecord(
        core::SlotRecord(std::span<const std::uint8_t, core::kSlotFileSize>(record)), target.garage, target.index);
    if (target.garage == Garage::Career) {
        const std::vector<core::GarageSlot>& before = m_profile.slotsOf(Garage::Career);
        // The import is tried on a copy of the garage, and the rules compare it with the garage as
        // it is. The profile stays unchanged if they find a fault, for instance when an empty
        // record would land in Career slot 1.
        std::vector<core::GarageSlot> after = before;
        after[target.index].record = imported;
        if (const std::optional<core::CareerGarageFault> fault = core::careerChangeFault(before, after)) {
            return fail(careerRefusalText(*fault, target));
        }
    }
    return imported;
}

void SlotCommands::clearSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    // Refused before the edit is recorded, so a slot that may not be cleared adds no step to the
    // history.
    if (!target || m_selection.refusedByRules(*target, SlotButton::ClearSlot)) {
        return;
    }
    m_profile.recordEdit("clear " + slotWords(target->garage, target->index), target->garage, target->index,
                         target->index);
    // A Career slot keeps its part inventory.
    target->slot.record = core::clearedRecord(target->garage);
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
    // Adding one to the row avoids subtracting from an unsigned size: in a garage of 5 slots, row
    // 4 gives 5 and is the last.
    if (step > 0 && target->index + 1 == m_profile.slotsOf(target->garage).size()) {
        m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " is already the last", {});
        return;
    }
    // Worked out signed, since the step may be -1: row 4 gives 3. The two tests above keep the
    // result within the garage, where row 0 going up would otherwise wrap to a huge number.
    const auto to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(target->index) + step);
    // The first wording goes into the recorded edit, the second into the status message: with `to`
    // at 3 that one ends in "moved up to 4".
    moveSelectedSlot(*target, to, step < 0 ? " up" : " down", step < 0 ? "up to " : "down to ");
}

// Takes a row counted from 0. The slot's own row or one past the end does nothing, and without an
// open profile there is no message either, as selectedSlot is asked and not commandTarget.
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
    // A target row below the present one counts as up: from row 5 to row 2 it is judged as
    // MoveSlotUp.
    if (m_selection.refusedByRules(target, to < target.index ? SlotButton::MoveSlotUp : SlotButton::MoveSlotDown)) {
        return;
    }
    // The old and the new row are both recorded, unlike for an import or a clear, where they are
    // the same.
    m_profile.recordEdit("move " + slotWords(target.garage, target.index) + how, target.garage, target.index, to);
    if (!core::moveSlot(m_profile.slotsOf(target.garage), target.garage, target.index, to)) {
        return;
    }
    // The moved slot stays selected; its preset details are not shown again.
    m_selection.showMovedSlot(target.garage, to);
    m_statusLine.showTimedMessage("Slot " + std::to_string(target.number()) + " moved " + done + std::to_string(to + 1),
                                  {});
}

// Export for a drag, with no file dialog. It gives back the path written, and none after a refusal
// or a failure that was told. It shows no success message and stores neither folder nor history;
// slotDraggedOut has the message.
std::optional<std::string> SlotCommands::exportSlotToFolder(const std::string& folder) {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return std::nullopt;
    }
    // The slot's name is made fit for a file name before it is joined to the folder. Two slots of
    // the same name get the same path, and the later export replaces the earlier file.
    const std::string path = files::joinPath(folder, files::safeFileName(m_settings.slotName(target->slot)) + ".u2cc",
                                             files::hostPlatform());
    const Result<std::string> written = writeSlotFiles(*target, path, files::ExistingFile::Replace);
    if (!written) {
        reportError(m_prompts, written.error());
        return std::nullopt;
    }
    return path;
}

// Takes the row and path from the caller and not from the selection. Row 0 is shown as slot 1, and
// just the file's own name is given, without its folder.
void SlotCommands::slotDraggedOut(std::size_t index, const std::string& path) {
    m_statusLine.showTimedMessage("Slot " + std::to_string(index + 1) + " dragged out as " +
                                      std::string(files::lastPathComponent(path, files::hostPlatform())),
                                  {});
}

std::optional<core::SlotTransfer> SlotCommands::selectedSlotTransfer() {
    const std::optional<SlotTarget> target = m_selection.selectedSlot();
    // Handing a slot over counts as an export, so a slot that may not be exported can't be dragged
    // either.
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return std::nullopt;
    }
    const core::GarageSlot& slot = target->slot;
    // The bytes are copied out of the profile, so later edits there don't reach the transfer. A
    // slot without an inventory passes none, which importSlotTransfer tells the player when the
    // target is in Career.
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
