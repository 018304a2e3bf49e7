#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/Application.h"
#include "support/FakeFileSystem.h"
#include "support/FakePrompts.h"
#include "support/FakeSecondWindow.h"
#include "support/FakeTimers.h"
#include "ui/qt/MainWindow.h"

class QWidget;

namespace pitvault::ui {

// The real main window over a fake disk, scripted prompts and a hand-moved clock, shown and
// active as the user would meet it.
struct WindowSession {
    // Loads the settings, builds the window, shows it and waits until it is active and wholly built; false when any
    // step fails.
    bool start();

    template <typename Widget>
    Widget* find(const char* objectName) const {
        return window->findChild<Widget*>(QLatin1String(objectName));
    }

    // Opens a profile of the right size, every byte zero, through the Open button, as a user would.
    void openProfile(const std::string& path = "/p/save1");
    void openProfile(const std::string& path, files::Bytes bytes);
    // One key stroke as the keyboard delivers it to `target`, with the text it would carry.
    static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
    // Export slot's key pressed in the shown tab's list: the command runs on the slot that the slot commands act on.
    void pressExportSlotKey();
    // The name that Export slot's chooser suggests, its key pressed and the chooser cancelled: the car of the slot that
    // the slot commands act on now, with the slot file's extension; empty when no chooser opens. The request is left
    // out of those the test looks at.
    std::string exportSuggestedName();

    test::FakeFileSystem fs;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeSecondWindow secondWindow;
    app::Application app{fs, prompts, timers};
    std::unique_ptr<MainWindow> window;
};

// A status-line text holding paths as the window shows them on this platform: Windows' paths take backslashes.
QString shownPaths(QString text);

}  // namespace pitvault::ui
