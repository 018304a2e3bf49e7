// Starts as the program does, with its application over the real disk, and ends as soon as the
// window is shown: the process that the start-up benchmark times.
#include <memory>

#include "QuitWhenShown.h"
#include "ui/qt/ProgramStart.h"

int main(int argc, char* argv[]) {
    std::unique_ptr<pitvault::bench::QuitWhenShown> quit;
    return pitvault::ui::runProgram(argc, argv, [&quit] { quit = std::make_unique<pitvault::bench::QuitWhenShown>(); });
}
