#include "NormalScaleScreenTest.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "WindowSession.h"
#include "ui/qt/LibraryPanel.h"
#include "ui/qt/ScreenRoom.h"

namespace pitvault::ui {

namespace {

constexpr int kMyCarsSlots = 20;

}  // namespace

void NormalScaleScreenTest::initTestCase() {
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(available == QSize(1280, 800) || available == QSize(1024, 600));
}

// A click on a row never scrolls the list under the pointer: at its natural size the window has room for every row.
void NormalScaleScreenTest::theWindowOpensShowingEveryMyCarsRow() {
    WindowSession session;
    QVERIFY(session.start());
    const QSize opened = session.window->size();
    session.openProfile("/p/save1");

    const auto* list = session.find<QListWidget>("myCarsListbox");
    QCOMPARE(list->count(), kMyCarsSlots);
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(kMyCarsSlots - 1))));
    QCOMPARE(session.window->size(), opened);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(session.window->frameGeometry()));
}

// The car library's panel stands beside the garages' tabs: their widths add up, and the taller of the two sets the
// height. At their natural sizes the window has room on the laptop's screen, as tall as it opens now; at their
// smallest on the netbook's too.
void NormalScaleScreenTest::theLibraryPanelFitsBesideTheGarages() {
    WindowSession session;
    QVERIFY(session.start());
    const MainWindow& window = *session.window;
    const auto* tabs = session.find<QTabWidget>("mainNotebook");
    const QSize room = windowRoomOnScreen(window);
    LibraryPanel panel;
    panel.setRows({}, "3 files are not cars");

    const QSize smallest = panel.minimumSizeHint();
    QVERIFY(std::max(window.minimumWidth(), window.minimumSizeHint().width()) + smallest.width() <= room.width());
    QVERIFY(smallest.height() <= tabs->minimumSizeHint().height());
    const QSize natural = panel.sizeHint();
    QVERIFY(natural.height() <= tabs->sizeHint().height());
    if (QGuiApplication::primaryScreen()->geometry().width() >= 1280) {
        QVERIFY(window.sizeHint().width() + natural.width() <= room.width());
    }
}

}  // namespace pitvault::ui
