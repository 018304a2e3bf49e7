#pragma once

#include <QObject>
#include <memory>

#include "WindowSession.h"

namespace pitvault::ui {

// Slots dragged out of the lists, files and slots dropped on their rows, rows dragged into place.
class DragAndDropTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aRowUnderADragShowsWhereTheCarWillLand();
    void aSlotFileDroppedOnARowImportsIntoThatSlot();
    void aSlotFromAnotherWindowLandsInTheRowItIsDroppedOn();
    void aRowDraggedWithinItsListShowsALineWhereItGoesAndMovesThere();
    void severalFilesAreRefusedWithOneMessage();
    void draggingARowOutWritesItsFilesAndCarriesItsSlot();
    void anEmptyRowStartsNoDrag();
    void aRunEndedBySigtermTakesItsDragFolderAlong();

private:
    std::unique_ptr<WindowSession> m_session;
};

}  // namespace pitvault::ui
