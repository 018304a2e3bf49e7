#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CommandContext.h"
#include "Controls.h"
#include "SlotTarget.h"
#include "core/SlotTransfer.h"
#include "files/FileSystem.h"

namespace pitvault::app {

class LibraryCommands;
class PresetCommands;
class ProfileCommands;
class SlotCommands;

// A slot's row in one garage's list, where a drag starts or a drop lands.
struct SlotRow {
    Garage garage;
    std::size_t row;
};

// What the window's drags and drops run. Each picks the row it names, as a click would, and runs the command of
// the button for that slot with its checks, questions, undo step and messages: a dropped file is the chooser's
// answer, a row dragged within its list the moves taken at once.
class DropCommands {
public:
    // A drop runs the command of Open, Import slot, Import preset or Keep slot in library that it stands for.
    DropCommands(const CommandContext& context, ProfileCommands& profileCommands, SlotCommands& slotCommands,
                 PresetCommands& presetCommands, LibraryCommands& libraryCommands)
        : m_fs(context.fs),
          m_prompts(context.prompts),
          m_profile(context.profile),
          m_selection(context.selection),
          m_profileCommands(profileCommands),
          m_slotCommands(slotCommands),
          m_presetCommands(presetCommands),
          m_libraryCommands(libraryCommands) {}

    // Files dropped on a slot's row, or anywhere else in the window (no row): a profile opens; on a row, a slot
    // file imports into the slot and a preset file runs Import preset there. One file at a time.
    void dropFiles(const std::vector<std::string>& paths, std::optional<SlotRow> row);
    // A slot dragged from another window, or from the other garage's list, imports into the row's slot.
    void dropSlot(SlotRow row, const core::SlotTransfer& transfer);
    // A row dragged within its list: the slot moves there.
    void moveRow(Garage garage, std::size_t from, std::size_t to);
    // Library rows dragged onto a garage's row: their cars go in from that slot on (LibraryCommands::importFiles).
    void dropLibraryRows(const std::vector<std::string>& paths, SlotRow row);
    // A garage's row dragged onto the library: its slot is kept there (LibraryCommands::keepSlot).
    void dropSlotOnLibrary(SlotRow row);

    // A drag of the row's slot begins: what it carries to another window; none for a slot that can't leave
    // (an empty one).
    std::optional<core::SlotTransfer> startDrag(SlotRow row);
    // The slot's files, written into `folder` for a program that takes files: the slot file's path, or none
    // when they could not be written, which has been told.
    std::optional<std::string> writeDragFiles(SlotRow row, const std::string& folder);
    // The files written for the drag of `slot` were taken by another program: said on the status line, and
    // recorded nowhere.
    void dragFilesTaken(const core::SlotTransfer& slot, const std::string& path);

private:
    // The row picked as a click picks it; none when it is not a slot of the open profile.
    std::optional<SlotTarget> pick(SlotRow row);

    const files::FileSystem& m_fs;
    Prompts& m_prompts;
    ProfileDocument& m_profile;
    Selection& m_selection;
    ProfileCommands& m_profileCommands;
    SlotCommands& m_slotCommands;
    PresetCommands& m_presetCommands;
    LibraryCommands& m_libraryCommands;
};

}  // namespace pitvault::app
