#include "Application.h"
#include "presets/PresetDigest.h"
#include "ui/logic/SlotButtonRules.h"

namespace pitvault::app {

namespace {

constexpr int kPathLineDelayMs = 3500;
constexpr int kFileLineDelayMs = 7000;

}  // namespace

void Application::loadSlots() {
    if (m_state.activeList != 1 && m_state.activeList != 2) {
        return;
    }
    const bool myCars = m_state.activeList == 1;
    const std::vector<core::GarageSlot>& slots = myCars ? m_state.garages.myCarsSlots : m_state.garages.careerSlots;
    if (slots.empty()) {
        return;
    }
    const Garage garage = myCars ? Garage::MyCars : Garage::Career;
    int& selected = myCars ? m_state.selectedMyCarsSlot : m_state.selectedCareerSlot;
    if (const std::optional<int> row = m_view->highlightedRow(garage)) {
        selected = *row;
    }
    const core::GarageSlot& slot = slots.at(static_cast<std::size_t>(selected));
    const ui::SlotButtonStates states = myCars ? ui::myCarsButtonStates(slots, static_cast<std::size_t>(selected))
                                               : ui::careerButtonStates(slots, static_cast<std::size_t>(selected));
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportSlot, states.exportSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::ClearSlot, states.clearSlot);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotUp, states.moveSlotUp);
    m_view->setSlotButtonEnabled(garage, SlotButton::MoveSlotDown, states.moveSlotDown);
    m_view->setSlotButtonEnabled(garage, SlotButton::ExportPreset, states.exportPreset);

    if (m_state.dontLoadPresetDetails) {
        m_state.dontLoadPresetDetails = false;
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
            m_state.slotsPresetNames.find(presets::presetDigest(slot.record.presetData()))) {
        showPresetDetails(*record);
    }
}

void Application::showPresetDetails(const presets::PresetRecord& record) {
    const std::string pathLine = fitPathText("Preset last path: ", record.lastPath, "");
    const std::string longForm = "Preset " + record.presetName + " last modified " + record.lastDate;
    const double ratio = ui::getWindowTextRatio(ui::hostPlatform());
    setStatus(ui::textFits(m_view->windowWidth(), ui::characterCount(longForm), ratio)
                  ? longForm
                  : "Preset last modified " + record.lastDate);
    m_state.fileLabelAfterIDs.push_back(
        m_timers.startOneShot(kPathLineDelayMs, [this, pathLine] { setStatus(pathLine); }));
    m_state.fileLabelAfterIDs.push_back(m_timers.startOneShot(kFileLineDelayMs, [this] { openFileLabel(); }));
}

}  // namespace pitvault::app
