#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Timers.h"
#include "core/Garages.h"
#include "files/FileSystem.h"
#include "presets/PresetHistory.h"
#include "uirules/DirectoryHistory.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// The one application state, alive for the whole run.
struct AppState {
    // Empty: no profile is open.
    std::string openProfilePath;
    // The garages hold changes that are not in the open profile file.
    bool dirtyFlag = false;
    core::Garages garages;
    // The open profile's bytes as Pitvault last read them from the file or wrote them into it. A
    // file that holds anything else was saved by another program, the game above all, since; and
    // Save As copies from them when the file has vanished or is no longer a profile, so the changes
    // can still be saved somewhere.
    files::Bytes profileImage;
    xname::XnameCatalogue catalogue;
    presets::PresetHistory slotsPresetNames;
    ui::DirectoryHistory userDirPaths;
    // The new XNAME of the last serialized preset rewrite, offered again by the next one; any use
    // of the add-XNAME dialog empties it.
    std::string newXname;
    // The garage of the shown tab; none before the first tab is shown, and while the add-XNAME
    // dialog runs without an open profile.
    std::optional<Garage> activeList;
    std::vector<std::string> myCarsSlotsList;
    std::vector<std::string> careerSlotsList;
    std::size_t selectedMyCarsSlot = 0;
    std::size_t selectedCareerSlot = 0;
    // The next selection refresh leaves the status line alone (a moved slot keeps its message).
    bool dontLoadPresetDetails = false;
    // What the status line shows.
    std::string filePathStr;
    // Status-line timers that a selection or a tab change cancels.
    std::vector<TimerHandle> fileLabelAfterIDs;
    // The window width the status line was last fitted to; none before the window is first shown.
    std::optional<int> rememberedWindowWidth;

    bool profileOpen() const { return !openProfilePath.empty(); }
    std::vector<core::GarageSlot>& slotsOf(Garage garage) {
        return garage == Garage::MyCars ? garages.myCarsSlots : garages.careerSlots;
    }
    const std::vector<core::GarageSlot>& slotsOf(Garage garage) const {
        return garage == Garage::MyCars ? garages.myCarsSlots : garages.careerSlots;
    }
    std::size_t& selectedIndex(Garage garage) {
        return garage == Garage::MyCars ? selectedMyCarsSlot : selectedCareerSlot;
    }
};

}  // namespace pitvault::app
