#pragma once

#include <QObject>

namespace pitvault::ui {

// The window and the choosers on a screen of 1280 x 800 pixels at twice the normal scale, which leaves them 640 x 400.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void theWindowAndItsStatusLineStayOnTheScreen();
    void choosersStayOnTheScreenWithWholeDates();
    void theLibraryPanelAtItsSmallestFitsBesideTheGarages();
};

}  // namespace pitvault::ui
