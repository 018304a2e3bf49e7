#include "Application.h"

#include "ui/logic/ListRows.h"
#include "xname/UserXnameFile.h"

namespace pitvault::app {

Application::Application(files::FileSystem& fs, Prompts& prompts, Timers& timers)
    : m_fs(fs), m_prompts(prompts), m_timers(timers) {}

bool Application::loadStartupSettings() {
    if (!loadUserXnames()) {
        return false;
    }
    if (const auto error = m_state.userDirPaths.load(m_fs)) {
        m_prompts.showError(kErrorTitle, *error);
        return false;
    }
    return true;
}

bool Application::loadUserXnames() {
    xname::UserXnamesLoad load = xname::loadUserXnames(m_fs);
    if (!load.ok) {
        m_prompts.showError(kErrorTitle, load.message);
        return false;
    }
    m_state.catalogue.replaceUserXnames(std::move(load.table));
    return true;
}

bool Application::loadSlotPresetNames() {
    if (const auto error = m_state.slotsPresetNames.load(m_fs)) {
        m_prompts.showError(kErrorTitle, *error);
        return false;
    }
    return true;
}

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

// The file is written only when a folder changes (or the file is gone), so reopening from the same
// folder costs no write. It is a convenience: a failure to write it is told, and the command that
// chose the file has already done its own work.
void Application::rememberFolder(ui::DirKey key, const std::string& chosenPath) {
    if (const auto error = m_state.userDirPaths.remember(m_fs, key, chosenPath, ui::hostPlatform())) {
        m_prompts.showError(kErrorTitle, *error);
    }
}

void Application::reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome) {
    const std::string consequence =
        outcome.fileTouched
            ? "The file on disk may now be damaged. Your changes are still in memory: use Save or Save As to "
              "try again."
            : "The file was not changed. Your changes are still in memory.";
    m_prompts.showError(kErrorTitle, "Could not save to " + path + ": " + outcome.reason + ".\n" + consequence);
}

}  // namespace pitvault::app
