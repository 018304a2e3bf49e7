#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Timers.h"
#include "core/Garages.h"
#include "presets/PresetHistory.h"
#include "ui/logic/DirectoryHistory.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// The one application state, alive for the whole run.
struct AppState {
    // Empty: no profile is open.
    std::string openProfilePath;
    // The profile that was open when the current open began; put back when that open fails.
    std::string openProfilePathPrev;
    // 1 when the garages hold changes that are not in the open profile file.
    int dirtyFlag = 0;
    // Open runs in reload mode: it reads the open profile again without a chooser.
    bool reloadFlag = false;
    core::Garages garages;
    xname::XnameCatalogue catalogue;
    presets::PresetHistory slotsPresetNames;
    ui::DirectoryHistory userDirPaths;
    // 1 My Cars, 2 Career, 0 before the first tab is shown.
    int activeList = 0;
    std::vector<std::string> myCarsSlotsList;
    std::vector<std::string> careerSlotsList;
    int selectedMyCarsSlot = 0;
    int selectedCareerSlot = 0;
    // The next selection refresh leaves the status line alone (a moved slot keeps its message).
    bool dontLoadPresetDetails = false;
    // What the status line shows.
    std::string filePathStr;
    // Status-line timers that a selection or a tab change cancels.
    std::vector<TimerHandle> fileLabelAfterIDs;
    // The window width the status line was last fitted to; none before the window is first shown.
    std::optional<int> rememberedWindowWidth;
};

}  // namespace pitvault::app
