#include <QApplication>
#include <QTimer>
#include <string>
#include <utility>

#include "app/Application.h"
#include "files/LocalFileSystem.h"
#include "files/ProcessForFiles.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/PathBytes.h"
#include "ui/qt/ProgramStyle.h"
#include "ui/qt/QtFileWatcher.h"
#include "ui/qt/QtPrompts.h"
#include "ui/qt/QtTimers.h"

int main(int argc, char* argv[]) {
    pitvault::files::prepareProcessForFiles();
    QApplication application(argc, argv);
    QApplication::setStyle(new pitvault::ui::ProgramStyle);

    pitvault::files::LocalFileSystem fs;
    pitvault::ui::QtPrompts prompts;
    pitvault::ui::QtTimers timers;
    pitvault::ui::QtFileWatcher watcher;
    pitvault::app::Application app(fs, prompts, timers);
    // A corrupted settings file has been reported; the window is never built.
    if (!app.loadStartupSettings()) {
        return 1;
    }

    pitvault::ui::MainWindow window(app);
    app.attachView(window);
    app.attachWatcher(watcher);
    prompts.setParentWindow(&window);
    window.show();
    // Opened from the event loop, so that its messages and question come over the shown window.
    if (std::string path = pitvault::ui::profilePathArgument(argc, argv); !path.empty()) {
        QTimer::singleShot(0, &window, [&app, path = std::move(path)] { app.openProfileAt(path); });
    }
    return QApplication::exec();
}
