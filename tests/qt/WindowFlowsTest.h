#pragma once

#include <QObject>
#include <memory>

#include "WindowSession.h"

namespace pitvault::ui {

// A user's stories with the slot commands and the Tools menu, told through the real window.
class WindowFlowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void movingASlotUpKeepsTheMovedCarChosenAndSaysWhereItWent_data();
    void movingASlotUpKeepsTheMovedCarChosenAndSaysWhereItWent();
    void exportingACareerSlotByKeyWritesItsTwoFiles();
    void importingASlotFileIntoMyCarsSlot10NamesTheRowAndSavesTheSlot();
    void addingAnXnameFromTheToolsMenuRenamesTheSlotShowingItsHash();
    void aSerializedPresetSavedFromTheToolsMenuIsToldOnTheStatusLine();
    void aBackupChosenInTheRestoreListReplacesTheProfile();
    void aCarTakenFromTheLibraryGoesIntoTheSelectedSlot();

private:
    std::unique_ptr<WindowSession> m_session;
};

}  // namespace pitvault::ui
