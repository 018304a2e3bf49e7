#pragma once

#include <QObject>

namespace pitvault::ui {

// The program's own dialogs, shown without a modal loop and driven by key events, as a user would.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void addXnameOpensWithTheCallersValues();
    void addXnameHashFollowsTheNameAsStored();
    void addXnameFieldsRefuseEditsTheirRulesForbid();
    void addXnameReturnStoresOnlyWhileOkIsEnabled();
    void addXnameEscapeAndCloseButtonCancel();
    void addXnameRefusedOkKeepsTheDialogAsItWas();
    void exportPresetOpensWithTheFileName();
    void exportPresetReturnGivesTheChoices();
    void exportPresetRefusesNonAsciiNames();
    void performanceDialogOffersEveryChoice();
    void serializedXnameWaitsForAKeyAndForApply();
    void restoreBackupListsTheRowsAndGivesTheOneChosen();
    void restoreBackupShowsALongRowWholeOnTheScreen();
    void formButtonsStandApartAndTitlesFit();
    void theFocusedButtonWearsARingThatTheDefaultOneLacks();
    void promptsRunTheDialogsModally();
};

}  // namespace pitvault::ui
