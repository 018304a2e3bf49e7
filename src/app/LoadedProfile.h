#pragma once

#include <string>
#include <vector>

#include "Controls.h"
#include "core/Garages.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// The profile as Pitvault holds it, a plain value: a copy is a whole state of the editor.
struct ProfileModel {
    // Empty: no profile is open.
    std::string path;
    core::Garages garages;
    // The garages hold changes that are not in the file.
    bool dirty = false;
    // The file's bytes as Pitvault last read them or wrote them into it. A file that holds anything
    // else was saved by another program, the game above all, since; and Save As copies from them when
    // the file has vanished or is no longer a profile, so the changes can still be saved somewhere.
    files::Bytes image;

    bool operator==(const ProfileModel&) const = default;
};

// The open profile and its garages.
class LoadedProfile {
public:
    const ProfileModel& model() const { return m_model; }
    bool isOpen() const { return !m_model.path.empty(); }
    const std::string& path() const { return m_model.path; }
    bool isDirty() const { return m_model.dirty; }
    const files::Bytes& image() const { return m_model.image; }

    core::Garages& garages() { return m_model.garages; }
    const core::Garages& garages() const { return m_model.garages; }
    std::vector<core::GarageSlot>& slotsOf(Garage garage);
    const std::vector<core::GarageSlot>& slotsOf(Garage garage) const;

    // A profile file read whole: its garages, with nothing changed yet.
    void open(std::string path, files::Bytes image);
    // The garages changed in memory.
    void markChanged() { m_model.dirty = true; }
    // The garages are saved: in the open profile, or in a copy of it.
    void markUnchanged() { m_model.dirty = false; }
    // The file holds `image` now, written by Pitvault, whatever became of the garages.
    void adoptImage(files::Bytes image) { m_model.image = std::move(image); }

private:
    ProfileModel m_model;
};

}  // namespace pitvault::app
