/*
 * Checks one-shot timers against the real Qt event loop: that they fire once, can be cancelled,
 * and let an action cancel its own timer. Times are a few milliseconds, and the waits run the
 * event loop.
 */
#include "QtTimersTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "ui/qt/QtTimers.h"

namespace pitvault::ui {

void QtTimersTest::firedTimerRunsOnceAndIsGone() {
    QtTimers timers;
    int runs = 0;
    const app::TimerHandle handle = timers.startOneShot(5, [&runs] { ++runs; });

    QTRY_COMPARE(runs, 1);
    // Deferred deletions are delivered here by hand, so the count of child timers below does not
    // depend on when the loop would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(timers.findChildren<QTimer*>().isEmpty());
    timers.cancel(handle);
    timers.cancel(handle + 100);
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

void QtTimersTest::cancelledTimerNeverRuns() {
    QtTimers timers;
    int cancelledRuns = 0;
    int laterRuns = 0;
    const app::TimerHandle cancelled = timers.startOneShot(5, [&cancelledRuns] { ++cancelledRuns; });
    timers.startOneShot(20, [&laterRuns] { ++laterRuns; });

    timers.cancel(cancelled);

    // The 20 ms timer is the yardstick: once it has run, the cancelled 5 ms one is long overdue.
    QTRY_COMPARE(laterRuns, 1);
    QCOMPARE(cancelledRuns, 0);
}

void QtTimersTest::actionMayCancelItselfAndStartAnother() {
    QtTimers timers;
    app::TimerHandle first = 0;
    int followUps = 0;
    first = timers.startOneShot(5, [&] {
        // The handle is captured by reference because it is assigned after startOneShot returns.
        timers.cancel(first);
        timers.startOneShot(5, [&followUps] { ++followUps; });
    });

    QTRY_COMPARE(followUps, 1);
}

}  // namespace pitvault::ui
