#pragma once

#include <string>
#include <vector>

#include "core/GarageSlot.h"
#include "presets/PresetHistory.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::uirules {

// The garage's row texts, each slot named from its hash bytes: "{name} ({presetName})" for a build the history
// knows, else the name alone.
std::vector<std::string> garageRows(const std::vector<core::GarageSlot>& slots, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history);

}  // namespace pitvault::uirules
