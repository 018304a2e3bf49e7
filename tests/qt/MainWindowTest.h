#pragma once

#include <QObject>
#include <memory>

#include "WindowSession.h"

namespace pitvault::ui {

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it, and for a function with a
    // _data partner around each row. Both are found by name, so renaming either one silently stops
    // the calls.
    void init();
    void cleanup();

    void controlsStartWithTheirTextsAndStates_data();
    void controlsStartWithTheirTextsAndStates();
    void windowStartsWithEmptyDisabledListsOnTheFirstTab();
    void theCareerTabIsFilledOnceACommandReachesItBeforeTheFirstPaint();
    void theToolsMenuIsMadeAfterTheFirstPaint();
    void aProfileFromTheCommandLineWaitsForTheWindowToBeShown();
    void theRestoreEntryLooksForABackupAsTheMenuOpens();
    void toolsMenuListsItsEntries();
    void openFillsBothListsAndEnablesTheControls();
    void shortcutsBeforeOpen_data();
    void shortcutsBeforeOpen();
    void toolBarShortcutsActOnlyWhileTheirButtonIsEnabled();
    void slotShortcutsPressTheButtonOfTheShownTab_data();
    void slotShortcutsPressTheButtonOfTheShownTab();
    void aKeyOfACommandThatIsOffSaysWhy_data();
    void aKeyOfACommandThatIsOffSaysWhy();
    void undoAndRedoTakeTheEditBackAndMakeItAgainFromTheirButtonsAndKeys();
    void theTitleNamesTheOpenFileAndMarksUnsavedChanges();
    void aNameFromOutsideShowsItsHiddenCharactersWrittenOut();
    void anEmptyListSaysHowToFillIt();
    void tabMovesThroughTheControlsInReadingOrder();
    void ctrlPageKeysMoveSlotsInsteadOfSwitchingTabs_data();
    void ctrlPageKeysMoveSlotsInsteadOfSwitchingTabs();
    void selectingARowRunsTheSelectionHandlerOfItsGarage();
    void choosingTheHighlightedRowAgainRunsTheSelectionHandler_data();
    void choosingTheHighlightedRowAgainRunsTheSelectionHandler();
    void aRowStaysHighlightedOnceAProfileIsOpen();
    void listsShowBothScrollBarsAtAllTimes();
    void rowsShowTheirSlotNumbersInAColumnOfTheirOwn();
    void tabChangesFollowTheShownTabAndKeepHighlightedRows();
    void newRowsKeepTheHighlightedRow();
    void altTOpensToolsMenuUnderItsButton_data();
    void altTOpensToolsMenuUnderItsButton();
    void toolsKeysRunTheirMenuEntries_data();
    void toolsKeysRunTheirMenuEntries();
    void tooltipsAppearJustBelowTheirControl_data();
    void tooltipsAppearJustBelowTheirControl();
    void everyTooltipWaitsForTheOneSecondRest();
    void theListShowsWhetherTheKeysGoToIt();
    void slotButtonsShowTheirIconsAtTheirLeftEdge();
    void longStatusTextNeverWidensTheWindow();
    void widthChangesRefitTheFileLine();
    void closingWithoutChangesAsksNothing();
    void closingWithChangesAsksAndCancelKeepsTheWindow();

private:
    // A pointer lets the session be replaced between cases, while this object lives for the whole
    // run.
    std::unique_ptr<WindowSession> m_session;
};

}  // namespace pitvault::ui
