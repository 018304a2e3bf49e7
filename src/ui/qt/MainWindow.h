#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/Application.h"
#include "app/Command.h"
#include "app/Controls.h"
#include "app/View.h"

class QAction;
class QLabel;
class QMenu;
class QScreen;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace pitvault::ui {

class GarageList;
class LibraryArea;
class SlotDragAndDrop;
class TooltipPlacer;

// The program's one window: it lays out the controls, hands every click, key and selection to its
// command and shows what the commands put into the view. Each command has one action, which holds its texts, icon,
// keys and state; its buttons and menu entry show it.
class MainWindow final : public QMainWindow, public app::View {
    Q_OBJECT

public:
    explicit MainWindow(app::Application& app, QWidget* parent = nullptr);

    void setListRows(app::Garage garage, const std::vector<std::string>& rows) override;
    void selectRow(app::Garage garage, int row) override;
    void setListEnabled(app::Garage garage, bool enabled) override;
    void setSlotButtonEnabled(app::Garage garage, app::SlotButton button, bool enabled) override;
    void setToolButtonEnabled(app::ToolButton button, bool enabled) override;
    void showGarage(app::Garage garage) override;
    void setEditSteps(const std::optional<std::string>& undoWhat, const std::optional<std::string>& redoWhat) override;
    void setDocument(const std::optional<std::string>& fileName, bool modified) override;
    void setStatusText(const std::string& text, const std::string& whole) override;
    int windowWidth() const override;
    void setLibrary(const std::vector<library::LibraryRow>& rows, const std::vector<library::LibraryCar>& cars,
                    const std::string& note) override;
    void rescanLibrary() override;

    // Runs `action` once the window has been painted on the screen, where the window manager has placed it: a
    // message box of the action's then opens over the window, not where the window was before it was placed.
    void whenShown(std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window manager's frame, which the room on the screen leaves out, is known once it has framed the window;
    // framing it moves it.
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct GarageTab {
        QWidget* page = nullptr;
        GarageList* list = nullptr;
        // Each tab's slot commands have actions of their own, in the states the last selection on it left.
        std::array<QAction*, app::kSlotButtons.size()> actions{};
    };

    void createToolBar(QVBoxLayout* content);
    QAction* commandAction(app::Command command);
    QToolButton* createToolButton(const char* objectName, QAction* action);
    // Qt gives the keys of an action that is off to the widget with the focus, where a list would take Ctrl+Page Up
    // for its own. A command that says why it does nothing keeps its keys: while its action is off they run
    // `refusal` wherever `scope` is in sight, and its buttons stay off.
    void keepKeysWhileOff(const QAction* action, QWidget* scope, const std::function<void()>& refusal);
    // Opens the Tools menu where a click on its button opens it.
    void toolsMenuKbind();
    // Opens the menu of profiles where a click on Open's arrow opens it.
    void profileMenuKbind();
    // The menu of profiles as the disk is now, each entry opening its profile as Open does.
    void fillProfileMenu();
    // What an empty list says: how to open a profile, and where the profiles found on this computer are.
    QString emptyListHint() const;
    void showFoundProfiles(std::size_t count);
    // The Tools menu, made the first time it is needed.
    QMenu* toolsMenu();
    // Restore backup is on while the open profile has a whole backup in the folder as it is now.
    void showRestoreState();
    void createToolsMenu();
    void createTabs(QVBoxLayout* content);
    // The window widens by the room the library's panel takes, and gives it back when the panel is hidden.
    void makeRoomForLibrary(bool shown);
    // Fills a garage's tab page with its list and its column of slot buttons.
    void fillGarageTab(app::Garage garage);
    // What the first paint doesn't show is made once the window has first been painted: the Career
    // tab (sooner when it is shown or a command reaches it; until then its page stays empty), the
    // Tools menu (sooner when it is opened), the keys, the tooltips' placing and the window's icon.
    void finishAfterFirstPaint();
    void finishBuilding();
    void fillCareerTab();
    void createStatusArea(QVBoxLayout* content);
    void placeTooltipsBelowControls();
    // The minimum size, and the size itself, shrink to what the window's screen has room for.
    void keepWithinScreen();
    void followScreen(QScreen* shown);

    // The garage's controls, the Career tab's filled first.
    GarageTab& tab(app::Garage garage);
    // The garage's controls as they are: an unfilled Career tab has none.
    const GarageTab& tab(app::Garage garage) const { return m_tabs[core::garageIndex(garage)]; }
    // The garage of the tab in front.
    app::Garage shownGarage() const;
    QAction* toolAction(app::ToolButton button) const;

    app::Application& m_app;
    SlotDragAndDrop* m_dragAndDrop = nullptr;
    LibraryArea* m_library = nullptr;
    // The window's width before the library's panel made it wider: what it shrinks back to.
    std::optional<int> m_widthWithoutLibrary;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_reloadAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_restoreBackupAction = nullptr;
    // Undo's and Redo's buttons name the step they would take for the screen reader.
    QToolButton* m_undoBtn = nullptr;
    QToolButton* m_redoBtn = nullptr;
    QToolButton* m_toolsBtn = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QToolButton* m_openBtn = nullptr;
    QMenu* m_profileMenu = nullptr;
    QAction* m_profileMenuAction = nullptr;
    // The game's profiles found on this computer when last looked for.
    std::size_t m_foundProfiles = 0;
    QTabWidget* m_notebook = nullptr;
    std::array<GarageTab, core::kGarageCount> m_tabs{};
    // Both button columns show the same pictures: each is decoded once and shared.
    std::array<QIcon, app::kSlotButtons.size()> m_slotIcons;
    TooltipPlacer* m_tooltipPlacer = nullptr;
    QLabel* m_fileLabel = nullptr;
    bool m_shownOnce = false;
    bool m_finished = false;
    std::function<void()> m_whenShown;
    QMetaObject::Connection m_screenWatch;
};

}  // namespace pitvault::ui
