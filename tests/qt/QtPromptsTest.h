/*
 * Declares a Qt Test suite for the file choosers, folder chooser and question boxes that QtPrompts
 * shows. Qt Test calls init before and cleanup after each test function, and again for each row of
 * test data. A slot ending in _data fills the table for the slot of the same name without that
 * ending, so the two names must change together.
 */
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "ui/qt/QtPrompts.h"

namespace pitvault::ui {

class QtPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFileFilterShowsFilesWithoutExtension();
    void choosersStartInTheRememberedFolderOrTheWorkingDirectory_data();
    void choosersStartInTheRememberedFolderOrTheWorkingDirectory();
    void saveChooserAddsTheDefaultExtension();
    void saveChooserOffersTheSuggestedNameInItsFolder();
    void choosersShowWholeSizesAndDates();
    void choosersOpenAtTheSizeTheUserLeftTheLastOneInThisRun();
    void cancelledChooserGivesNoPath();
    void folderChooserShowsFoldersAndGivesTheOneChosen();
    void boxesShowTheirTextAsWritten_data();
    void boxesShowTheirTextAsWritten();
    void closingTheQuestionIsCancel_data();
    void closingTheQuestionIsCancel();
    void onlyYesSavesWithoutABackup_data();
    void onlyYesSavesWithoutABackup();
    void choosersAndBoxesLeaveTheProgramIconToTheMainWindow();
    void changedFileQuestionDefaultsToCancel_data();
    void changedFileQuestionDefaultsToCancel();
    void saveThereQuestionDefaultsToCancel_data();
    void saveThereQuestionDefaultsToCancel();
    void damagedSettingsQuestionDefaultsToQuit_data();
    void damagedSettingsQuestionDefaultsToQuit();

private:
    std::unique_ptr<QWidget> m_mainWindow;
    // Declared after m_mainWindow, so destruction in reverse order removes the prompts while the
    // window still exists.
    std::unique_ptr<QtPrompts> m_prompts;
};

}  // namespace pitvault::ui
