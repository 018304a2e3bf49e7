#include "SlotDragAndDrop.h"

#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "GarageList.h"
#include "LibraryPanel.h"
#include "PathBytes.h"
#include "SlotDragData.h"
#include "core/SlotFiles.h"
#include "files/DragFolders.h"

namespace pitvault::ui {

void SlotDragAndDrop::attach(app::Garage garage, GarageList* list) {
    connect(list, &GarageList::rowDragStarted, this, [this, garage, list](int row) { dragRow(garage, list, row); });
    connect(list, &GarageList::droppedOnRow, this,
            [this, garage](int row, const QMimeData* data) { drop(garage, row, data); });
    connect(list, &GarageList::rowDroppedAt, this, [this, garage](int from, int to) {
        QTimer::singleShot(0, this, [this, garage, from, to] {
            m_app.moveRow(garage, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        });
    });
}

std::optional<std::string> SlotDragAndDrop::newDragFolder() {
    if (!m_dragFolders) {
        // Named by this process, so that a later run can tell the folder from one of a run that still goes on.
        m_dragFolders = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') +
                                                        QString::fromStdString(files::dragFolderTemplate()));
    }
    if (!m_dragFolders->isValid()) {
        return std::nullopt;
    }
    const QString folder = m_dragFolders->filePath(QString::number(++m_drags));
    if (!QDir().mkpath(folder)) {
        return std::nullopt;
    }
    return pathFromQt(folder);
}

void SlotDragAndDrop::dragRow(app::Garage garage, GarageList* list, int row) {
    const app::SlotRow slotRow{garage, static_cast<std::size_t>(row)};
    const std::optional<core::SlotTransfer> slot = m_app.startDrag(slotRow);
    if (!slot) {
        return;
    }
    std::vector<std::string> files;
    std::optional<std::string> slotFile;
    if (const std::optional<std::string> folder = newDragFolder()) {
        slotFile = m_app.writeDragFiles(slotRow, *folder);
        if (!slotFile) {
            // Why has been told; a half-made drag would leave the user guessing what it carries.
            return;
        }
        files.push_back(*slotFile);
        if (garage == app::Garage::Career) {
            files.push_back(core::partInventoryPath(*slotFile));
        }
    }
    const QPointer<QDrag> drag = new QDrag(list);
    drag->setMimeData(slotDragData(*slot, files));
    const QRect rowArea = list->visualItemRect(list->item(row));
    drag->setPixmap(list->viewport()->grab(rowArea));
    drag->setHotSpot(list->viewport()->mapFromGlobal(QCursor::pos()) - rowArea.topLeft());
    m_rowDragged = slotRow;
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_rowDragged.reset();
    // Taken by another program: a file manager, or another Pitvault window. A drop in this window is a move
    // or an import of its own.
    if (slotFile && action == Qt::CopyAction && drag && drag->target() == nullptr) {
        m_app.dragFilesTaken(*slot, *slotFile);
    }
}

namespace {

// A library row of a Career slot carries its part inventory file beside its slot file: the pair is one car.
std::vector<std::string> withoutInventories(const std::vector<std::string>& files) {
    std::vector<std::string> cars;
    for (const std::string& file : files) {
        if (std::ranges::none_of(files, [&](const std::string& other) {
                return other != file && core::partInventoryPath(other) == file;
            })) {
            cars.push_back(file);
        }
    }
    return cars;
}

}  // namespace

void SlotDragAndDrop::drop(app::Garage garage, int row, const QMimeData* data) {
    const app::SlotRow target{garage, static_cast<std::size_t>(row)};
    std::function<void()> command;
    if (std::optional<core::SlotTransfer> slot = draggedSlot(data)) {
        command = [this, target, slot = std::move(*slot)] { m_app.dropSlot(target, slot); };
    } else if (data->hasFormat(kLibraryRowsMimeType)) {
        // Several rows of the library go into the empty slots from this one on, as one import.
        command = [this, target, cars = withoutInventories(draggedFiles(data))] {
            m_app.dropLibraryRows(cars, target);
        };
    } else {
        command = [this, target, files = draggedFiles(data)] { m_app.dropFiles(files, target); };
    }
    QTimer::singleShot(0, this, std::move(command));
}

}  // namespace pitvault::ui
