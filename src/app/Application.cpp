#include "Application.h"

#include "ui/logic/ListRows.h"
#include "xname/UserXnameFile.h"

namespace pitvault::app {

namespace {

constexpr const char* kErrorTitle = "Error";

}  // namespace

Application::Application(files::FileSystem& fs, Prompts& prompts, Timers& timers)
    : m_fs(fs), m_prompts(prompts), m_timers(timers) {}

bool Application::loadStartupSettings() { return loadUserXnames(); }

bool Application::loadUserXnames() {
    xname::UserXnamesLoad load = xname::loadUserXnames(m_fs);
    if (!load.ok) {
        m_prompts.showError(kErrorTitle, load.message);
        return false;
    }
    m_state.catalogue.replaceUserXnames(std::move(load.table));
    return true;
}

// The preset history joins the open once it is read from its file; until then every open has it.
bool Application::loadSlotPresetNames() { return true; }

void Application::enableProfileControls() {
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

void Application::myCarsListboxPopulate() {
    m_state.myCarsSlotsList = ui::garageRows(m_state.garages.myCarsSlots, m_state.catalogue, m_state.slotsPresetNames);
    m_view->setListRows(Garage::MyCars, m_state.myCarsSlotsList);
}

void Application::careerListboxPopulate() {
    m_state.careerSlotsList = ui::garageRows(m_state.garages.careerSlots, m_state.catalogue, m_state.slotsPresetNames);
    m_view->setListRows(Garage::Career, m_state.careerSlotsList);
}

void Application::cancelFileLabelTimers() {
    for (TimerHandle handle : m_state.fileLabelAfterIDs) {
        m_timers.cancel(handle);
    }
    m_state.fileLabelAfterIDs.clear();
}

// The status line and the folder memory are not kept yet: the commands already call them at the
// moments they will act.
void Application::openFileLabel() {}
void Application::showTimedMessage(const std::string&, const std::string&) {}
void Application::rememberOpenProfileDir() {}

void Application::reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome) {
    const std::string consequence =
        outcome.fileTouched
            ? "The file on disk may now be damaged. Your changes are still in memory: use Save or Save As to "
              "try again."
            : "The file was not changed. Your changes are still in memory.";
    m_prompts.showError(kErrorTitle, "Could not save to " + path + ": " + outcome.reason + ".\n" + consequence);
}

}  // namespace pitvault::app
