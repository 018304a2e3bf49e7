#include <QApplication>
#include <string>
#include <utility>

#include "app/Application.h"
#include "app/GameProfileFolders.h"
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
    // The desktop groups the window with the menu entry that started it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pitvault.Pitvault"));

    pitvault::files::LocalFileSystem fs;
    pitvault::ui::QtPrompts prompts;
    pitvault::ui::QtTimers timers;
    pitvault::ui::QtFileWatcher watcher;
    pitvault::app::Application app(fs, prompts, timers);
    app.setGameProfileFolders(pitvault::app::gameProfileFolders(pitvault::ui::hostPlatform(), [](const char* name) {
        return pitvault::ui::pathFromQt(qEnvironmentVariable(name));
    }));
    // A corrupted settings file has been reported; the window is never built.
    if (!app.loadStartupSettings()) {
        return 1;
    }

    pitvault::ui::MainWindow window(app);
    app.attachView(window);
    app.attachWatcher(watcher);
    prompts.setParentWindow(&window);
    window.show();
    // Opened once the window stands where it will stay, so that its messages and question come over it.
    if (std::string path = pitvault::ui::profilePathArgument(argc, argv); !path.empty()) {
        window.whenShown([&app, path = std::move(path)] { app.openProfileAt(path); });
    }
    return QApplication::exec();
}
