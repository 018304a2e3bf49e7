#include "Selection.h"

#include "files/Md5.h"
#include "files/PathText.h"
#include "uirules/ListRows.h"

namespace pitvault::app {

namespace {

bool allows(const uirules::SlotButtonStates& states, SlotButton button) {
    switch (button) {
        case SlotButton::ExportSlot:
            return states.exportSlot;
        case SlotButton::ClearSlot:
            return states.clearSlot;
        case SlotButton::MoveSlotUp:
            return states.moveSlotUp;
        case SlotButton::MoveSlotDown:
            return states.moveSlotDown;
        case SlotButton::ExportPreset:
            return states.exportPreset;
        case SlotButton::ImportSlot:
        case SlotButton::ImportPreset:
            break;
    }
    // An import may go into any slot.
    return true;
}

}  // namespace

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
        uirules::garageRows(m_profile.slotsOf(Garage::MyCars), m_settings.catalogue(), m_settings.presetHistory());
    m_view->setListRows(Garage::MyCars, m_myCarsSlotsList);
    m_careerSlotsList =
        uirules::garageRows(m_profile.slotsOf(Garage::Career), m_settings.catalogue(), m_settings.presetHistory());
    m_view->setListRows(Garage::Career, m_careerSlotsList);
    applySlotRules(Garage::MyCars);
    applySlotRules(Garage::Career);
}

void Selection::showNewGarages() {
    refillLists();
    showEditState();
}

void Selection::showChangedSlot() {
    refillLists();
    loadSlots();
    showEditState();
}

uirules::SlotButtonStates Selection::slotRules(Garage garage) const {
    if (!m_profile.isOpen()) {
        return {};
    }
    const std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    const std::size_t selected = selectedIndex(garage);
    return garage == Garage::MyCars ? uirules::myCarsButtonStates(slots, selected)
                                    : uirules::careerButtonStates(slots, selected);
}

bool Selection::refusedByRules(const SlotTarget& target, SlotButton button) {
    if (allows(slotRules(target.garage), button)) {
        return false;
    }
    std::string why;
    if (uirules::isEmptySlot(target.slot)) {
        why = "Slot " + std::to_string(target.number()) + " is empty";
    } else if (target.garage == Garage::Career && target.index == 0) {
        // The game keeps the Career's first car in the first slot.
        why = button == SlotButton::ClearSlot ? "Career slot 1 can't be cleared: the game needs a car there"
                                              : "Career slot 1 stays where it is";
    } else {
        // The game counts the Career's cars by their in-use flags and needs one left.
        why = "Slot " + std::to_string(target.number()) + " can't be cleared: only one Career car is in use";
    }
    m_statusLine.showTimedMessage(why, {});
    return true;
}

void Selection::applySlotRules(Garage garage) {
    if (!m_profile.isOpen()) {
        return;
    }
    if (const std::optional<int> row = m_view->highlightedRow(garage)) {
        (garage == Garage::MyCars ? m_selectedMyCarsSlot : m_selectedCareerSlot) = static_cast<std::size_t>(*row);
    }
    const uirules::SlotButtonStates states = slotRules(garage);
    for (SlotButton button : kSlotButtons) {
        m_view->setSlotButtonEnabled(garage, button, allows(states, button));
    }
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

void Selection::showEditState() {
    const EditHistory& history = m_profile.history();
    const auto what = [](const EditStep* step) { return step ? std::optional(step->what) : std::nullopt; };
    m_view->setEditSteps(what(history.nextUndo()), what(history.nextRedo()));
    m_view->setDocument(
        m_profile.isOpen() ? std::optional(std::string(files::lastPathComponent(m_profile.path()))) : std::nullopt,
        m_profile.isDirty());
}

void Selection::loadSlots() {
    if (!m_activeList || !m_profile.isOpen()) {
        return;
    }
    const Garage garage = *m_activeList;
    const bool myCars = garage == Garage::MyCars;
    applySlotRules(garage);
    const core::GarageSlot& slot = m_profile.slotsOf(garage).at(selectedIndex(garage));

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
    if (myCars && uirules::isEmptySlot(slot)) {
        m_statusLine.cancelFileLabelTimers();
        m_statusLine.openFileLabel();
    }
    if (const presets::PresetRecord* record =
            m_settings.presetHistory().find(files::md5Hex(slot.record.presetData()))) {
        m_statusLine.showPresetDetails(*record);
    }
}

}  // namespace pitvault::app
