#pragma once

// The one way the files library takes in windows.h. Internal to the files library.

#ifdef _WIN32
// std::min, std::max and std::numeric_limits<...>::max stay functions.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
