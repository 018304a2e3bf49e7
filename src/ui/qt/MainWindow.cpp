#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>
#include <tuple>
#include <utility>

#include "CommandActions.h"
#include "GarageList.h"
#include "LeftAlignedButton.h"
#include "LibraryArea.h"
#include "LibraryPanel.h"
#include "MenuIconStyle.h"
#include "PathBytes.h"
#include "PictureIcon.h"
#include "ScreenRoom.h"
#include "SlotDragAndDrop.h"
#include "SlotDragData.h"
#include "TooltipPlacer.h"
#include "core/SlotRules.h"

// Outside any namespace, as Q_INIT_RESOURCE requires; registering twice is harmless.
static void registerIconSet() {
    Q_INIT_RESOURCE(icons);
}

namespace pitvault::ui {

namespace {

constexpr QSize kMinimumWindowSize(300, 450);
constexpr QMargins kContentMargins(5, 10, 5, 10);
constexpr QMargins kToolBarMargins(5, 0, 5, 10);
// Both the tab pages and the two areas inside them keep this margin.
constexpr QMargins kAreaMargins(5, 10, 5, 10);
constexpr int kStatusAreaGap = 5;
constexpr int kFileLabelMargin = 2;
constexpr int kReloadColumnMinWidth = 200;
constexpr int kSlotButtonGapPadding = 5;
constexpr int kFileLabelWidthChars = 10;
constexpr QSize kToolIconSize(24, 24);
constexpr QSize kSlotIconSize(22, 22);

// Where each slot command's button stands in the column of either tab.
struct SlotButtonPlace {
    app::SlotButton button;
    app::Command command;
    // The button's object name on each garage's tab, indexed by the garage.
    std::array<const char*, core::kGarageCount> names;
    // A blank line follows the button, grouping the column.
    bool gapAfter;
};

const std::array<SlotButtonPlace, app::kSlotButtons.size()> kSlotButtonPlaces{{
    {app::SlotButton::ExportSlot, app::Command::ExportSlot, {"exportMyCarsSlotBtn", "exportCareerSlotBtn"}, false},
    {app::SlotButton::ImportSlot, app::Command::ImportSlot, {"importMyCarsSlotBtn", "importCareerSlotBtn"}, false},
    {app::SlotButton::ClearSlot, app::Command::ClearSlot, {"clearMyCarsSlotBtn", "clearCareerSlotBtn"}, true},
    {app::SlotButton::MoveSlotUp, app::Command::MoveSlotUp, {"myCarsMoveSlotUpBtn", "careerMoveSlotUpBtn"}, false},
    {app::SlotButton::MoveSlotDown,
     app::Command::MoveSlotDown,
     {"myCarsMoveSlotDownBtn", "careerMoveSlotDownBtn"},
     true},
    {app::SlotButton::ExportPreset, app::Command::ExportPreset, {"exportMyCarsPsetBtn", "exportCareerPsetBtn"}, false},
    {app::SlotButton::ImportPreset, app::Command::ImportPreset, {"importMyCarsPsetBtn", "importCareerPsetBtn"}, false},
}};

// QIcon scales pictures down but never up, so both resolutions go in.
void addPicture(QIcon& icon, const char* name) {
    const QString base = QStringLiteral(":/icons/") + QLatin1String(name);
    addBakedPicture(icon, base);
    addBakedPicture(icon, base + QStringLiteral("@2x"));
}

// The large picture first, so that it is the one offered where one size is taken.
QIcon windowIconSet() {
    QIcon icon;
    addPicture(icon, "largeIcon");
    addPicture(icon, "smallIcon");
    return icon;
}

QWidget* areaWithLayout(QBoxLayout* layout) {
    auto* area = new QWidget;
    area->setLayout(layout);
    layout->setContentsMargins(kAreaMargins);
    layout->setSpacing(0);
    return area;
}

}  // namespace

MainWindow::MainWindow(app::Application& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    registerIconSet();
    setDocument(std::nullopt, false);
    keepWithinScreen();
    setAcceptDrops(true);
    m_dragAndDrop = new SlotDragAndDrop(m_app, this);
    m_library = new LibraryArea(m_app, *m_dragAndDrop, this);
    connect(m_library, &LibraryArea::shownChanged, this, [this](bool shown) { makeRoomForLibrary(shown); });

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(kContentMargins);
    contentLayout->setSpacing(0);
    setCentralWidget(content);

    createToolBar(contentLayout);
    createTabs(contentLayout);
    createStatusArea(contentLayout);
    // A window left to size itself is kept to two thirds of the screen, which cuts the list short: it opens at its
    // natural size instead, every My Cars row in sight, so a click on a row never scrolls the list under the
    // pointer. Within the room the screen has.
    ensurePolished();
    resize(sizeHint().boundedTo(windowRoomOnScreen(*this)));
}

void MainWindow::setDocument(const std::optional<std::string>& fileName, bool modified) {
    const QString program = QStringLiteral("Pitvault for NFSU2");
    if (!fileName) {
        setWindowTitle(program);
        setWindowModified(false);
        return;
    }
    // Qt shows "[*]" as the unsaved-changes mark; one in the file name itself is doubled to stay as it is.
    QString name = displayText(*fileName);
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] \u2014 ") + program);
    setWindowModified(modified);
}

