#include "ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <optional>
#include <string>
#include <utility>

#include "MainWindow.h"
#include "PathBytes.h"
#include "ProgramLook.h"
#include "QtFileWatcher.h"
#include "QtPrompts.h"
#include "QtSecondWindow.h"
#include "QtTimers.h"
#include "QtTrash.h"

#ifndef Q_OS_WIN
#include "TerminationSignal.h"
#endif
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/GameProfileFolders.h"
#include "files/DragFolders.h"
#include "files/LocalFileSystem.h"
#include "files/ProcessForFiles.h"

#ifdef Q_OS_WIN
#include <QMessageBox>
#else
#include <cstdio>
#endif

namespace pitvault::ui {

namespace {

// As command-line programs tell a wrong use of their arguments.
constexpr int kExitArgumentsRefused = 2;

// Told where the user started the program from. The Windows program has no console to print to: there, a message
// box.
void tell(const std::string& text, bool refusal) {
#ifdef Q_OS_WIN
    const QString title = QStringLiteral("Pitvault");
    const QString shown = displayLines(text).trimmed();
    if (refusal) {
        QMessageBox::warning(nullptr, title, shown);
    } else {
        QMessageBox::information(nullptr, title, shown);
    }
#else
    std::fputs(text.c_str(), refusal ? stderr : stdout);
#endif
}

// The exit code when the arguments end the program before its window is built; none when it starts.
std::optional<int> endedByArguments(const app::CommandLine& commandLine) {
    switch (commandLine.request) {
        case app::CommandLine::Request::Start:
            break;
        case app::CommandLine::Request::ShowUsage:
            tell(app::usageText(), false);
            return 0;
        case app::CommandLine::Request::ShowVersion:
            tell(app::versionText(), false);
            return 0;
        case app::CommandLine::Request::Refuse:
            tell(commandLine.refusal, true);
            return kExitArgumentsRefused;
    }
    return std::nullopt;
}

}  // namespace

int runProgram(int argc, char* argv[], const std::function<void()>& beforeShow) {
    files::prepareProcessForFiles();
#ifndef Q_OS_WIN
    // The usage and the version print without a display to show a window on. Arguments that start with one of Qt's
    // own options are read again below, once QApplication has taken those.
    if (const app::CommandLine first = app::readCommandLine(programArguments(argc, argv));
        first.request == app::CommandLine::Request::ShowUsage ||
        first.request == app::CommandLine::Request::ShowVersion) {
        return *endedByArguments(first);
    }
#endif
    QApplication application(argc, argv);
    setProgramLook(systemWantsDarkApps);
    // The desktop groups the window with the menu entry that started it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pitvault.Pitvault"));
    const app::CommandLine commandLine = app::readCommandLine(programArguments(argc, argv));
    if (const std::optional<int> exitCode = endedByArguments(commandLine)) {
        return *exitCode;
    }

    // Runs that were killed left their folders of dragged-out files behind.
    files::removeStaleDragFolders(pathFromQt(QDir::tempPath()));

    files::LocalFileSystem fs;
    QtPrompts prompts;
    QtTimers timers;
    QtFileWatcher watcher;
    QtSecondWindow secondWindow;
    QtTrash trash;
    app::Application app(fs, prompts, timers);
    app.setGameProfilePlaces(app::gameProfilePlaces(
        files::hostPlatform(), [](const char* name) { return pathFromQt(qEnvironmentVariable(name)); }));
    // What kept the program from starting has been told; the window is never built.
    if (!app.startUp()) {
        return 1;
    }

    MainWindow window(app);
    app.attachView(window);
    app.attachWatcher(watcher);
    app.attachSecondWindow(secondWindow);
    app.attachTrash(trash);
    prompts.setParentWindow(&window);
    if (beforeShow) {
        beforeShow();
    }
    window.show();
    // Opened once the window stands where it will stay, so that its messages and question come over it.
    if (std::string path = absoluteProfilePath(commandLine.profile); !path.empty()) {
        window.whenShown([&app, path = std::move(path)] { app.openProfileAt(path); });
    }
#ifndef Q_OS_WIN
    const TerminationSignal termination;
#endif
    return QApplication::exec();
}

}  // namespace pitvault::ui
