#include "NormalScaleScreenTest.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "WindowSession.h"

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

}  // namespace pitvault::ui