QAction* MainWindow::commandAction(app::Command command) {
    QAction* action = newCommandAction(command, commandIcon(command), this);
    connect(action, &QAction::triggered, this, [this, command] { m_app.run(command); });
    addAction(action);
    return action;
}

void MainWindow::createToolBar(QVBoxLayout* content) {
    // A tool-bar key obeys its action's state: while the command is off, the key does nothing.
    m_openAction = commandAction(app::Command::OpenProfile);
    m_saveAction = commandAction(app::Command::SaveProfile);
    m_saveAsAction = commandAction(app::Command::SaveProfileAs);
    m_reloadAction = commandAction(app::Command::ReloadProfile);
    m_undoAction = commandAction(app::Command::Undo);
    m_redoAction = commandAction(app::Command::Redo);
    for (QAction* action : {m_saveAction, m_saveAsAction, m_reloadAction}) {
        action->setEnabled(false);
    }
    m_openBtn = createToolButton("openProfileBtn", m_openAction);
    // Open's arrow, and its keys, give the profiles opened last and the ones the game keeps on this computer.
    m_profileMenu = new QMenu(this);
    m_profileMenu->setObjectName(QStringLiteral("profileMenu"));
    m_openBtn->setMenu(m_profileMenu);
    m_openBtn->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_profileMenu, &QMenu::aboutToShow, this, [this] { fillProfileMenu(); });
    m_profileMenuAction = newProfileMenuAction(this);
    connect(m_profileMenuAction, &QAction::triggered, this, [this] { profileMenuKbind(); });
    addAction(m_profileMenuAction);
    QToolButton* saveBtn = createToolButton("saveProfileBtn", m_saveAction);
    QToolButton* saveAsBtn = createToolButton("saveAsProfileBtn", m_saveAsAction);
    QToolButton* reloadBtn = createToolButton("reloadProfileBtn", m_reloadAction);
    m_undoBtn = createToolButton("undoBtn", m_undoAction);
    m_redoBtn = createToolButton("redoBtn", m_redoAction);
    setEditSteps(std::nullopt, std::nullopt);

    QAction* toolsAction = newToolsMenuAction(this);
    connect(toolsAction, &QAction::triggered, this, [this] { toolsMenuKbind(); });
    addAction(toolsAction);
    m_toolsBtn = createToolButton("toolsMenuBtn", toolsAction);
    m_toolsBtn->setPopupMode(QToolButton::InstantPopup);

    // Reload, Undo and Redo sit at the left of a column that takes the spare width, which keeps Tools at the right.
    auto* reloadColumn = new QWidget;
    reloadColumn->setMinimumWidth(kReloadColumnMinWidth);
    auto* reloadLayout = new QHBoxLayout(reloadColumn);
    reloadLayout->setContentsMargins(0, 0, 0, 0);
    reloadLayout->addWidget(reloadBtn);
    reloadLayout->addWidget(m_undoBtn);
    reloadLayout->addWidget(m_redoBtn);
    reloadLayout->addStretch();

    auto* toolBar = new QWidget;
    toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(toolBar);
    layout->setContentsMargins(kToolBarMargins);
    layout->setSpacing(0);
    layout->addWidget(m_openBtn);
    layout->addWidget(saveBtn);
    layout->addWidget(saveAsBtn);
    layout->addWidget(reloadColumn, 1);
    layout->addWidget(m_toolsBtn);
    content->addWidget(toolBar);
}

