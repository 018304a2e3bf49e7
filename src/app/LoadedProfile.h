#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "EditHistory.h"
#include "core/Garages.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// The profile as Pitvault holds it, a plain value: a copy is a whole state of the editor.
struct ProfileModel {
    // The open profile's file; none before the first profile is opened.
    std::optional<std::string> path;
    core::Garages garages;
    // The garages hold changes that are not in the file.
    bool dirty = false;
    // The file's bytes as Pitvault last read them or wrote them into it. A file that holds anything
    // else was saved by another program, the game above all, since; and Save As copies from them when
    // the file has vanished or is no longer a profile, so the changes can still be saved somewhere.
    files::Bytes image;
};

// The open profile and its garages.
class LoadedProfile {
public:
    bool isOpen() const { return m_model.path.has_value(); }
    // The open profile's file; asked for only while one is open.
    const std::string& path() const { return m_model.path.value(); }
    bool isDirty() const { return m_model.dirty; }
    const files::Bytes& image() const { return m_model.image; }

    const core::Garages& garages() const { return m_model.garages; }
    // The slots as the commands change them in place (after recordEdit has kept them for undo).
    std::vector<core::GarageSlot>& slotsOf(Garage garage);
    const std::vector<core::GarageSlot>& slotsOf(Garage garage) const;

    // A profile file read whole: its garages, with nothing changed yet and nothing to undo.
    void open(std::string path, files::Bytes image);
    // An edit that `what` describes is about to change the slots of `garage`, where the slot it acts on moves from
    // `rowBefore` to `rowAfter`: the slots are kept as they are now, for undo.
    void recordEdit(std::string what, Garage garage, std::size_t rowBefore, std::size_t rowAfter);
    // The garages are saved in the open profile: undoing or redoing back to here leaves nothing unsaved.
    void markSaved();
    const EditHistory& history() const { return m_history; }
    // The last edit taken back, or nullptr when there is none.
    const EditStep* undo();
    // The next edit made again, or nullptr when there is none.
    const EditStep* redo();
    // The file holds `image` now, written by Pitvault, whatever became of the garages.
    void adoptImage(files::Bytes image) { m_model.image = std::move(image); }

private:
    ProfileModel m_model;
    EditHistory m_history;
};

}  // namespace pitvault::app
