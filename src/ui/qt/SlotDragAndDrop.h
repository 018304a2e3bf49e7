#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"

class QMimeData;

namespace pitvault::ui {

class GarageList;

// The drags and drops of the two lists. A row dragged out carries its slot for another Pitvault window and its
// slot file (with the part inventory file for Career), written for the drag, for a file manager; a drop on a
// row runs the command it stands for once the drop has ended, so the program the drag came from is not kept
// waiting by a question.
class SlotDragAndDrop final : public QObject {
    Q_OBJECT

public:
    explicit SlotDragAndDrop(app::Application& app, QObject* parent = nullptr) : QObject(parent), m_app(app) {}

    void attach(app::Garage garage, GarageList* list);
    // A drag of `row` as the user starts it; returns once it has been dropped or cancelled.
    void dragRow(app::Garage garage, GarageList* list, int row);
    // The row of this window whose drag is under way, while it is: a drop elsewhere in the window knows then that the
    // slot it brings is one of this window's own.
    std::optional<app::SlotRow> rowDragged() const { return m_rowDragged; }

private:
    // What `data` brings to `row`, as a drop there takes it.
    void drop(app::Garage garage, int row, const QMimeData* data);
    // A folder of its own for each drag's files, so that two cars of one name never meet; none when the
    // system has no room for one, and the drag then carries the slot alone.
    std::optional<std::string> newDragFolder();

    app::Application& m_app;
    std::unique_ptr<QTemporaryDir> m_dragFolders;
    int m_drags = 0;
    std::optional<app::SlotRow> m_rowDragged;
};

}  // namespace pitvault::ui
