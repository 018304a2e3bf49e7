#include <QApplication>
#include <QTest>

#include "DialogsTest.h"
#include "MainWindowTest.h"
#include "QtTimersTest.h"

int main(int argc, char* argv[]) {
    // Also when started outside CTest (by hand or by an IDE), the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    int failures = 0;
    {
        pitvault::ui::MainWindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::DialogsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        pitvault::ui::QtTimersTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
