/*
 * Holds one chosen row for each garage and the active garage, and carries a change of either on to
 * the view and the status line. After an edit the rows are rebuilt from the profile first, then
 * the slot buttons are set, then the details may be shown, and the edit state comes last. The slot
 * commands get their target here, as a garage, a row and a reference into the profile's own slots,
 * so writing to the target changes the open profile. The view pointer starts null, so attachView
 * must come before any method that draws.
 */
#include "Selection.h"

#include <vector>

#include "EditStateDisplay.h"
#include "ProfileDocument.h"
#include "SettingsTables.h"
#include "SlotButtonGate.h"
#include "StatusLine.h"
#include "files/Md5.h"
#include "uirules/ListRows.h"

namespace pitvault::app {

std::size_t Selection::selectedIndex(Garage garage) const {
    return m_selectedSlots[core::garageIndex(garage)];
}

std::size_t& Selection::selectedIndexOf(Garage garage) {
    return m_selectedSlots[core::garageIndex(garage)];
}

std::optional<SlotTarget> Selection::selectedSlot() {
    if (!m_profile.isOpen() || !m_activeList) {
        return std::nullopt;
    }
    const Garage garage = *m_activeList;
    std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    const std::size_t index = selectedIndex(garage);
    // The stored row may lie past the list the garage holds now: row 5 of a garage with 5 slots
    // gives no target.
    if (index >= slots.size()) {
        return std::nullopt;
    }
    return SlotTarget{garage, index, slots[index]};
}

std::optional<SlotTarget> Selection::commandTarget() {
    // A closed profile is told here, while a missing tab or a row out of range gives none without
    // a message.
    if (!m_profile.isOpen()) {
        m_statusLine.showTimedMessage(kOpenProfileFirst, {});
        return std::nullopt;
    }
    return selectedSlot();
}

void Selection::enableProfileControls() {
    for (ToolButton button : kProfileToolButtons) {
        m_view->setToolButtonEnabled(button, true);
    }
    for (const Garage garage : core::kGarages) {
        m_view->setListEnabled(garage, true);
        for (SlotButton button : kSlotButtons) {
            m_view->setSlotButtonEnabled(garage, button, true);
        }
    }
}

void Selection::refillLists() {
    for (const Garage garage : core::kGarages) {
        m_view->setListRows(
            garage, uirules::garageRows(m_profile.slotsOf(garage), m_settings.catalogue(), m_settings.presetHistory()));
    }
    for (const Garage garage : core::kGarages) {
        applySlotRules(garage);
    }
}

void Selection::showNewGarages() {
    refillLists();
    showEditState(*m_view, m_profile.model(), m_profile.history());
}

void Selection::showChangedSlot() {
    refillLists();
    runSelection(Details::Show);
    showEditState(*m_view, m_profile.model(), m_profile.history());
}

uirules::SlotButtonStates Selection::slotRules(Garage garage) const {
    if (!m_profile.isOpen()) {
        return {};
    }
    return uirules::slotButtonStates(garage, m_profile.slotsOf(garage), selectedIndex(garage));
}

bool Selection::refusedByRules(const SlotTarget& target, SlotButton button) {
    const std::optional<core::SlotAction> action = slotActionOf(button);
    // The two imports have no action and so are never refused here; what an import may put into
    // Career is checked in SlotCommands::importedSlotRecord.
    if (!action) {
        return false;
    }
    const std::optional<core::SlotRefusal> refusal =
        core::slotActionRefusal(target.garage, m_profile.slotsOf(target.garage), target.index, *action);
    if (!refusal) {
        return false;
    }
    m_statusLine.showTimedMessage(refusalText(*refusal, target, button), {});
    return true;
}

void Selection::applySlotRules(Garage garage) {
    if (!m_profile.isOpen()) {
        return;
    }
    const uirules::SlotButtonStates states = slotRules(garage);
    for (SlotButton button : kSlotButtons) {
        m_view->setSlotButtonEnabled(garage, button, allows(states, button));
    }
}

void Selection::choose(Garage garage, std::size_t row) {
    selectedIndexOf(garage) = row;
    runSelection(Details::Show);
}

void Selection::showMovedSlot(Garage garage, std::size_t row) {
    // The row is stored before refillLists, which sets the buttons by it; stored later, they would
    // follow the slot at the old row.
    selectedIndexOf(garage) = row;
    m_view->selectRow(garage, static_cast<int>(row));
    refillLists();
    runSelection(Details::Leave);
    showEditState(*m_view, m_profile.model(), m_profile.history());
}

void Selection::chooseRow(Garage garage, std::size_t row) {
    m_activeList = garage;
    m_view->showGarage(garage);
    selectedIndexOf(garage) = row;
    m_view->selectRow(garage, static_cast<int>(row));
    applySlotRules(garage);
}

void Selection::showSlot(Garage garage, std::size_t row) {
    // Set before showMovedSlot, whose selection run works on the active garage and not on the one
    // passed in.
    m_activeList = garage;
    m_view->showGarage(garage);
    showMovedSlot(garage, row);
}

void Selection::runSelection(Details details) {
    if (!m_activeList || !m_profile.isOpen()) {
        return;
    }
    const Garage garage = *m_activeList;
    applySlotRules(garage);
    // at() throws for a row past the end, where selectedSlot returns none, so the stored row must
    // fit the garage by now.
    const core::GarageSlot& slot = m_profile.slotsOf(garage).at(selectedIndex(garage));
    if (details == Details::Show) {
        // The preset history is searched by the MD5 of the slot's preset data, in hex, so the
        // slot's name plays no part in the match.
        m_statusLine.showSlotDetails(garage, slot,
                                     m_settings.presetHistory().find(files::md5Hex(slot.record.presetData())));
    }
}

}  // namespace pitvault::app
