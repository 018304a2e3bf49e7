#pragma once

#include <QObject>

namespace pitvault::ui {

// The open profile followed on the real disk, as the game saves it.
class FollowDiskTest : public QObject {
    Q_OBJECT

private slots:
    void aGameSaveIsReadInAndPitvaultsOwnSaveIsNot();
    void aProfileWhoseFolderIsRemovedIsFollowedOnceTheGameMakesItAgain();
};

}  // namespace pitvault::ui
