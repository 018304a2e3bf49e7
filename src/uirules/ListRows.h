#pragma once

#include <string>
#include <vector>

#include "core/GarageSlot.h"
#include "presets/PresetHistory.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::uirules {

// Names every slot anew from its hash bytes and returns the garage's row texts:
// "{name} ({presetName})" for a build the history knows, else the name alone.
std::vector<std::string> garageRows(std::vector<core::GarageSlot>& slots, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history);

}  // namespace pitvault::uirules
