#pragma once

#include <QObject>

namespace pitvault::ui {

// The window at the normal scale on a screen that has room for it: a laptop's 1280 x 800, or a netbook's 1024 x 600,
// where a window left to size itself would be cut to two thirds of the screen's height.
class NormalScaleScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void theWindowOpensShowingEveryMyCarsRow();
    void theLibraryPanelFitsBesideTheGarages();
};

}  // namespace pitvault::ui
