#pragma once

#include <functional>

namespace pitvault::ui {

// The program from its arguments to the end of its event loop: the settings, the window, the profile named on the
// command line. --help, --version and an option it doesn't know end it before the window is built. `beforeShow` runs
// once the window is built, right before it is shown; the start-up benchmark's probe starts just as the program does
// through it.
int runProgram(int argc, char* argv[], const std::function<void()>& beforeShow = {});

}  // namespace pitvault::ui
