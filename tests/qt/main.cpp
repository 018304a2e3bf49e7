#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "DialogsTest.h"
#include "DragAndDropTest.h"
#include "FollowDiskTest.h"
#include "KeyTablesTest.h"
#include "LibraryPanelTest.h"
#include "LibraryWatchTest.h"
#include "MainWindowTest.h"
#include "OpenFromOutsideTest.h"
#include "PictureIconTest.h"
#include "ProfileMenuTest.h"
#include "ProgramLookTest.h"
#include "QtPromptsTest.h"
#include "QtTimersTest.h"
#include "WindowFlowsTest.h"
#include "ui/qt/ProgramStyle.h"

int main(int argc, char* argv[]) {
    // Also when started outside CTest (by hand or by an IDE), the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The toolkit's file chooser keeps its columns in the user's configuration folder: every run starts from an empty
    // one of its own, and leaves the user's alone.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    // The program's own style, as the window meets it in use.
    QApplication::setStyle(new pitvault::ui::ProgramStyle);
    int failures = 0;
    {
        pitvault::ui::MainWindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::WindowFlowsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::OpenFromOutsideTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::DragAndDropTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::ProfileMenuTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::ProgramLookTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::PictureIconTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::QtPromptsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::DialogsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::FollowDiskTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::LibraryWatchTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::QtTimersTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::KeyTablesTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::LibraryPanelTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
