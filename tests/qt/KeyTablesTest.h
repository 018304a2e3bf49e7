#pragma once

#include <QObject>

namespace pitvault::ui {

// The key tables of the README, the manual page and the Windows release's README.txt, held against the window's own
// commands: a guide that names a key the window doesn't bind, or leaves a command out, fails.
class KeyTablesTest : public QObject {
    Q_OBJECT

private slots:
    void readmeTableNamesEveryCommandWithBothSystemsKeys();
    void manualPageNamesEveryCommandWithTheLinuxKeys();
    void windowsReadmeNamesEveryCommandWithTheWindowsKeys();
};

}  // namespace pitvault::ui
