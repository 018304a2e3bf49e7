#include "ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <string>
#include <utility>

#include "MainWindow.h"
#include "PathBytes.h"
#include "ProgramStyle.h"
#include "QtFileWatcher.h"
#include "QtPrompts.h"
#include "QtSecondWindow.h"
#include "QtTimers.h"

#ifndef Q_OS_WIN
#include "TerminationSignal.h"
#endif
#include "app/Application.h"
#include "app/GameProfileFolders.h"
#include "files/DragFolders.h"
#include "files/LocalFileSystem.h"
#include "files/ProcessForFiles.h"

namespace pitvault::ui {

int runProgram(int argc, char* argv[], const std::function<void()>& beforeShow) {
    files::prepareProcessForFiles();
    QApplication application(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    // The desktop groups the window with the menu entry that started it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pitvault.Pitvault"));

    // Runs that were killed left their folders of dragged-out files behind.
    files::removeStaleDragFolders(pathFromQt(QDir::tempPath()));

    files::LocalFileSystem fs;
    QtPrompts prompts;
    QtTimers timers;
    QtFileWatcher watcher;
    QtSecondWindow secondWindow;
    app::Application app(fs, prompts, timers);
    app.setGameProfileFolders(app::gameProfileFolders(
        files::hostPlatform(), [](const char* name) { return pathFromQt(qEnvironmentVariable(name)); }));
    // What kept the program from starting has been told; the window is never built.
    if (!app.startUp()) {
        return 1;
    }

    MainWindow window(app);
    app.attachView(window);
    app.attachWatcher(watcher);
    app.attachSecondWindow(secondWindow);
    prompts.setParentWindow(&window);
    if (beforeShow) {
        beforeShow();
    }
    window.show();
    // Opened once the window stands where it will stay, so that its messages and question come over it.
    if (std::string path = profilePathArgument(argc, argv); !path.empty()) {
        window.whenShown([&app, path = std::move(path)] { app.openProfileAt(path); });
    }
#ifndef Q_OS_WIN
    const TerminationSignal termination;
#endif
    return QApplication::exec();
}

}  // namespace pitvault::ui