QToolButton* MainWindow::createToolButton(const char* objectName, QAction* action) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(objectName));
    button->setDefaultAction(action);
    button->setIconSize(kToolIconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

QMenu* MainWindow::toolsMenu() {
    if (m_toolsMenu == nullptr) {
        createToolsMenu();
        m_toolsBtn->setMenu(m_toolsMenu);
    }
    return m_toolsMenu;
}

void MainWindow::createToolsMenu() {
    m_toolsMenu = new QMenu(this);
    m_toolsMenu->setTearOffEnabled(false);
    auto* menuStyle = new MenuIconStyle(kToolIconSize.width());
    menuStyle->setParent(m_toolsMenu);
    m_toolsMenu->setStyle(menuStyle);
    // The entries' keys are the window's, wherever the focus is in it, with the menu closed as well.
    const auto commandEntry = [this](app::Command command) {
        QAction* entry = commandAction(command);
        m_toolsMenu->addAction(entry);
        return entry;
    };
    commandEntry(app::Command::AddXname);
    commandEntry(app::Command::ChangeSerializedXname);
    m_restoreBackupAction = commandEntry(app::Command::RestoreBackup);
    m_restoreBackupAction->setObjectName(QStringLiteral("restoreBackupEntry"));
    showRestoreState();
    // The entry is on while there is a backup, looked for as the menu opens; a key pressed while it is off looks
    // again, and the command says why when there is still none.
    keepKeysWhileOff(m_restoreBackupAction, this, [this] {
        showRestoreState();
        if (m_restoreBackupAction->isEnabled()) {
            m_restoreBackupAction->trigger();
        } else {
            m_app.run(app::Command::RestoreBackup);
        }
    });
    commandEntry(app::Command::OpenProfileInNewWindow);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_library->toggleAction());
    commandEntry(app::Command::KeepSlotInLibrary);
    commandEntry(app::Command::KeepGarageInLibrary);
    m_toolsMenu->addSeparator();
    commandEntry(app::Command::About);
    // Backups are looked for only when the entry can be seen: no command pays for a list it doesn't show.
    connect(m_toolsMenu, &QMenu::aboutToShow, this, [this] { showRestoreState(); });
}

void MainWindow::keepKeysWhileOff(const QAction* action, QWidget* scope, const std::function<void()>& refusal) {
    auto* keys = new QAction(scope);
    keys->setShortcuts(action->shortcuts());
    // Only one of the two holds the keys at a time, or Qt would find them ambiguous and run neither.
    keys->setEnabled(!action->isEnabled());
    connect(action, &QAction::enabledChanged, keys, [keys](bool enabled) { keys->setEnabled(!enabled); });
    connect(keys, &QAction::triggered, this, refusal);
    scope->addAction(keys);
}

void MainWindow::createTabs(QVBoxLayout* content) {
    m_notebook = new QTabWidget;
    m_notebook->setObjectName(QStringLiteral("mainNotebook"));
    // A slot dragged over the other garage's tab brings that list to the front, to be dropped there.
    m_notebook->tabBar()->setChangeCurrentOnDrag(true);
    m_notebook->tabBar()->setAcceptDrops(true);
    for (const SlotButtonPlace& place : kSlotButtonPlaces) {
        m_slotIcons[static_cast<std::size_t>(place.button)] = commandIcon(place.command);
    }
    QWidget* myCarsPage = new QWidget;
    m_tabs[core::garageIndex(app::Garage::MyCars)].page = myCarsPage;
    fillGarageTab(app::Garage::MyCars);
    m_notebook->addTab(myCarsPage, QStringLiteral("My Cars Garage"));
    QWidget* careerPage = new QWidget;
    m_tabs[core::garageIndex(app::Garage::Career)].page = careerPage;
    m_notebook->addTab(careerPage, QStringLiteral("Career Garage"));
    // Connected after the tabs exist: the first tab's arrival is not yet the first showing.
    connect(m_notebook, &QTabWidget::currentChanged, this, [this] {
        fillCareerTab();
        m_app.activeTab(shownGarage());
    });
    // The library stands to the right of the garages, so that a car is dragged straight from one to the other.
    auto* garagesAndLibrary = new QHBoxLayout;
    garagesAndLibrary->setContentsMargins(0, 0, 0, 0);
    garagesAndLibrary->addWidget(m_notebook, 1);
    garagesAndLibrary->addWidget(m_library->panel(), 1);
    content->addLayout(garagesAndLibrary, 1);
}

