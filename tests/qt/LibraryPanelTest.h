#pragma once

#include <QObject>
#include <memory>

#include "ui/qt/LibraryPanel.h"

namespace pitvault::ui {

// The car library's panel alone, shown and active, as the user meets it beside the garages.
class LibraryPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTableShowsEachRowInItsColumnsAndTheNoteUnderIt();
    void theFolderIsShownCutToFitAndWholeInItsTooltip();
    void chosenRowsStayChosenWhileTheirFilesRemain();
    void theFirstRowInSightStaysFirstAcrossNewRows();
    void modifiedSortsByTheTimeNotTheText();
    void typingASearchKeepsTheRowsWhoseCarPresetOrFileHoldIt();
    void enterAndADoubleClickActivateTheChosenRows();
    void deleteAsksToRemoveTheChosenRows();
    void filesAndASlotDroppedOnThePanelAreReported();
    void rowsDraggedOutCarryTheirFilesAsAFileManagerDoes();
    void aRowDroppedOnAGarageRowImportsIntoThatSlot();

private:
    std::unique_ptr<LibraryPanel> m_panel;
};

}  // namespace pitvault::ui
