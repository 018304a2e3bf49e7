/*
 * Brings the slot buttons and the status line in step with the row highlighted in the active
 * garage. loadSlots copies that row into the remembered index, sets the buttons from it, then
 * looks the slot's build up by its digest and passes a known one to showPresetDetails. The details
 * appear in turns, by timers whose handles are kept in state.fileLabelAfterIDs.
 */
#include "CommandContext.h"
#include "presets/PresetDigest.h"
#include "uirules/SlotButtonRules.h"

namespace pitvault::app {

namespace {

constexpr int kPathLineDelayMs = 3500;
constexpr int kFileLineDelayMs = 7000;

}  // namespace

void CommandContext::loadSlots() {
    if (!state.activeList || !state.profileOpen()) {
        return;
    }
    const Garage garage = *state.activeList;
    const bool myCars = garage == Garage::MyCars;
    const std::vector<core::GarageSlot>& slots = state.slotsOf(garage);
    std::size_t& selected = state.selectedIndex(garage);
    // With no row highlighted the remembered index stands, so the buttons still follow the slot
    // chosen before.
    if (const std::optional<int> row = m_view->highlightedRow(garage)) {
        selected = static_cast<std::size_t>(*row);
    }
    // at() throws for an index past the end, and a row of -1 would become a huge one through the
    // cast above; either way no button has changed yet.
    const core::GarageSlot& slot = slots.at(selected);
    const ui::SlotButtonStates states =
        myCars ? ui::myCarsButtonStates(slots, selected) : ui::careerButtonStates(slots, selected);
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportSlot, states.exportSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::ClearSlot, states.clearSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotUp, states.moveSlotUp);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotDown, states.moveSlotDown);
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportPreset, states.exportPreset);

    // The flag spares the message on show for one call only: it is reset here, after the buttons
    // have been updated.
    if (state.dontLoadPresetDetails) {
        state.dontLoadPresetDetails = false;
        return;
    }
    if (statusShowsPresetDetails()) {
        cancelFileLabelTimers();
        openFileLabel();
    }
    // In My Cars an empty slot brings the file line back at once; an empty Career slot leaves an
    // operation's message to its own timer.
    if (myCars && ui::isEmptySlot(slot)) {
        cancelFileLabelTimers();
        openFileLabel();
    }
    if (const presets::PresetRecord* record =
            state.slotsPresetNames.find(presets::presetDigest(slot.record.presetData()))) {
        showPresetDetails(*record);
    }
}

void CommandContext::showPresetDetails(const presets::PresetRecord& record) {
    // Fitted now and captured by value, so the timer needs neither the record nor a new
    // measurement.
    const std::string pathLine = fitPathText("Preset last path: ", record.lastPath, "");
    const std::string longForm = "Preset " + record.presetName + " last modified " + record.lastDate;
    const double ratio = ui::getWindowTextRatio(ui::hostPlatform());
    setStatus(ui::textFits(m_view->windowWidth(), ui::characterCount(longForm), ratio)
                  ? longForm
                  : "Preset last modified " + record.lastDate);
    // Both delays count from this moment, so the path line stands from 3500 to 7000 ms.
    state.fileLabelAfterIDs.push_back(timers.startOneShot(kPathLineDelayMs, [this, pathLine] { setStatus(pathLine); }));
    state.fileLabelAfterIDs.push_back(timers.startOneShot(kFileLineDelayMs, [this] { openFileLabel(); }));
}

}  // namespace pitvault::app
