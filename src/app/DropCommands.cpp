/*
 * Turns drags and drops into the commands behind the window's buttons. Except for files dropped
 * without a slot to go to, and files already taken by another program, the row named is first made
 * the selection by pick. The command then runs on the target pick returns or on the selection it
 * left behind. Dropped files are sorted by kind before that, and one without a slot target goes to
 * the profile command.
 */
#include "DropCommands.h"

#include "LibraryCommands.h"
#include "PresetCommands.h"
#include "ProfileCommands.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SlotCommands.h"
#include "core/ProfileLayout.h"
#include "core/SlotFiles.h"
#include "files/PathText.h"
#include "presets/PresetFile.h"

namespace pitvault::app {

namespace {

enum class DroppedFileKind { Profile, SlotFile, PresetFile };

// What a dropped file is taken for: by its size when that is one of the three, else by its name, else a profile.
// The command it goes to reads it again and refuses it with its own message when it is not what it must be.
DroppedFileKind kindOf(const files::FileSystem& fs, const std::string& path) {
    // Asking for one byte more than a profile holds keeps a longer file from passing for a
    // profile. A file that can't be read is judged by its name alone.
    if (const Result<files::Bytes> read = fs.readUpTo(path, core::profile::kSize + 1); read) {
        const std::size_t size = read->size();
        if (size == core::profile::kSize) {
            return DroppedFileKind::Profile;
        }
        if (size == core::kSlotFileSize) {
            return DroppedFileKind::SlotFile;
        }
        if (size == presets::preset_file::kSize || size == presets::preset_file::kSizeWithTrailingByte) {
            return DroppedFileKind::PresetFile;
        }
    }
    if (files::endsWithIgnoringCase(path, ".u2cc")) {
        return DroppedFileKind::SlotFile;
    }
    if (files::endsWithIgnoringCase(path, ".bin")) {
        return DroppedFileKind::PresetFile;
    }
    return DroppedFileKind::Profile;
}

// A Career slot file travels with its part inventory file: the two of them dropped together are one slot.
std::vector<std::string> withoutItsInventory(const std::vector<std::string>& paths) {
    if (paths.size() == 2) {
        // The two may come in either order, so each is tried as the slot file: with slot 1,
        // paths[1] is kept when its inventory path is paths[0]. The paths must match exactly.
        for (std::size_t slot : {0, 1}) {
            if (core::partInventoryPath(paths[slot]) == paths[1 - slot]) {
                return {paths[slot]};
            }
        }
    }
    return paths;
}

}  // namespace

// Changes the selection, but only once the row is known to exist in an open profile; otherwise the
// selection stays as it was.
std::optional<SlotTarget> DropCommands::pick(SlotRow row) {
    if (!m_profile.isOpen() || row.row >= m_profile.slotsOf(row.garage).size()) {
        return std::nullopt;
    }
    m_selection.chooseRow(row.garage, row.row);
    return m_selection.selectedSlot();
}

void DropCommands::dropFiles(const std::vector<std::string>& dropped, std::optional<SlotRow> row) {
    const std::vector<std::string> paths = withoutItsInventory(dropped);
    if (paths.empty()) {
        return;
    }
    if (paths.size() > 1) {
        reportError(m_prompts, "Drop one file at a time: " + std::to_string(paths.size()) +
                                   " files were dropped, and none of them was taken.");
        return;
    }
    const std::string& path = paths.front();
    const DroppedFileKind kind = kindOf(m_fs, path);
    // A profile leaves the selection alone even when dropped on a row. A slot or preset file
    // without a row, or on a row that can't be picked, has no target either and goes to the
    // profile command below.
    const std::optional<SlotTarget> target = row && kind != DroppedFileKind::Profile ? pick(*row) : std::nullopt;
    if (!target) {
        m_profileCommands.openProfileAt(path);
        return;
    }
    if (kind == DroppedFileKind::SlotFile) {
        m_slotCommands.importSlotFileAt(*target, path);
    } else {
        m_presetCommands.importPresetAt(*target, path);
    }
}

void DropCommands::dropSlot(SlotRow row, const core::SlotTransfer& transfer) {
    if (const std::optional<SlotTarget> target = pick(row)) {
        m_slotCommands.importSlotTransfer(*target, transfer);
    }
}

void DropCommands::moveRow(Garage garage, std::size_t from, std::size_t to) {
    // The command is given only the destination and moves the selected slot, so the pick must come
    // first.
    if (pick({garage, from})) {
        m_slotCommands.moveSlotTo(to);
    }
}

void DropCommands::dropLibraryRows(const std::vector<std::string>& paths, SlotRow row) {
    if (pick(row)) {
        m_libraryCommands.importFiles(paths);
    }
}

void DropCommands::dropSlotOnLibrary(SlotRow row) {
    if (pick(row)) {
        m_libraryCommands.keepSlot();
    }
}

std::optional<core::SlotTransfer> DropCommands::startDrag(SlotRow row) {
    // The transfer is taken from the selection, so starting a drag also selects its row.
    if (!pick(row)) {
        return std::nullopt;
    }
    return m_slotCommands.selectedSlotTransfer();
}

std::optional<std::string> DropCommands::writeDragFiles(SlotRow row, const std::string& folder) {
    if (!pick(row)) {
        return std::nullopt;
    }
    return m_slotCommands.exportSlotToFolder(folder);
}

void DropCommands::dragFilesTaken(const core::SlotTransfer& slot, const std::string& path) {
    m_slotCommands.slotDraggedOut(slot.index, path);
}

}  // namespace pitvault::app
