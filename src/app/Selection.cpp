#include "Selection.h"

#include "presets/PresetDigest.h"
#include "uirules/ListRows.h"
#include "uirules/SlotButtonRules.h"

namespace pitvault::app {

std::size_t Selection::selectedIndex(Garage garage) const {
    return garage == Garage::MyCars ? m_selectedMyCarsSlot : m_selectedCareerSlot;
}

const std::vector<std::string>& Selection::rows(Garage garage) const {
    return garage == Garage::MyCars ? m_myCarsSlotsList : m_careerSlotsList;
}

std::optional<SlotTarget> Selection::selectedSlot() {
    if (!m_profile.isOpen() || !m_activeList) {
        return std::nullopt;
    }
    const Garage garage = *m_activeList;
    std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    const std::size_t index = selectedIndex(garage);
    if (index >= slots.size()) {
        return std::nullopt;
    }
    return SlotTarget{garage, index, slots[index]};
}

void Selection::enableProfileControls() {
    for (ToolButton button : kProfileToolButtons) {
        m_view->setToolButtonEnabled(button, true);
    }
    for (Garage garage : {Garage::MyCars, Garage::Career}) {
        m_view->setListEnabled(garage, true);
        for (SlotButton button : kSlotButtons) {
            m_view->setSlotButtonEnabled(garage, button, true);
        }
    }
}

void Selection::refillLists() {
    m_myCarsSlotsList =
        ui::garageRows(m_profile.garages().myCarsSlots, m_settings.catalogue(), m_settings.presetHistory());
    m_view->setListRows(Garage::MyCars, m_myCarsSlotsList);
    m_careerSlotsList =
        ui::garageRows(m_profile.garages().careerSlots, m_settings.catalogue(), m_settings.presetHistory());
    m_view->setListRows(Garage::Career, m_careerSlotsList);
}

void Selection::followMovedSlot(Garage garage, std::size_t row) {
    (garage == Garage::MyCars ? m_selectedMyCarsSlot : m_selectedCareerSlot) = row;
    m_view->selectRow(garage, static_cast<int>(row));
    m_dontLoadPresetDetails = true;
}

void Selection::showSlot(Garage garage, std::size_t row) {
    m_activeList = garage;
    m_view->showGarage(garage);
    followMovedSlot(garage, row);
}

void Selection::showEditSteps(const EditHistory& history) {
    const auto what = [](const EditStep* step) { return step ? std::optional(step->what) : std::nullopt; };
    m_view->setEditSteps(what(history.nextUndo()), what(history.nextRedo()));
}

void Selection::loadSlots() {
    if (!m_activeList || !m_profile.isOpen()) {
        return;
    }
    const Garage garage = *m_activeList;
    const bool myCars = garage == Garage::MyCars;
    const std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    std::size_t& selected = myCars ? m_selectedMyCarsSlot : m_selectedCareerSlot;
    if (const std::optional<int> row = m_view->highlightedRow(garage)) {
        selected = static_cast<std::size_t>(*row);
    }
    const core::GarageSlot& slot = slots.at(selected);
    const ui::SlotButtonStates states =
        myCars ? ui::myCarsButtonStates(slots, selected) : ui::careerButtonStates(slots, selected);
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportSlot, states.exportSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::ClearSlot, states.clearSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotUp, states.moveSlotUp);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotDown, states.moveSlotDown);
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportPreset, states.exportPreset);

    if (m_dontLoadPresetDetails) {
        m_dontLoadPresetDetails = false;
        return;
    }
    if (m_statusLine.showsPresetDetails()) {
        m_statusLine.cancelFileLabelTimers();
        m_statusLine.openFileLabel();
    }
    // In My Cars an empty slot brings the file line back at once; an empty Career slot leaves an
    // operation's message to its own timer.
    if (myCars && ui::isEmptySlot(slot)) {
        m_statusLine.cancelFileLabelTimers();
        m_statusLine.openFileLabel();
    }
    if (const presets::PresetRecord* record =
            m_settings.presetHistory().find(presets::presetDigest(slot.record.presetData()))) {
        m_statusLine.showPresetDetails(*record);
    }
}

}  // namespace pitvault::app
