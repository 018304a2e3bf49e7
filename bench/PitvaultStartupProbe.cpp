// Starts as the program does, with its application over the real disk, and ends as soon as the
// window is shown: the process that the start-up benchmark times.
#include <QApplication>

#include "QuitWhenShown.h"
#include "app/Application.h"
#include "files/LocalFileSystem.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgramStyle.h"
#include "ui/qt/QtPrompts.h"
#include "ui/qt/QtTimers.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(new pitvault::ui::ProgramStyle);

    pitvault::files::LocalFileSystem fs;
    pitvault::ui::QtPrompts prompts;
    pitvault::ui::QtTimers timers;
    pitvault::app::Application app(fs, prompts, timers);
    if (!app.loadStartupSettings()) {
        return 1;
    }

    pitvault::ui::MainWindow window(app);
    app.attachView(window);
    prompts.setParentWindow(&window);
    const pitvault::bench::QuitWhenShown quit;
    window.show();
    return QApplication::exec();
}
