/*
 * Connects the car library's panel, the watch that reads its folder and the application's library
 * commands. A scan goes from the watch to the application, and showRows turns rows and cars into
 * what the panel lists. What the user does in the panel goes the other way; apart from choosing a
 * row, it runs through later(), once the signal's handler has returned. The panel's visibility
 * decides whether the watch follows a folder.
 */
#include "LibraryArea.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

#include "CommandActions.h"
#include "LibraryPanel.h"
#include "LibraryWatch.h"
#include "SlotDragAndDrop.h"

namespace pitvault::ui {

LibraryArea::LibraryArea(app::Application& app, SlotDragAndDrop& dragAndDrop, QWidget* window)
    : QObject(window), m_app(app), m_dragAndDrop(dragAndDrop), m_panel(new LibraryPanel), m_watch(new LibraryWatch) {
    m_panel->setObjectName(QStringLiteral("libraryPanel"));
    // Hidden explicitly, so showing a parent widget does not bring the panel up with it.
    m_panel->hide();

    m_toggle = newLibraryPanelAction(window);
    m_toggle->setObjectName(QStringLiteral("carLibraryEntry"));
    // Bound to triggered, which setChecked in setShown does not emit, so setting the tick never
    // calls back here.
    connect(m_toggle, &QAction::triggered, this, [this](bool shown) { setShown(shown); });
    window->addAction(m_toggle);

    m_search = newLibrarySearchAction(window);
    connect(m_search, &QAction::triggered, this, [this] {
        // Shown first, as a hidden widget can't take the focus.
        setShown(true);
        m_panel->focusSearch();
    });
    window->addAction(m_search);

    connect(m_watch, &LibraryWatch::read, this, [this](const library::LibraryScan& scan) { m_app.showLibrary(scan); });
    connect(m_panel, &LibraryPanel::rowChosen, this, [this](const std::string& path) { m_app.chooseLibraryRow(path); });
    connect(m_panel, &LibraryPanel::rowsActivated, this, [this](const std::vector<std::string>& paths) {
        // The paths are captured by value: the signal's reference may be gone when the command
        // runs.
        later([this, paths] { m_app.importLibraryRows(paths); });
    });
    connect(m_panel, &LibraryPanel::removeRequested, this, [this](const std::vector<std::string>& paths) {
        later([this, paths] { m_app.removeLibraryRows(paths); });
    });
    connect(m_panel, &LibraryPanel::chooseFolderRequested, this, [this] {
        later([this] {
            // A false result leaves the panel and the watch on the folder they had.
            if (m_app.chooseLibraryFolder()) {
                m_panel->setFolder(m_app.libraryFolder());
                m_watch->follow(m_app.libraryFolder());
            }
        });
    });
    connect(m_panel, &LibraryPanel::filesDropped, this,
            [this](const std::vector<std::string>& paths) { later([this, paths] { m_app.copyIntoLibrary(paths); }); });
    connect(m_panel, &LibraryPanel::slotDropped, this,
            [this](const core::SlotTransfer&, const std::vector<std::string>& files) {
                // A row of this window is kept as Keep slot in library keeps it; another window's slot comes as the
                // files its drag wrote for it, copied in.
                if (const std::optional<app::SlotRow> row = m_dragAndDrop.rowDragged()) {
                    later([this, row = *row] { m_app.dropSlotOnLibrary(row); });
                } else {
                    later([this, files] { m_app.copyIntoLibrary(files); });
                }
            });
}

LibraryArea::~LibraryArea() {
    // Created without a parent, so the window's cleanup of its children would not delete it.
    delete m_watch;
}

void LibraryArea::showAsLastTime() {
    setShown(m_app.libraryShown());
}

void LibraryArea::setShown(bool shown) {
    m_toggle->setChecked(shown);
    if (shown == m_panel->isVisible()) {
        return;
    }
    m_panel->setVisible(shown);
    if (shown) {
        m_panel->setFolder(m_app.libraryFolder());
        m_watch->follow(m_app.libraryFolder());
    } else {
        m_watch->follow({});
    }
    // Written only on a change: showAsLastTime passes the stored value itself, so it stores
    // nothing.
    if (shown != m_app.libraryShown()) {
        m_app.setLibraryShown(shown);
    }
    emit shownChanged(shown);
}

void LibraryArea::showRows(const std::vector<library::LibraryRow>& rows, const std::vector<library::LibraryCar>& cars,
                           const std::string& note) {
    std::vector<LibraryPanelRow> panelRows;
    panelRows.reserve(cars.size());
    // Cars and rows pair by index, and the shorter list sets the end: 3 cars with 2 rows give 2
    // panel rows.
    for (std::size_t i = 0; i < cars.size() && i < rows.size(); ++i) {
        panelRows.push_back(libraryPanelRow(cars[i], rows[i]));
    }
    m_panel->setRows(std::move(panelRows), note);
}

void LibraryArea::readAgain() {
    if (m_panel->isVisible()) {
        m_panel->setFolder(m_app.libraryFolder());
        m_watch->follow(m_app.libraryFolder());
    }
}

void LibraryArea::later(std::function<void()> command) {
    // A zero timer fires from the event loop, and with this object as its context the command is
    // dropped if the object is destroyed first.
    QTimer::singleShot(0, this, std::move(command));
}

}  // namespace pitvault::ui
