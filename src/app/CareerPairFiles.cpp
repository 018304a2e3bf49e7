/*
 * Carries out the writing and recovery of a slot file and its part inventory as one pair, and
 * turns each outcome into text for the user. The constructor derives the inventory's path and
 * gives both paths to m_pair, which does the file work; the methods here choose their words from
 * the step, reason and places it reports. replace() and create() both go through commit() and
 * differ only in how an existing file is treated. A failed commit is worded by notWrittenText(),
 * which for the later steps adds undoneText() and, through it, leftOverText().
 */
#include "CareerPairFiles.h"

#include <utility>
#include <variant>
#include <vector>

#include "core/SlotFiles.h"
#include "files/FileWriter.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

using files::FilePairCommit;
using text::shownText;

// Every step of a replacement but the move aside fails as the whole-file writer does.
const files::WriteFailure& writeFailureOf(const FilePairCommit::NotWritten& notWritten) {
    // std::get throws std::bad_variant_access when `why` holds another type, so the step must be
    // looked at before this is called: MoveSecondAside holds a files::IoError and reads it itself.
    return std::get<files::WriteFailure>(notWritten.why);
}

}  // namespace

// Relies on the order in which the class declares its members: slotPath is moved from first, so
// the later ones read m_slotPath, and m_pair comes last because it takes both finished paths. The
// line break put before nothingWritten lets it be added straight to a failure's text.
CareerPairFiles::CareerPairFiles(files::FileSystem& fs, std::string slotPath, std::string nothingWritten)
    : m_slotPath(std::move(slotPath)),
      m_inventoryPath(core::partInventoryPath(m_slotPath)),
      m_nothingWritten("\n" + std::move(nothingWritten)),
      m_pair(fs, m_slotPath, m_inventoryPath) {}

Result<std::string> CareerPairFiles::recover() {
    using Way = FilePairCommit::Recovery::Way;
    const FilePairCommit::Recovery recovery = m_pair.recover();
    if (recovery.way == Way::NothingLeft) {
        return std::string();
    }
    const FilePairCommit::Places& places = recovery.places;
    const std::string cutShort = "An export to " + shownText(m_slotPath) + " had been cut short";
    // Has no full stop because it is continued in two ways: with "." when recovery succeeded, and
    // with ", but ..." when only the old inventory could not be removed.
    const std::string completed = cutShort + "; it was completed, so " + shownText(m_slotPath) + " and " +
                                  shownText(m_inventoryPath) + " are the pair it wrote";
    if (!recovery.failure) {
        return recovery.way == Way::Completed ? completed + "."
                                              : cutShort + "; it was undone, so the files are as they were before it.";
    }
    const std::string& reason = recovery.failure->error.reason;
    // The failed step also tells which way recovery was going: PlaceFirst and RemoveOldSecond
    // belong to completing the export, RemoveNewFirst and RestoreOldSecond to undoing it.
    switch (recovery.failure->step) {
        case FilePairCommit::RecoveryStep::PlaceFirst:
            return fail(cutShort + ", and it could not be completed: " + shownText(places.newFirst) +
                        " could not take the place of " + shownText(m_slotPath) + " (" + reason +
                        ").\nThe files were not changed.");
        // The new pair is already in place here, yet the leftover inventory makes recover() fail,
        // whereas commit() reports the same leftover as a success with a note.
        case FilePairCommit::RecoveryStep::RemoveOldSecond:
            return fail(completed + ", but " + shownText(places.oldSecond) +
                        ", the part inventory file they replaced, could not be removed (" + reason + "): delete it.");
        case FilePairCommit::RecoveryStep::RemoveNewFirst:
            return fail(cutShort + ", and it could not be undone: " + shownText(places.newFirst) +
                        " could not be removed (" + reason + ").\nThe files were not changed.");
        // Handled after the switch, so that the function ends in a return whatever the step. Here
        // the old inventory still lies under its side name, which is why the text tells the user
        // how to rename it.
        case FilePairCommit::RecoveryStep::RestoreOldSecond:
            break;
    }
    return fail(cutShort + ", and it could not be undone: " + shownText(places.oldSecond) +
                " could not be put back as " + shownText(m_inventoryPath) + " (" + reason + ").\n" +
                shownText(places.oldSecond) + " is the part inventory file of " + shownText(m_slotPath) +
                ": rename it back to " + shownText(m_inventoryPath) + ".");
}

Result<std::string> CareerPairFiles::replace(const files::Bytes& record, const files::Bytes& inventory) {
    return commit(record, inventory, files::ExistingFile::Replace);
}

Result<std::string> CareerPairFiles::create(const files::Bytes& record, const files::Bytes& inventory) {
    return commit(record, inventory, files::ExistingFile::Keep);
}

