#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uirules/StatusLineText.h"

namespace pitvault::app {

// An environment variable's value as UTF-8; empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// Where the game may keep its profiles, most likely first: on Windows in the user's local application data; on
// Linux, where the game runs under Wine, the same folder inside the Wine prefix (WINEPREFIX, or ~/.wine), under
// the names newer and older Wine give it.
std::vector<std::string> gameProfileFolders(files::PathPlatform platform, const EnvironmentLookup& environment);

}  // namespace pitvault::app
