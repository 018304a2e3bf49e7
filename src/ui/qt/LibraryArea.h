#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "app/Application.h"
#include "library/LibraryRows.h"

class QAction;
class QWidget;

namespace pitvault::ui {

class LibraryPanel;
class LibraryWatch;
class SlotDragAndDrop;

// The car library beside the garages: its panel, the reading of its folder, and what the panel's keys, clicks and
// drops run. The folder is read and followed only while the panel is shown.
class LibraryArea final : public QObject {
    Q_OBJECT

public:
    LibraryArea(app::Application& app, SlotDragAndDrop& dragAndDrop, QWidget* window);
    ~LibraryArea() override;
    LibraryArea(const LibraryArea&) = delete;
    LibraryArea& operator=(const LibraryArea&) = delete;

    LibraryPanel* panel() const { return m_panel; }
    // Tools > "Car library": shows and hides the panel; its state is the panel's.
    QAction* toggleAction() const { return m_toggle; }
    // Ctrl+F: the cursor in the search field, the panel shown first.
    QAction* searchAction() const { return m_search; }

    // The panel as the settings say it was at the last start.
    void showAsLastTime();
    // What View::setLibrary brings.
    void showRows(const std::vector<library::LibraryRow>& rows, const std::vector<library::LibraryCar>& cars,
                  const std::string& note);
    // What View::rescanLibrary asks.
    void readAgain();

signals:
    // The panel was shown or hidden: the window makes room for it or gives the room back.
    void shownChanged(bool shown);

private:
    void setShown(bool shown);
    // Runs `command` once the key, click or drop that asked for it has ended.
    void later(std::function<void()> command);

    app::Application& m_app;
    SlotDragAndDrop& m_dragAndDrop;
    LibraryPanel* m_panel = nullptr;
    LibraryWatch* m_watch = nullptr;
    QAction* m_toggle = nullptr;
    QAction* m_search = nullptr;
};

}  // namespace pitvault::ui
