#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "SmallScreenTest.h"
#include "ui/qt/ProgramStyle.h"

int main(int argc, char* argv[]) {
    // Also when started outside CTest, the tests get their screen and need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PITVAULT_SMALL_SCREEN_CONFIG);
        qputenv("QT_SCALE_FACTOR", "2");
    }
    // The toolkit's file chooser keeps its columns in the user's configuration folder: every run starts from an empty
    // one of its own, and leaves the user's alone.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    QApplication::setStyle(new pitvault::ui::ProgramStyle);
    pitvault::ui::SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
