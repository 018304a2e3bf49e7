/*
 * Hands the command line to runProgram and exits with its result.
 */
#include "ui/qt/ProgramStart.h"

int main(int argc, char* argv[]) {
    return pitvault::ui::runProgram(argc, argv);
}