void MainWindow::makeRoomForLibrary(bool shown) {
    if (!isVisible()) {
        return;
    }
    ensurePolished();
    if (shown) {
        m_widthWithoutLibrary = width();
        resize(QSize(width() + m_library->panel()->sizeHint().width(), height()).boundedTo(windowRoomOnScreen(*this)));
        // Widened where it stands, the window could reach past the screen's right edge: it moves left as far as that.
        if (const QScreen* shownOn = screen()) {
            const QRect room = shownOn->availableGeometry();
            const QRect frame = frameGeometry();
            if (frame.right() > room.right()) {
                move(std::max(room.left(), room.right() - frame.width() + 1), y());
            }
        }
    } else {
        resize(std::max(minimumSizeHint().width(), m_widthWithoutLibrary.value_or(width())), height());
    }
}

void MainWindow::setLibrary(const std::vector<library::LibraryRow>& rows, const std::vector<library::LibraryCar>& cars,
                            const std::string& note) {
    m_library->showRows(rows, cars, note);
}

void MainWindow::rescanLibrary() {
    m_library->readAgain();
}

MainWindow::GarageTab& MainWindow::tab(app::Garage garage) {
    if (garage == app::Garage::Career) {
        fillCareerTab();
    }
    return m_tabs[core::garageIndex(garage)];
}

void MainWindow::fillCareerTab() {
    if (GarageTab& career = m_tabs[core::garageIndex(app::Garage::Career)]; career.list == nullptr) {
        fillGarageTab(app::Garage::Career);
    }
}

// The first expose of the window is painted as soon as it has been handled; the rest is made from
// the event loop right after that.
void MainWindow::finishAfterFirstPaint() {
    windowHandle()->installEventFilter(this);
}

void MainWindow::finishBuilding() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    fillCareerTab();
    toolsMenu();
    showFoundProfiles(m_app.foundProfileCount());
    m_library->showAsLastTime();
    placeTooltipsBelowControls();
    setWindowIcon(windowIconSet());
    if (m_whenShown) {
        std::exchange(m_whenShown, nullptr)();
    }
}

void MainWindow::whenShown(std::function<void()> action) {
    if (m_finished) {
        action();
        return;
    }
    m_whenShown = std::move(action);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { finishBuilding(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fillGarageTab(app::Garage garage) {
    static constexpr std::array<const char*, core::kGarageCount> kListNames{"myCarsListbox", "careerListbox"};
    GarageTab& garageTab = m_tabs[core::garageIndex(garage)];

    auto* list = new GarageList;
    list->setObjectName(QLatin1String(kListNames[core::garageIndex(garage)]));
    list->setSlotCount(static_cast<int>(core::garageSlotCount(garage)));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setEnabled(false);
    list->setEmptyHint(emptyListHint());
    connect(list, &GarageList::rowChosen, this,
            [this, garage](int row) { m_app.chooseRow(garage, static_cast<std::size_t>(row)); });
    m_dragAndDrop->attach(garage, list);
    garageTab.list = list;
    auto* listLayout = new QVBoxLayout;
    listLayout->addWidget(list);

    auto* buttonLayout = new QVBoxLayout;
    const int gapHeight = fontMetrics().height() + 2 * kSlotButtonGapPadding;
    for (const SlotButtonPlace& place : kSlotButtonPlaces) {
        const std::size_t index = static_cast<std::size_t>(place.button);
        // Its keys are the window's while its button is in sight, on the shown tab alone; window keys are looked up
        // before the focused widget sees them, so the tab bar and the lists never take Ctrl+Page Up/Down for their
        // own navigation. One that is off runs the command all the same, which keeps to the same rules as the
        // button and says on the status line why it does nothing.
        QAction* action = newCommandAction(place.command, m_slotIcons[index], garageTab.page);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, command = place.command] { m_app.run(command); });
        keepKeysWhileOff(action, garageTab.page, [this, command = place.command] { m_app.run(command); });
        auto* button = new LeftAlignedButton(action);
        button->setObjectName(QLatin1String(place.names[core::garageIndex(garage)]));
        button->setIconSize(kSlotIconSize);
        if (m_tooltipPlacer != nullptr) {
            m_tooltipPlacer->watch(button);
        }
        garageTab.actions[index] = action;
        buttonLayout->addWidget(button);
        if (place.gapAfter) {
            buttonLayout->addSpacing(gapHeight);
        }
    }
    buttonLayout->addStretch();
    QWidget* buttonArea = areaWithLayout(buttonLayout);
    buttonArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* pageLayout = new QHBoxLayout(garageTab.page);
    pageLayout->setContentsMargins(kAreaMargins);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(areaWithLayout(listLayout), 1);
    pageLayout->addWidget(buttonArea);
}

void MainWindow::createStatusArea(QVBoxLayout* content) {
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_fileLabel = new QLabel;
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_fileLabel->setTextFormat(Qt::PlainText);
    m_fileLabel->setWordWrap(false);
    m_fileLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label asks for ten characters only, so a long path is cut at the right instead of widening the window.
    m_fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_fileLabel->setMinimumSize(m_fileLabel->fontMetrics().averageCharWidth() * kFileLabelWidthChars,
                                m_fileLabel->fontMetrics().height());

    auto* statusArea = new QVBoxLayout;
    statusArea->setContentsMargins(0, kStatusAreaGap, 0, 0);
    statusArea->setSpacing(0);
    statusArea->addWidget(separator);
    auto* labelRow = new QVBoxLayout;
    labelRow->setContentsMargins(kFileLabelMargin, kFileLabelMargin, kFileLabelMargin, kFileLabelMargin);
    labelRow->addWidget(m_fileLabel);
    statusArea->addLayout(labelRow);
    content->addLayout(statusArea);
}

void MainWindow::placeTooltipsBelowControls() {
    m_tooltipPlacer = new TooltipPlacer(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            m_tooltipPlacer->watch(control);
        }
    }
}

