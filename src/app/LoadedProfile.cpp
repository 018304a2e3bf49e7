/*
 * Ties the garages to their undo history, so that the unsaved flag follows edits, saves, undo and
 * redo. Callers record an edit first, then change the slots through slotsOf.
 */
#include "LoadedProfile.h"

#include "core/ProfileLayout.h"

namespace pitvault::app {

std::vector<core::GarageSlot>& LoadedProfile::slotsOf(Garage garage) {
    return m_model.garages.slotsOf(garage);
}

const std::vector<core::GarageSlot>& LoadedProfile::slotsOf(Garage garage) const {
    return m_model.garages.slotsOf(garage);
}

void LoadedProfile::open(std::string path, files::Bytes image) {
    // Read before the image is moved away below; it must hold exactly kSize bytes, as the
    // fixed-size span requires.
    m_model.garages = core::readGarages(std::span<const std::uint8_t, core::profile::kSize>(image));
    m_model.image = std::move(image);
    m_model.path = std::move(path);
    m_model.dirty = false;
    m_history.clear();
}

void LoadedProfile::recordEdit(std::string what, Garage garage, std::size_t rowBefore, std::size_t rowAfter) {
    m_history.record({std::move(what), garage, rowBefore, rowAfter, slotsOf(garage)});
    m_model.dirty = true;
}

void LoadedProfile::markSaved() {
    m_history.markClean();
    m_model.dirty = false;
}

const EditStep* LoadedProfile::undo() {
    const EditStep* step = m_history.undo(m_model.garages);
    // Taken from the history, not just cleared: undoing an edit that was already saved makes the
    // profile unsaved again.
    m_model.dirty = !m_history.isClean();
    return step;
}

const EditStep* LoadedProfile::redo() {
    const EditStep* step = m_history.redo(m_model.garages);
    m_model.dirty = !m_history.isClean();
    return step;
}

}  // namespace pitvault::app