Result<std::string> CareerPairFiles::commit(const files::Bytes& record, const files::Bytes& inventory,
                                            files::ExistingFile existing) {
    const Result<FilePairCommit::Written, FilePairCommit::NotWritten> replaced =
        m_pair.commit(record, inventory, existing);
    if (!replaced) {
        return fail(notWrittenText(replaced.error()));
    }
    // Both new files are written by now, so an old inventory that can't be removed gives a note
    // for the user and not an error.
    if (replaced->oldSecondLeft) {
        return "The slot file " + shownText(m_slotPath) + " and its part inventory file " + shownText(m_inventoryPath) +
               " were written, but the old " + shownText(m_inventoryPath) + ", moved aside as " +
               shownText(replaced->places.oldSecond) + ", could not be removed (" + replaced->oldSecondLeft->reason +
               "): delete it.";
    }
    return std::string();
}

// Joins up to three parts: the failure itself, what undoing did, and m_nothingWritten. The two
// Prepare steps and the move aside leave out undoneText(). PlaceFirst leaves the switch for the
// last return, whose text is the one without m_nothingWritten.
std::string CareerPairFiles::notWrittenText(const FilePairCommit::NotWritten& notWritten) const {
    switch (notWritten.step) {
        case FilePairCommit::Step::PrepareSecond:
            return files::writeFailureText(m_inventoryPath, writeFailureOf(notWritten)) + m_nothingWritten;
        case FilePairCommit::Step::PrepareFirst:
            return files::writeFailureText(m_slotPath, writeFailureOf(notWritten)) + m_nothingWritten;
        case FilePairCommit::Step::MoveSecondAside:
            return "Could not write " + shownText(m_inventoryPath) + ": the file there could not be moved aside (" +
                   std::get<files::IoError>(notWritten.why).reason + ").\nThe file was not changed." + m_nothingWritten;
        case FilePairCommit::Step::FirstWaits:
            return files::writeFailureText(m_slotPath, writeFailureOf(notWritten)) + undoneText(notWritten) +
                   m_nothingWritten;
        case FilePairCommit::Step::PlaceSecond: {
            // Its old content may be elsewhere now: the inventory is then no longer "not changed".
            const files::WriteFailure& failure = writeFailureOf(notWritten);
            const std::string failed =
                notWritten.undo.secondAsBefore
                    ? files::writeFailureText(m_inventoryPath, failure)
                    : "Could not write " + shownText(m_inventoryPath) + ": " + failure.reason + ".";
            return failed + undoneText(notWritten) + m_nothingWritten;
        }
        case FilePairCommit::Step::PlaceFirst:
            break;
    }
    return files::writeFailureText(m_slotPath, writeFailureOf(notWritten)) + undoneText(notWritten);
}

// Parts are added in order, each starting with its own line break, so the result can follow any
// failure text and may be empty. With newSecondRemoved set, oldSecondBack unset and a failed
// RestoreOldSecond, it says that the new inventory was removed, then where the old one is now,
// then which side files are left.
std::string CareerPairFiles::undoneText(const FilePairCommit::NotWritten& notWritten) const {
    const FilePairCommit::Undo& undo = notWritten.undo;
    std::string text;
    if (undo.newSecondRemoved) {
        text = undo.oldSecondBack
                   ? "\nThe part inventory file " + shownText(m_inventoryPath) + " holds its old content again."
                   : "\nThe part inventory file " + shownText(m_inventoryPath) +
                         " had already been written for this car, and was removed again.";
    }
    // Side files are told of only after a failed undo: this return comes before leftOverText().
    if (!undo.failure) {
        return text;
    }
    const std::string& reason = undo.failure->error.reason;
    switch (undo.failure->step) {
        case FilePairCommit::UndoStep::RemoveNewSecond:
            text += "\nThe part inventory file " + shownText(m_inventoryPath) +
                    " now holds this car's parts and could not be removed (" + reason + ").";
            break;
        case FilePairCommit::UndoStep::RemoveNewFirst:
            text += "\n" + shownText(notWritten.places.newFirst) +
                    ", the slot file written with it, could not be removed (" + reason + ").";
            break;
        case FilePairCommit::UndoStep::RestoreOldSecond:
            text += "\nThe old " + shownText(m_inventoryPath) + " could not be put back under its name (" + reason +
                    "): it is now " + shownText(notWritten.places.oldSecond) + ".";
            break;
    }
    return text + leftOverText(undo);
}

// The wording fits one or two paths: one gives "A is kept", two give "A and B are kept". Only the
// first and last are named, so a third would go unmentioned.
std::string CareerPairFiles::leftOverText(const FilePairCommit::Undo& undo) const {
    const std::vector<std::string>& left = undo.sideFilesLeft;
    if (left.empty()) {
        return {};
    }
    return "\n" + shownText(left.front()) +
           (left.size() > 1 ? " and " + shownText(left.back()) + " are" : std::string(" is")) +
           " kept, and the next export to " + shownText(m_slotPath) + ", or a Career import of it, " +
           (undo.nextRecoveryCompletes ? "completes" : "undoes") + " this export.";
}

}  // namespace pitvault::app
