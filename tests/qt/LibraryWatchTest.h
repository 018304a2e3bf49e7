/*
 * Runs the library folder watcher against real temporary folders, one private slot per case.
 */
#pragma once

#include <QObject>

namespace pitvault::ui {

class LibraryWatchTest : public QObject {
    Q_OBJECT

private slots:
    void aFileAddedChangedOrRemovedShowsWithinTwoSeconds();
    void aLibraryFolderMadeLaterIsSeen();
    void aReadOfAFolderNoLongerFollowedIsDropped();
};

}  // namespace pitvault::ui
