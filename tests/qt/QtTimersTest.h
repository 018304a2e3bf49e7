/*
 * Declares the Qt Test slots for the one-shot timers; each builds its own QtTimers.
 */
#pragma once

#include <QObject>

namespace pitvault::ui {

class QtTimersTest : public QObject {
    Q_OBJECT

private slots:
    void firedTimerRunsOnceAndIsGone();
    void cancelledTimerNeverRuns();
    void actionMayCancelItselfAndStartAnother();
};

}  // namespace pitvault::ui