void MainWindow::toolsMenuKbind() {
    toolsMenu()->popup(m_toolsBtn->mapToGlobal(QPoint(0, m_toolsBtn->height())));
}

void MainWindow::profileMenuKbind() {
    m_profileMenu->popup(m_openBtn->mapToGlobal(QPoint(0, m_openBtn->height())));
}

void MainWindow::fillProfileMenu() {
    m_profileMenu->clear();
    // The menu opens under Open and may reach the screen's right edge.
    const QScreen* shown = screen();
    const int room = shown->availableGeometry().right() - m_openBtn->mapToGlobal(QPoint(0, 0)).x();
    const app::ProfileMenu menu = m_app.profileMenu(room);
    const auto addEntries = [this](const std::vector<app::ProfileMenuEntry>& entries) {
        for (const app::ProfileMenuEntry& entry : entries) {
            // A name's "&" would otherwise mark the key of the entry.
            QString text = displayText(entry.text);
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction* action = m_profileMenu->addAction(text);
            action->setEnabled(entry.available);
            // Opened once the menu has closed, as a drop is: the open may ask about unsaved changes.
            connect(action, &QAction::triggered, this, [this, path = entry.path] {
                QTimer::singleShot(0, this, [this, path] { m_app.openProfileAt(path); });
            });
        }
    };
    addEntries(menu.recent);
    if (!menu.recent.empty() && !menu.found.empty()) {
        m_profileMenu->addSeparator();
    }
    addEntries(menu.found);
    if (menu.recent.empty() && menu.found.empty()) {
        m_profileMenu->addAction(QStringLiteral("No profile was opened yet, and none was found on this computer."))
            ->setEnabled(false);
    }
    showFoundProfiles(menu.found.size());
}

QString MainWindow::emptyListHint() const {
    QString hint = QStringLiteral("Open your NFSU2 save profile: ") + keyText(m_openAction->shortcut()[0]);
    if (m_foundProfiles == 0) {
        return hint;
    }
    const QString menuKey = keyText(m_profileMenuAction->shortcut()[0]);
    return hint + QStringLiteral("\nor ") + menuKey +
           (m_foundProfiles == 1 ? QStringLiteral(" for the profile found on this computer")
                                 : QStringLiteral(" for the %1 profiles found on this computer").arg(m_foundProfiles));
}

void MainWindow::showFoundProfiles(std::size_t count) {
    m_foundProfiles = count;
    for (const GarageTab& garageTab : m_tabs) {
        if (garageTab.list != nullptr) {
            garageTab.list->setEmptyHint(emptyListHint());
        }
    }
}

app::Garage MainWindow::shownGarage() const {
    return m_notebook->currentWidget() == m_tabs[core::garageIndex(app::Garage::Career)].page ? app::Garage::Career
                                                                                              : app::Garage::MyCars;
}

QAction* MainWindow::toolAction(app::ToolButton button) const {
    switch (button) {
        case app::ToolButton::Save:
            return m_saveAction;
        case app::ToolButton::SaveAs:
            return m_saveAsAction;
        case app::ToolButton::Reload:
            return m_reloadAction;
    }
    return nullptr;
}

