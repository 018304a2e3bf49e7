#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "NormalScaleScreenTest.h"
#include "ui/qt/ProgramStyle.h"

int main(int argc, char* argv[]) {
    // Also when started outside CTest, the tests get a screen and need no display: the laptop's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PITVAULT_LAPTOP_SCREEN_CONFIG);
    }
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    QApplication::setStyle(new pitvault::ui::ProgramStyle);
    pitvault::ui::NormalScaleScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
