#pragma once

#include <QObject>

namespace pitvault::ui {

// Open's split button: its menu of the profiles opened last and the game's profiles found on this computer, Alt+O,
// and the empty list's word on how many were found.
class ProfileMenuTest : public QObject {
    Q_OBJECT

private slots:
    void openIsASplitButtonWhoseArrowOpensTheMenu();
    void theMenuListsRecentThenFoundProfilesAndOpensTheChosenOne();
    void altOOpensTheMenuUnderOpen_data();
    void altOOpensTheMenuUnderOpen();
    void theEmptyListTellsHowManyProfilesWereFound_data();
    void theEmptyListTellsHowManyProfilesWereFound();
};

}  // namespace pitvault::ui