void MainWindow::setListRows(app::Garage garage, const std::vector<std::string>& rows) {
    GarageList* list = tab(garage).list;
    // The new rows are the same slots: replacing them is no new choice by the user.
    const QSignalBlocker blocker(list);
    const std::optional<int> highlighted = list->highlightedRow();
    if (list->count() == static_cast<int>(rows.size())) {
        for (int row = 0; row < list->count(); ++row) {
            list->item(row)->setText(displayText(rows[static_cast<std::size_t>(row)]));
        }
    } else {
        list->clear();
        for (const std::string& row : rows) {
            list->addItem(displayText(row));
        }
    }
    // From its first rows on, a list always shows which slot the commands act on: slot 1 at first.
    if (!list->highlightedRow() && list->count() > 0) {
        list->setCurrentRow(highlighted && *highlighted < list->count() ? *highlighted : 0);
    }
}

void MainWindow::selectRow(app::Garage garage, int row) {
    tab(garage).list->highlightRow(row);
}

void MainWindow::setListEnabled(app::Garage garage, bool enabled) {
    tab(garage).list->setEnabled(enabled);
}

void MainWindow::setSlotButtonEnabled(app::Garage garage, app::SlotButton button, bool enabled) {
    tab(garage).actions[static_cast<std::size_t>(button)]->setEnabled(enabled);
}

void MainWindow::setToolButtonEnabled(app::ToolButton button, bool enabled) {
    toolAction(button)->setEnabled(enabled);
}

void MainWindow::showGarage(app::Garage garage) {
    m_notebook->setCurrentWidget(m_tabs[core::garageIndex(garage)].page);
}

void MainWindow::setEditSteps(const std::optional<std::string>& undoWhat, const std::optional<std::string>& redoWhat) {
    for (const auto& [action, button, what] :
         {std::tuple{m_undoAction, m_undoBtn, undoWhat}, std::tuple{m_redoAction, m_redoBtn, redoWhat}}) {
        const QString verb = action->iconText();
        // "Undo clear My Cars slot 3", or "Undo" with nothing to undo.
        const QString step = what ? verb + QLatin1Char(' ') + QString::fromStdString(*what) : verb;
        action->setEnabled(what.has_value());
        action->setToolTip(tipNamingKey(step, action->shortcut()[0]));
        button->setAccessibleName(step);
    }
}

void MainWindow::showRestoreState() {
    m_restoreBackupAction->setEnabled(m_app.restoreBackupAvailable());
}

void MainWindow::setStatusText(const std::string& text, const std::string& whole) {
    const QString shown = displayText(text);
    m_fileLabel->setText(shown);
    // A path shortened to fit the window, or a message wider than the line, is there whole for the pointer that
    // rests on it.
    const bool cut =
        whole != text || m_fileLabel->fontMetrics().horizontalAdvance(shown) > m_fileLabel->contentsRect().width();
    m_fileLabel->setToolTip(cut ? displayText(whole) : QString());
}

int MainWindow::windowWidth() const {
    return width();
}

void MainWindow::keepWithinScreen() {
    const QSize room = windowRoomOnScreen(*this);
    setMinimumSize(boundedMinimumSize(kMinimumWindowSize, room));
    // Before the first showing the window is given its natural size once its controls exist, within the room.
    if (isVisible() && (width() > room.width() || height() > room.height())) {
        resize(size().boundedTo(room));
    }
}

void MainWindow::followScreen(QScreen* shown) {
    disconnect(m_screenWatch);
    m_screenWatch = connect(shown, &QScreen::availableGeometryChanged, this, [this] { keepWithinScreen(); });
    keepWithinScreen();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // From now on the window keeps to the room of the screen it is on, whichever that is.
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::followScreen);
        followScreen(screen());
        finishAfterFirstPaint();
        // Showing the first tab is the first tab change.
        m_app.activeTab(shownGarage());
    }
}

// The status line is fitted to the window's width, which only a resize of the window changes.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_app.fileLabelResizeCheck();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    keepWithinScreen();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_app.mayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Beside the lists only files are taken, to be opened as a profile; a slot lands on a row or nowhere.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!draggedSlot(event->mimeData()) && !draggedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (draggedSlot(event->mimeData())) {
        return;
    }
    std::vector<std::string> files = draggedFiles(event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    // The open may ask about unsaved changes; the program the file came from waits for the drop to end.
    QTimer::singleShot(0, this, [this, files = std::move(files)] { m_app.dropFiles(files, std::nullopt); });
}

}  // namespace pitvault::ui
