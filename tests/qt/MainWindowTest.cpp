/*
 * Drives a real main window over a fake file system, recorded prompts and timers moved by hand,
 * and checks what the user sees: titles, rows, buttons, tooltips, shortcuts and the status line.
 * init starts a new WindowSession and cleanup drops it around each test and each row of a data
 * table, so each begins without an open profile. The tests find controls by object name, act
 * through clicks, keys or the window's own setters, then read the widgets and what the fakes
 * recorded. Three cases build a second window by hand to look at it before it is shown.
 */
#include "MainWindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <array>

#include "support/ProfileBuilder.h"
#include "ui/qt/GarageList.h"
#include "ui/qt/SlotNumberDelegate.h"

namespace pitvault::ui {

namespace {

// The lists count rows from 0 while the texts count slots from 1, so row 3 is slot 4 and the last
// My Cars row is 19.
constexpr int kMyCarsSlots = 20;
constexpr int kCareerSlots = 5;

// Simulated keys go to the widget that a real key would reach. The result is null when nothing in
// the application has the focus.
QWidget* focusedWidget() {
    return QApplication::focusWidget();
}

// Zero bytes, except for a car in My Cars slot 3: its hash bytes sit at 1196 + 2 * 1072 + 24.
files::Bytes profileWithACarInMyCarsSlot3() {
    files::Bytes bytes(54966, 0);
    const std::array<std::uint8_t, 4> hash{0x5E, 0x37, 0x48, 0xBE};
    // Only the four hash bytes are set. The build after them stays zero, which is what lets the
    // entry from knowTheZeroBuild match this slot.
    std::copy(hash.begin(), hash.end(), bytes.begin() + 3364);
    return bytes;
}

// The preset history knows the build of 748 zero bytes, which every slot of that profile holds.
void knowTheZeroBuild(test::FakeFileSystem& fs) {
    // The entry is found by its key, which belongs to the build's content. Its presetName and
    // lastDate come back in the status line when a row with that build is chosen.
    const std::string history =
        R"({"9adddd55865dc2c75e2e191c84de5979": {"presetName": "MY SUPRA", "lastPath": "/p/presets/My Supra.bin", )"
        R"("lastDate": "2026-01-02 03:04:05"}})";
    fs.put("Pitvault_presetHistory.json", files::Bytes(history.begin(), history.end()));
}

// visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the list
// around it. The row has to be in sight for its centre to lie there.
void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}

// The tooltip window on screen, if any.
QLabel* shownTooltip() {
    // Qt shows a tooltip in a top-level window of its own and not as a child of its control, so
    // the search goes over the top-level windows. The first visible one is taken, whichever
    // control it belongs to; callers compare its text.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::ToolTip && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

// An empty string stands for no tooltip, so a test can compare or wait on the text without a null
// check.
QString shownTooltipText() {
    const QLabel* tip = shownTooltip();
    return tip ? tip->text() : QString();
}

}  // namespace

// When a check fails in init, Qt Test skips the test function, so the tests can use m_session
// without looking at it first.
void MainWindowTest::init() {
    m_session = std::make_unique<WindowSession>();
    QVERIFY(m_session->start());
}

// The tooltip belongs to the application and not to the session, so it is hidden here. Left up, it
// could be found by shownTooltip in the next test.
void MainWindowTest::cleanup() {
    QToolTip::hideText();
    m_session.reset();
}

// Qt Test calls a _data function before the test of the same name and then runs that test once for
// each row, with init and cleanup around each run.
void MainWindowTest::controlsStartWithTheirTextsAndStates_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("enabled");
    // The object name is also the name of the row, so a failure tells which control it is about.
    const auto row = [](const char* name, const char* text, const char* toolTip, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text) << QString::fromLatin1(toolTip)
                            << enabled;
    };
    row("openProfileBtn", "Open", "Open profile (Ctrl+O)", true);
    row("saveProfileBtn", "Save", "Save profile (Ctrl+S)", false);
    row("saveAsProfileBtn", "Save As...",
        "Save profile as... (Ctrl+Shift+S)\nSave a copy as...: the window stays on the opened file", false);
    row("reloadProfileBtn", "Reload Profile", "Reload profile (Ctrl+R)", false);
    row("toolsMenuBtn", "Tools...", "Tools (Alt+T)", true);
    row("exportMyCarsSlotBtn", "Export slot", "Export slot (Ctrl+E)", false);
    row("importMyCarsSlotBtn", "Import slot", "Import slot (Ctrl+I)", false);
    row("clearMyCarsSlotBtn", "Clear slot", "Clear slot (Ctrl+Delete)", false);
    row("myCarsMoveSlotUpBtn", "Move slot up", "Move slot up (Ctrl+Page Up)", false);
    row("myCarsMoveSlotDownBtn", "Move slot down", "Move slot down (Ctrl+Page Down)", false);
    row("exportMyCarsPsetBtn", "Export as preset", "Export as preset (Ctrl+Shift+E)", false);
    row("importMyCarsPsetBtn", "Import preset", "Import preset (Ctrl+Shift+I)", false);
    row("exportCareerSlotBtn", "Export slot", "Export slot (Ctrl+E)", false);
    row("importCareerSlotBtn", "Import slot", "Import slot (Ctrl+I)", false);
    row("clearCareerSlotBtn", "Clear slot", "Clear slot (Ctrl+Delete)", false);
    row("careerMoveSlotUpBtn", "Move slot up", "Move slot up (Ctrl+Page Up)", false);
    row("careerMoveSlotDownBtn", "Move slot down", "Move slot down (Ctrl+Page Down)", false);
    row("exportCareerPsetBtn", "Export as preset", "Export as preset (Ctrl+Shift+E)", false);
    row("importCareerPsetBtn", "Import preset", "Import preset (Ctrl+Shift+I)", false);
}

void MainWindowTest::controlsStartWithTheirTextsAndStates() {
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, enabled);
    const auto* button = m_session->find<QAbstractButton>(objectName.toLatin1().constData());
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->isEnabled(), enabled);
    // Asks for the pixmap at the size the button uses, so an icon that is set but has no picture
    // to give fails too.
    QVERIFY(!button->icon().pixmap(button->iconSize()).isNull());
}

void MainWindowTest::windowStartsWithEmptyDisabledListsOnTheFirstTab() {
    const MainWindow& window = *m_session->window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Pitvault for NFSU2"));
    QCOMPARE(window.minimumSize(), QSize(300, 450));
    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    QVERIFY(!iconSizes.isEmpty());
    QCOMPARE(iconSizes.first(), QSize(32, 32));
    QVERIFY(iconSizes.contains(QSize(16, 16)));

    const auto* notebook = m_session->find<QTabWidget>("mainNotebook");
    QVERIFY(notebook);
    QCOMPARE(notebook->count(), 2);
    QCOMPARE(notebook->tabText(0), QStringLiteral("My Cars Garage"));
    QCOMPARE(notebook->tabText(1), QStringLiteral("Career Garage"));
    QCOMPARE(notebook->currentIndex(), 0);

    for (const char* name : {"myCarsListbox", "careerListbox"}) {
        const auto* list = m_session->find<QListWidget>(name);
        QVERIFY2(list, name);
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }
    // The focus policy is a set of bits. Masking it accepts a policy that takes clicks as well as
    // Tab.
    QVERIFY(m_session->find<QToolButton>("toolsMenuBtn")->focusPolicy() & Qt::TabFocus);
    QCOMPARE(m_session->find<QLabel>("fileLabel")->text(), QString());

    // Showing the first tab is the first tab change: once a profile is open, the slot commands act on My Cars.
    m_session->openProfile("/p/save1", test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build());
    // The four hash bytes given for slot 1 make the car a SKYLINE, and the suggested file name is
    // that name with .u2cc. No tab or row was clicked before this.
    QCOMPARE(m_session->exportSuggestedName(), std::string("SKYLINE.u2cc"));
}

// The extra session is not started and only supplies an app for a window built by hand. The window
// is declared after it and so destroyed before it, which matters because the window was built on
// that app.
void MainWindowTest::theCareerTabIsFilledOnceACommandReachesItBeforeTheFirstPaint() {
    WindowSession unshown;
    QVERIFY(unshown.app.startUp());
    MainWindow window(unshown.app);
    // The list has to be missing at this point, or finding it later would prove nothing about when
    // it is made.
    QVERIFY(!window.findChild<QListWidget*>(QStringLiteral("careerListbox")));

    window.setListRows(app::Garage::Career, {"A", "B"});

    const auto* list = window.findChild<GarageList*>(QStringLiteral("careerListbox"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    // Filling the list also highlights its first row, with no click and no paint before it.
    QCOMPARE(list->highlightedRow(), std::optional<int>(0));
    // The buttons come along with the list, so one call with rows is enough to make the tab's
    // controls.
    QVERIFY(window.findChild<QAbstractButton*>(QStringLiteral("importCareerPsetBtn")));
}

void MainWindowTest::theToolsMenuIsMadeAfterTheFirstPaint() {
    WindowSession unshown;
    QVERIFY(unshown.app.startUp());
    MainWindow window(unshown.app);
    unshown.app.attachView(window);
    // A null result means that the entry has not been made yet, although the window is built and
    // attached.
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("restoreBackupEntry")));

    window.show();
    // The entry may need some turns of the event loop after show, so the search is repeated while
    // events run.
    QTRY_VERIFY(window.findChild<QAction*>(QStringLiteral("restoreBackupEntry")));
}

// The counter tells the steps apart: 0 while the window is hidden even though events run, 1 once
// it is shown, and 2 after another action is handed to the window already on screen.
void MainWindowTest::aProfileFromTheCommandLineWaitsForTheWindowToBeShown() {
    WindowSession unshown;
    QVERIFY(unshown.app.startUp());
    MainWindow window(unshown.app);
    unshown.app.attachView(window);
    int runs = 0;
    window.whenShown([&] {
        // Counted before the check, because a QVERIFY that fails in the lambda returns from the
        // lambda alone and would otherwise leave the count short.
        ++runs;
        // By then the window stands on the screen, for a message box to open over it.
        QVERIFY(window.windowHandle() && window.windowHandle()->isExposed());
    });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);

    window.show();
    QTRY_COMPARE(runs, 1);
    // One more turn of the event loop gives an unwanted second run the chance to happen before the
    // count is read again.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
    // Asked once the window is up, the action runs at once.
    window.whenShown([&] { ++runs; });
    // No events are run before this check, so the second action must have run inside whenShown
    // itself.
    QCOMPARE(runs, 2);
}

// Whether there is a backup is looked up each time the menu pops up, so the same entry goes from
// off to on between two popups with no command run in between.
void MainWindowTest::theRestoreEntryLooksForABackupAsTheMenuOpens() {
    WindowSession& session = *m_session;
    session.openProfile();
    QMenu* menu = session.find<QToolButton>("toolsMenuBtn")->menu();
    auto* entry = session.find<QAction>("restoreBackupEntry");
    menu->popup(QPoint());
    QVERIFY(!entry->isEnabled());
    menu->hide();

    // Made by another window while this one ran no command.
    QVERIFY(session.fs.createDirectory("Pitvault_backups"));
    // The name begins with that of the open file, save1. The backup is put straight into the fake
    // file system, so the app is not told of it and can only find it by looking.
    session.fs.put("Pitvault_backups/save1-b86493d2-20261216-210405", files::Bytes(54966, 0));
    menu->popup(QPoint());
    QVERIFY(entry->isEnabled());
    menu->hide();
}

// The actions are checked by position with the separators counted in: those are 4 and 8, so Car
// library is 5 and About is 9. toolsKeysRunTheirMenuEntries_data uses the same positions, so a new
// entry in the middle means changing both.
void MainWindowTest::toolsMenuListsItsEntries() {
    const QMenu* menu = m_session->find<QToolButton>("toolsMenuBtn")->menu();
    QVERIFY(menu);
    QVERIFY(!menu->isTearOffEnabled());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 10);
    // Qt draws the part after the tab character as the key text at the entry's right side; it does
    // not bind the key.
    QCOMPARE(actions[0]->text(), QStringLiteral("Add XNAME...\tCtrl-A"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Change XNAME in serialized preset file...\tCtrl-Shift-C"));
    QCOMPARE(actions[2]->text(), QStringLiteral("Restore backup...\tCtrl-Shift-R"));
    QCOMPARE(actions[3]->text(), QStringLiteral("Open profile in new window...\tCtrl-N"));
    QVERIFY(actions[4]->isSeparator());
    QCOMPARE(actions[5]->text(), QStringLiteral("Car library\tCtrl-L"));
    QCOMPARE(actions[6]->text(), QStringLiteral("Keep slot in library\tCtrl-K"));
    QCOMPARE(actions[7]->text(), QStringLiteral("Keep garage in library"));
    QVERIFY(actions[8]->isSeparator());
    QCOMPARE(actions[9]->text(), QStringLiteral("About...\tF1"));
    for (const QAction* action : {actions[0], actions[1], actions[2], actions[3], actions[5], actions[9]}) {
        QVERIFY(!action->icon().isNull());
    }
    for (const QAction* action : {actions[0], actions[1], actions[3], actions[5], actions[9]}) {
        QVERIFY(action->isEnabled());
    }
    // Until a profile with a backup is open.
    QVERIFY(!actions[2]->isEnabled());
    // The library's panel is hidden until the player asks for it.
    QVERIFY(actions[5]->isCheckable());
    QVERIFY(!actions[5]->isChecked());

    // The recorded prompts keep the box instead of showing it, so the command returns at once and
    // the box can be read.
    actions[9]->trigger();
    QCOMPARE(m_session->prompts.boxes.size(), std::size_t{1});
    QCOMPARE(m_session->prompts.boxes[0].kind, std::string("information"));
    QCOMPARE(m_session->prompts.boxes[0].title, std::string("About Pitvault"));
}

void MainWindowTest::openFillsBothListsAndEnablesTheControls() {
    m_session->openProfile();

    // The one chooser is the question of openProfile itself. With no box after it, the file was
    // read without a complaint.
    QCOMPARE(m_session->prompts.chooserRequests.size(), std::size_t{1});
    QVERIFY(m_session->prompts.boxes.empty());
    const auto* myCars = m_session->find<QListWidget>("myCarsListbox");
    const auto* career = m_session->find<QListWidget>("careerListbox");
    QCOMPARE(myCars->count(), kMyCarsSlots);
    QCOMPARE(career->count(), kCareerSlots);
    QCOMPARE(myCars->item(0)->text(), QStringLiteral("(empty)"));
    // The window opened with room for every row.
    QCOMPARE(myCars->verticalScrollBar()->maximum(), 0);
    QVERIFY(myCars->isEnabled());
    QVERIFY(career->isEnabled());
    int namedButtons = 0;
    for (const QAbstractButton* button : m_session->window->findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        // Leaves out buttons that have no such name, like the ones Qt makes for its own widgets.
        if (name.endsWith(QStringLiteral("Btn"))) {
            ++namedButtons;
            // Nothing is there to undo or redo yet, and every slot is empty: of the slot buttons, only the
            // imports are on.
            const bool editStep = name == QStringLiteral("undoBtn") || name == QStringLiteral("redoBtn");
            const bool slotButton = name.contains(QStringLiteral("Slot")) || name.contains(QStringLiteral("Pset"));
            // For example, exportMyCarsSlotBtn holds Slot and does not begin with import, so it
            // must be off. importCareerPsetBtn begins with import, and openProfileBtn holds
            // neither Slot nor Pset, so both must be on.
            const bool off = editStep || (slotButton && !name.startsWith(QStringLiteral("import")));
            QVERIFY2(button->isEnabled() != off, qPrintable(name));
        }
    }
    // With the library's "Choose library folder..." among them, hidden with its panel.
    QCOMPARE(namedButtons, 22);
}

// choosers and boxes are how many file choosers and message boxes the key may bring up. Caps Lock
// changes the text of a key event but not its key or modifiers, so the two Ctrl+O rows differ in
// their letter alone.
void MainWindowTest::shortcutsBeforeOpen_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("choosers");
    QTest::addColumn<int>("boxes");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+O opens") << Qt::Key_O << ctrl << "o" << 1 << 0;
    QTest::newRow("Ctrl+O with Caps Lock opens") << Qt::Key_O << ctrl << "O" << 1 << 0;
    QTest::newRow("Ctrl+Shift+O opens") << Qt::Key_O << ctrlShift << "O" << 1 << 0;
    QTest::newRow("Ctrl+S does nothing") << Qt::Key_S << ctrl << "s" << 0 << 0;
    QTest::newRow("Ctrl+Shift+S does nothing") << Qt::Key_S << ctrlShift << "S" << 0 << 0;
    QTest::newRow("Ctrl+R does nothing") << Qt::Key_R << ctrl << "r" << 0 << 0;
    QTest::newRow("Ctrl+C does nothing") << Qt::Key_C << ctrl << "c" << 0 << 0;
    QTest::newRow("F1 shows the about box") << Qt::Key_F1 << Qt::KeyboardModifiers() << "" << 0 << 1;
}

void MainWindowTest::shortcutsBeforeOpen() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, choosers);
    QFETCH(int, boxes);

    WindowSession::press(focusedWidget(), key, modifiers, text);

    QCOMPARE(static_cast<int>(m_session->prompts.chooserRequests.size()), choosers);
    QCOMPARE(static_cast<int>(m_session->prompts.boxes.size()), boxes);
    // Whatever the row expects of choosers and boxes, no key may write a file while no profile is
    // open.
    QCOMPARE(m_session->fs.writeCalls(), 0);
}

// Each part presses a key while its button is on, turns the button off and presses again: what the
// fakes count must grow the first time and stand still the second. The parts share one session and
// depend on their order, since the saves made first leave the backup that Restore backup needs
// later.
void MainWindowTest::toolBarShortcutsActOnlyWhileTheirButtonIsEnabled() {
    WindowSession& session = *m_session;
    session.openProfile();
    auto* list = session.find<QListWidget>("myCarsListbox");
    list->setFocus();

    // Save, with Caps Lock off and on.
    for (const char* text : {"s", "S"}) {
        const int writes = session.fs.writeCalls();
        WindowSession::press(list, Qt::Key_S, Qt::ControlModifier, QString::fromLatin1(text));
        // Asks for more writes and not for an exact number, since a save also makes a backup.
        QVERIFY2(session.fs.writeCalls() > writes, text);
    }
    // Turned off directly on the window while the profile stays open, so the button's state alone
    // can stop the key.
    session.window->setToolButtonEnabled(app::ToolButton::Save, false);
    const int writes = session.fs.writeCalls();
    WindowSession::press(list, Qt::Key_S, Qt::ControlModifier, QStringLiteral("s"));
    QCOMPARE(session.fs.writeCalls(), writes);

    // Save As asks for the new file, with Caps Lock off and on.
    for (const char* text : {"S", "s"}) {
        // Counts from what is already there, since openProfile has asked for a file once and each
        // turn of this loop asks again.
        const std::size_t asked = session.prompts.chooserRequests.size();
        WindowSession::press(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QString::fromLatin1(text));
        QCOMPARE(session.prompts.chooserRequests.size(), asked + 1);
        QCOMPARE(session.prompts.chooserRequests.back().title, std::string("Save NFSU2 profile as..."));
    }
    session.window->setToolButtonEnabled(app::ToolButton::SaveAs, false);
    const std::size_t asked = session.prompts.chooserRequests.size();
    WindowSession::press(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("S"));
    QCOMPARE(session.prompts.chooserRequests.size(), asked);

    // Reload reads the file again; one that shrank on disk is refused with an error box.
    session.fs.put("/p/save1", files::Bytes(100, 0));
    WindowSession::press(list, Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
    QCOMPARE(session.prompts.boxes.size(), std::size_t{1});
    QCOMPARE(session.prompts.boxes.back().kind, std::string("error"));
    // Ctrl+Shift+R is Restore backup's, which the saves above gave a backup to.
    WindowSession::press(list, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("R"));
    // Still one box. Had Ctrl+Shift+R been taken for Reload, the short file would have raised a
    // second one.
    QCOMPARE(session.prompts.boxes.size(), std::size_t{1});
    QCOMPARE(session.prompts.backupListings.size(), std::size_t{1});
    session.window->setToolButtonEnabled(app::ToolButton::Reload, false);
    // With its backups gone, Ctrl+Shift+R finds nothing to restore as it is pressed.
    const Result<std::vector<std::string>> backups = session.fs.listFiles("Pitvault_backups");
    // With an empty list the loop below would remove nothing, and the test would no longer show
    // that the saves had made a backup.
    QVERIFY(backups && !backups->empty());
    for (const std::string& name : *backups) {
        // The listing holds bare file names, so the folder is put in front of each.
        QVERIFY(session.fs.remove("Pitvault_backups/" + name));
    }
    // Both keys are pressed before the counts are read. Reload is off and no backup is left, so
    // the one box and the one listing are those from before.
    WindowSession::press(list, Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
    WindowSession::press(list, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("R"));
    QCOMPARE(session.prompts.boxes.size(), std::size_t{1});
    QCOMPARE(session.prompts.backupListings.size(), std::size_t{1});
}

// Each row pairs a key with the two buttons that share it, one in each garage. The tab in front
// decides which of them the key runs.
void MainWindowTest::slotShortcutsPressTheButtonOfTheShownTab_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("myCarsButton");
    QTest::addColumn<QString>("careerButton");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+E") << Qt::Key_E << ctrl << "exportMyCarsSlotBtn"
                            << "exportCareerSlotBtn";
    QTest::newRow("Ctrl+I") << Qt::Key_I << ctrl << "importMyCarsSlotBtn"
                            << "importCareerSlotBtn";
    QTest::newRow("Ctrl+Delete") << Qt::Key_Delete << ctrl << "clearMyCarsSlotBtn"
                                 << "clearCareerSlotBtn";
    QTest::newRow("Ctrl+Page Up") << Qt::Key_PageUp << ctrl << "myCarsMoveSlotUpBtn"
                                  << "careerMoveSlotUpBtn";
    QTest::newRow("Ctrl+Page Down") << Qt::Key_PageDown << ctrl << "myCarsMoveSlotDownBtn"
                                    << "careerMoveSlotDownBtn";
    QTest::newRow("Ctrl+Shift+E") << Qt::Key_E << ctrlShift << "exportMyCarsPsetBtn"
                                  << "exportCareerPsetBtn";
    QTest::newRow("Ctrl+Shift+I") << Qt::Key_I << ctrlShift << "importMyCarsPsetBtn"
                                  << "importCareerPsetBtn";
}

// Counts the runs of both buttons' actions, so a key that reaches the wrong garage or both garages
// is caught. The steps build on each other: no profile, then My Cars in front, then Career.
void MainWindowTest::slotShortcutsPressTheButtonOfTheShownTab() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, myCarsButton);
    QFETCH(QString, careerButton);
    WindowSession& session = *m_session;
    // What a click on either button runs.
    QAction* myCars = session.find<QAbstractButton>(myCarsButton.toLatin1().constData())->actions().constFirst();
    QAction* career = session.find<QAbstractButton>(careerButton.toLatin1().constData())->actions().constFirst();
    QSignalSpy myCarsClicks(myCars, &QAction::triggered);
    QSignalSpy careerClicks(career, &QAction::triggered);
    // The focus is looked up at each press, as it moves from one list to the other in between.
    const auto press = [&] { WindowSession::press(focusedWidget(), key, modifiers, QString()); };

    press();
    QCOMPARE(myCarsClicks.count(), 0);

    // Every slot holds a car, and the third rows are chosen: each command may run there.
    session.openProfile("/p/save1", test::ProfileBuilder().build());
    auto* myCarsList = session.find<QListWidget>("myCarsListbox");
    myCarsList->setCurrentRow(2);
    myCarsList->setFocus();
    press();
    QCOMPARE(myCarsClicks.count(), 1);
    QCOMPARE(careerClicks.count(), 0);

    session.find<QTabWidget>("mainNotebook")->setCurrentIndex(1);
    auto* careerList = session.find<QListWidget>("careerListbox");
    // Career's first row would not do here, as it can be neither cleared nor moved up. The third
    // of the five rows has a neighbour on each side.
    careerList->setCurrentRow(2);
    careerList->setFocus();
    press();
    // My Cars stays at 1, so the second press went to Career alone.
    QCOMPARE(myCarsClicks.count(), 1);
    QCOMPARE(careerClicks.count(), 1);
}

// offControl is the object name of a button or of a Tools menu entry, and why is the text that the
// file label must show after the key.
void MainWindowTest::aKeyOfACommandThatIsOffSaysWhy_data() {
    QTest::addColumn<bool>("profileOpen");
    QTest::addColumn<int>("shownTab");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("offControl");
    QTest::addColumn<QString>("why");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+E without a profile") << false << 0 << Qt::Key_E << ctrl << "exportMyCarsSlotBtn"
                                              << "Open a profile first: Ctrl+O";
    // The list in front would take the key for its own move otherwise.
    QTest::newRow("Ctrl+Page Up on My Cars slot 1") << true << 0 << Qt::Key_PageUp << ctrl << "myCarsMoveSlotUpBtn"
                                                    << "Slot 1 is already the first";
    // The slot holds a car and still cannot be cleared, unlike a filled slot of My Cars.
    QTest::newRow("Ctrl+Delete on Career slot 1") << true << 1 << Qt::Key_Delete << ctrl << "clearCareerSlotBtn"
                                                  << "Career slot 1 can't be cleared: the game needs a car there";
    QTest::newRow("Ctrl+Shift+R without a backup") << true << 0 << Qt::Key_R << ctrlShift << "restoreBackupEntry"
                                                   << "No backup of save1 yet: one is made before every save";
}

void MainWindowTest::aKeyOfACommandThatIsOffSaysWhy() {
    QFETCH(bool, profileOpen);
    QFETCH(int, shownTab);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, offControl);
    QFETCH(QString, why);
    WindowSession& session = *m_session;
    if (profileOpen) {
        // Every slot holds a car; the shown list's first row is chosen.
        session.openProfile("/p/save1", test::ProfileBuilder().build());
    }
    session.find<QTabWidget>("mainNotebook")->setCurrentIndex(shownTab);
    // The name belongs either to a button or to a menu entry, so one of the two lookups gives
    // null. The checks ask the button if there is one and the entry otherwise.
    auto* button = session.find<QAbstractButton>(offControl.toLatin1().constData());
    auto* entry = session.find<QAction>(offControl.toLatin1().constData());
    QVERIFY(button ? !button->isEnabled() : entry && !entry->isEnabled());

    WindowSession::press(focusedWidget(), key, modifiers, QString());

    QCOMPARE(session.find<QLabel>("fileLabel")->text(), why);
    // Telling the reason must not turn the command on as a side effect.
    QVERIFY(button ? !button->isEnabled() : !entry->isEnabled());
    QVERIFY(session.prompts.boxes.empty());
    // With a profile open, the one chooser is the question of openProfile. The key that is off
    // adds none.
    QCOMPARE(session.prompts.chooserRequests.size(), static_cast<std::size_t>(profileOpen ? 1 : 0));
}

// Follows one edit, the clearing of My Cars slot 1, through undo and redo, by key and by button.
// The text of the first row tells the states apart: opened is what it showed before the clear and
// cleared what it showed after.
void MainWindowTest::undoAndRedoTakeTheEditBackAndMakeItAgainFromTheirButtonsAndKeys() {
    WindowSession& session = *m_session;
    auto* undo = session.find<QToolButton>("undoBtn");
    auto* redo = session.find<QToolButton>("redoBtn");
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo (Ctrl+Z)"));
    auto* notebook = session.find<QTabWidget>("mainNotebook");
    auto* list = session.find<QListWidget>("myCarsListbox");
    // Undo and Redo wait for a profile, like every key of one.
    WindowSession::press(list, Qt::Key_Z, Qt::ControlModifier, QString());
    session.openProfile("/p/save1", test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build());
    const QString opened = list->item(0)->text();
    list->setFocus();
    clickRow(list, 0);
    session.find<QAbstractButton>("clearMyCarsSlotBtn")->click();
    const QString cleared = list->item(0)->text();
    // If the two texts were alike, the comparisons below could not tell an undo from a redo.
    QVERIFY(cleared != opened);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo clear My Cars slot 1 (Ctrl+Z)"));
    QCOMPARE(undo->accessibleName(), QStringLiteral("Undo clear My Cars slot 1"));
    // Career is put in front, so the undo has to bring back the tab of the garage that it changes.
    notebook->setCurrentIndex(1);

    WindowSession::press(notebook, Qt::Key_Z, Qt::ControlModifier, QString());

    QCOMPARE(list->item(0)->text(), opened);
    QCOMPARE(notebook->currentIndex(), 0);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(session.find<QLabel>("fileLabel")->text(), QStringLiteral("Undone: clear My Cars slot 1"));
    // The clear was the only edit, so once it is undone nothing is left for another undo.
    QVERIFY(!undo->isEnabled());
    // Redo's own key is the platform's: Ctrl+Y on Windows, where Ctrl+Shift+Z still works too.
#ifdef Q_OS_WIN
    QCOMPARE(redo->toolTip(), QStringLiteral("Redo clear My Cars slot 1 (Ctrl+Y)"));
#else
    QCOMPARE(redo->toolTip(), QStringLiteral("Redo clear My Cars slot 1 (Ctrl+Shift+Z)"));
#endif

    // This key redoes on each platform, so the press stands outside the condition that the tooltip
    // text needs.
    WindowSession::press(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString());
    QCOMPARE(list->item(0)->text(), cleared);
    // The key has redone the only edit, so this click finds nothing to redo and the row must stay
    // cleared.
    redo->click();
    QCOMPARE(list->item(0)->text(), cleared);
    undo->click();
    QCOMPARE(list->item(0)->text(), opened);
}

void MainWindowTest::theTitleNamesTheOpenFileAndMarksUnsavedChanges() {
    WindowSession& session = *m_session;
    // Reads the title of the native window, where Qt has already replaced its [*] mark.
    // QWidget::windowTitle would give the text with the mark still in it.
    const auto shownTitle = [&session] { return session.window->windowHandle()->title(); };
    QCOMPARE(shownTitle(), QStringLiteral("Pitvault for NFSU2"));
    session.openProfile("/p/save1", test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build());
    // The two expected titles differ only in the star right after the file name.
    const QString clean = QStringLiteral("save1 \u2014 Pitvault for NFSU2");
    const QString marked = QStringLiteral("save1* \u2014 Pitvault for NFSU2");
    QCOMPARE(shownTitle(), clean);
    auto* list = session.find<QListWidget>("myCarsListbox");
    clickRow(list, 0);

    session.find<QAbstractButton>("clearMyCarsSlotBtn")->click();
    QCOMPARE(shownTitle(), marked);
    session.find<QAbstractButton>("undoBtn")->click();
    // The undo brings the garages back to what the file holds, so the star goes although nothing
    // was saved.
    QCOMPARE(shownTitle(), clean);
    session.find<QAbstractButton>("redoBtn")->click();
    QCOMPARE(shownTitle(), marked);
    session.find<QAbstractButton>("saveProfileBtn")->click();
    // The save makes the cleared garage the state that later edits are compared with, so the same
    // undo that removed the star above will now set it.
    QCOMPARE(shownTitle(), clean);
    // Undo after the save leaves the garages unlike the file again.
    session.find<QAbstractButton>("undoBtn")->click();
    QCOMPARE(shownTitle(), marked);
    // Saves once more, so that no unsaved change is left when the next profile is opened.
    session.find<QAbstractButton>("saveProfileBtn")->click();

    // A name holding Qt's own mark keeps it as it is.
    session.openProfile("/p/a[*]b");
    // In a Qt window title [*] marks the place of the star. Unless the one in the file name is
    // escaped, Qt takes it out and the title reads ab.
    QCOMPARE(shownTitle(), QStringLiteral("a[*]b \u2014 Pitvault for NFSU2"));
}

// A file name or a preset name can hold what would turn the text after it around or break its line.
void MainWindowTest::aNameFromOutsideShowsItsHiddenCharactersWrittenOut() {
    WindowSession& session = *m_session;
    // The three escaped bytes are U+202E in UTF-8, which makes the text after it run from right to
    // left. The title must show it as the six plain characters of its escape instead.
    session.openProfile("/p/evil\xE2\x80\xAEgnp.exe");
    QCOMPARE(session.window->windowHandle()->title(), QStringLiteral("evil\\u202Egnp.exe \u2014 Pitvault for NFSU2"));

    std::vector<std::string> rows(kMyCarsSlots, "RX7");
    // The literal is in two pieces because C and A are hex digits: joined, they would be read as
    // part of the escape before them. The three bytes are U+2028, the line separator.
    rows[0] =
        "RX7 (FAST\xE2\x80\xA8"
        "CAR)";
    session.window->setListRows(app::Garage::MyCars, rows);
    QCOMPARE(session.find<QListWidget>("myCarsListbox")->item(0)->text(), QStringLiteral("RX7 (FAST\\u2028CAR)"));
}

// The hint is painted and is not a row, so the test compares pictures of the viewport: with and
// without the hint on the empty list, then again on the filled one.
void MainWindowTest::anEmptyListSaysHowToFillIt() {
    WindowSession& session = *m_session;
    auto* list = session.find<GarageList>("myCarsListbox");
    QCOMPARE(list->emptyHint(), QStringLiteral("Open your NFSU2 save profile: Ctrl+O"));
    const QImage withHint = list->viewport()->grab().toImage();
    list->setEmptyHint(QString());
    const QImage blank = list->viewport()->grab().toImage();
    QVERIFY(withHint != blank);
    // Set again before the profile opens, so the first picture of the filled list is taken with a
    // hint in place and the second without one.
    list->setEmptyHint(QStringLiteral("Open your NFSU2 save profile: Ctrl+O"));

    // Once it has rows the hint is gone: the rows paint alike with and without it.
    session.openProfile();
    const QImage filled = list->viewport()->grab().toImage();
    list->setEmptyHint(QString());
    QCOMPARE(list->viewport()->grab().toImage(), filled);
}

// Presses Tab again and again and notes the name of each widget that gets the focus. Tab passes
// over controls that are off, so the expected lists depend on which buttons are on as well as on
// their order.
void MainWindowTest::tabMovesThroughTheControlsInReadingOrder() {
    WindowSession& session = *m_session;
    session.openProfile("/p/save1", test::ProfileBuilder()
                                        .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                                        .myCarsSlot(1, "02MC", {0x5E, 0x37, 0x48, 0xBE})
                                        .build());
    // The second car can go either way: every slot button is on.
    clickRow(session.find<QListWidget>("myCarsListbox"), 1);
    auto* open = session.find<QToolButton>("openProfileBtn");
    // Returns one name more than steps, since the starting button is noted before the first Tab.
    const auto tabChain = [open](int steps) {
        open->setFocus();
        QStringList visited{open->objectName()};
        for (int step = 0; step < steps; ++step) {
            // The focus is asked for again at each step, because the Tab before has moved it.
            WindowSession::press(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    };
    // Fourteen steps give fifteen names and end on Open again, so the round is closed and no
    // control after the last is missed. undoBtn and redoBtn are absent because there is no edit
    // yet.
    QCOMPARE(tabChain(14),
             QStringList({"openProfileBtn", "saveProfileBtn", "saveAsProfileBtn", "reloadProfileBtn", "toolsMenuBtn",
                          "qt_tabwidget_tabbar", "myCarsListbox", "exportMyCarsSlotBtn", "importMyCarsSlotBtn",
                          "clearMyCarsSlotBtn", "myCarsMoveSlotUpBtn", "myCarsMoveSlotDownBtn", "exportMyCarsPsetBtn",
                          "importMyCarsPsetBtn", "openProfileBtn"}));

    // Undo takes its place once there is an edit, and the Career tab's own controls follow its tab.
    session.find<QAbstractButton>("myCarsMoveSlotUpBtn")->click();
    session.find<QTabWidget>("mainNotebook")->setCurrentIndex(1);
    // Two steps fewer than before: Undo adds one, while the clear button and both move buttons are
    // off on Career's first row and take three away, so 14 + 1 - 3 = 12.
    QCOMPARE(tabChain(12),
             QStringList({"openProfileBtn", "saveProfileBtn", "saveAsProfileBtn", "reloadProfileBtn", "undoBtn",
                          "toolsMenuBtn", "qt_tabwidget_tabbar", "careerListbox", "exportCareerSlotBtn",
                          "importCareerSlotBtn", "exportCareerPsetBtn", "importCareerPsetBtn", "openProfileBtn"}));
}

// The key has to reach the move command from either place where the focus may be, the list or the
// tab bar above it.
void MainWindowTest::ctrlPageKeysMoveSlotsInsteadOfSwitchingTabs_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("shownTab");
    QTest::addColumn<bool>("focusOnTabBar");
    QTest::addColumn<QString>("moveButton");
    QTest::newRow("Page Down in the My Cars list") << Qt::Key_PageDown << 0 << false << "myCarsMoveSlotDownBtn";
    QTest::newRow("Page Down on the tab bar") << Qt::Key_PageDown << 0 << true << "myCarsMoveSlotDownBtn";
    QTest::newRow("Page Up in the Career list") << Qt::Key_PageUp << 1 << false << "careerMoveSlotUpBtn";
    QTest::newRow("Page Up on the tab bar") << Qt::Key_PageUp << 1 << true << "careerMoveSlotUpBtn";
}

void MainWindowTest::ctrlPageKeysMoveSlotsInsteadOfSwitchingTabs() {
    QFETCH(Qt::Key, key);
    QFETCH(int, shownTab);
    QFETCH(bool, focusOnTabBar);
    QFETCH(QString, moveButton);
    WindowSession& session = *m_session;
    // Every slot holds a car, and the shown list's third row is chosen: it may move either way.
    session.openProfile("/p/save1", test::ProfileBuilder().build());
    auto* notebook = session.find<QTabWidget>("mainNotebook");
    notebook->setCurrentIndex(shownTab);
    auto* list = session.find<QListWidget>(shownTab == 0 ? "myCarsListbox" : "careerListbox");
    list->setCurrentRow(2);
    // The cast gives both branches one type, since the conditional operator does not bring
    // QTabBar* and QListWidget* to their common base by itself.
    QWidget* target = focusOnTabBar ? static_cast<QWidget*>(notebook->tabBar()) : list;
    target->setFocus();
    QSignalSpy moves(session.find<QAbstractButton>(moveButton.toLatin1().constData())->actions().constFirst(),
                     &QAction::triggered);

    WindowSession::press(target, key, Qt::ControlModifier, QString());

    // Both checks are needed: the unchanged tab shows that the key was not used to switch, and the
    // count shows that the command ran exactly once.
    QCOMPARE(notebook->currentIndex(), shownTab);
    QCOMPARE(moves.count(), 1);
}

// Export slot's key tells which slot the app holds as chosen, because on an empty slot it only
// writes that slot's number into the file label. A click on row 3 gives slot 4, and one press of
// Down gives slot 5.
void MainWindowTest::selectingARowRunsTheSelectionHandlerOfItsGarage() {
    WindowSession& session = *m_session;
    session.openProfile();
    auto* list = session.find<QListWidget>("myCarsListbox");

    const auto* label = session.find<QLabel>("fileLabel");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    session.pressExportSlotKey();
    QCOMPARE(label->text(), QStringLiteral("Slot 4 is empty"));
    WindowSession::press(list, Qt::Key_Down, Qt::NoModifier, QString());
    session.pressExportSlotKey();
    QCOMPARE(label->text(), QStringLiteral("Slot 5 is empty"));

    // Every slot of the opened profile is empty: on both tabs only the two imports stay on.
    for (const char* name :
         {"exportMyCarsSlotBtn", "clearMyCarsSlotBtn", "myCarsMoveSlotUpBtn", "myCarsMoveSlotDownBtn",
          "exportMyCarsPsetBtn", "exportCareerSlotBtn", "clearCareerSlotBtn"}) {
        QVERIFY2(!session.find<QAbstractButton>(name)->isEnabled(), name);
    }
    for (const char* name : {"importMyCarsSlotBtn", "importMyCarsPsetBtn", "importCareerSlotBtn"}) {
        QVERIFY2(session.find<QAbstractButton>(name)->isEnabled(), name);
    }
}

// Each row is another way to choose the row that is already highlighted. With Ctrl, Qt's own
// single selection would take the highlight off instead.
void MainWindowTest::choosingTheHighlightedRowAgainRunsTheSelectionHandler_data() {
    QTest::addColumn<bool>("withMouse");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("click") << true << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+click") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Space") << false << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+Space") << false << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// Chooses row 2 twice and checks that the second choice acts like the first, although the
// highlighted row does not change. In between, the traces of the first choice are removed: its
// message runs out and the export button is turned off.
void MainWindowTest::choosingTheHighlightedRowAgainRunsTheSelectionHandler() {
    QFETCH(bool, withMouse);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowSession& session = *m_session;
    session.window->resize(600, 500);
    knowTheZeroBuild(session.fs);
    // Slot 3 is row 2, and its build is the one that knowTheZeroBuild put into the history. That
    // is why choosing the row shows the details of MY SUPRA.
    session.openProfile("/p/save1", profileWithACarInMyCarsSlot3());
    auto* list = session.find<GarageList>("myCarsListbox");
    // Made after the profile is open, so only the choices made below are counted.
    QSignalSpy choices(list, &GarageList::rowChosen);
    const auto* label = session.find<QLabel>("fileLabel");
    const QString presetDetails = QStringLiteral("Preset MY SUPRA last modified 2026-01-02 03:04:05");
    clickRow(list, 2);
    QCOMPARE(label->text(), presetDetails);
    QCOMPARE(choices.count(), 1);
    // Seven seconds on, the message has given way to the file line. Finding the details again
    // later therefore proves a new message and not a leftover one.
    session.timers.advance(7000);
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /p/save1")));
    // Turned off by hand, so the last check passes only if choosing the row turns the button on
    // again.
    session.window->setSlotButtonEnabled(app::Garage::MyCars, app::SlotButton::ExportSlot, false);

    if (withMouse) {
        clickRow(list, 2, modifiers);
    } else {
        WindowSession::press(list, Qt::Key_Space, modifiers, QStringLiteral(" "));
    }

    QCOMPARE(label->text(), presetDetails);
    QCOMPARE(choices.count(), 2);
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(2));
    // The slot's hash bytes are the same four that the profiles from ProfileBuilder use elsewhere
    // for a SKYLINE.
    QCOMPARE(session.exportSuggestedName(), std::string("SKYLINE.u2cc"));
    QVERIFY(session.find<QAbstractButton>("exportMyCarsSlotBtn")->isEnabled());
}

// Tries actions that could leave a list without a highlighted row: Ctrl+click and Ctrl+Space on
// the chosen row, and a click under the last one. The export key at the end shows that the slot
// commands still act on row 3, which is slot 4.
void MainWindowTest::aRowStaysHighlightedOnceAProfileIsOpen() {
    WindowSession& session = *m_session;
    session.openProfile();
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(0));
    QCOMPARE(session.find<GarageList>("careerListbox")->highlightedRow(), std::optional<int>(0));

    session.find<QTabWidget>("mainNotebook")->setCurrentIndex(1);
    auto* list = session.find<QListWidget>("careerListbox");
    list->setFocus();
    clickRow(list, 3);
    clickRow(list, 3, Qt::ControlModifier);
    QCOMPARE(session.find<GarageList>("careerListbox")->highlightedRow(), std::optional<int>(3));
    WindowSession::press(list, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    QCOMPARE(session.find<GarageList>("careerListbox")->highlightedRow(), std::optional<int>(3));
    const QRect lastRow = list->visualItemRect(list->item(4));
    // One row height below the bottom edge of the last row, where no row is left to hit.
    const QPoint belowTheRows(lastRow.center().x(), lastRow.bottom() + lastRow.height());
    // A spot outside the viewport would make the click prove nothing, so a window too small for it
    // fails here.
    QVERIFY(list->viewport()->rect().contains(belowTheRows));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, belowTheRows);
    QCOMPARE(session.find<GarageList>("careerListbox")->highlightedRow(), std::optional<int>(3));
    session.pressExportSlotKey();
    QCOMPARE(session.find<QLabel>("fileLabel")->text(), QStringLiteral("Slot 4 is empty"));
}

void MainWindowTest::listsShowBothScrollBarsAtAllTimes() {
    auto* notebook = m_session->find<QTabWidget>("mainNotebook");
    const auto checkBars = [&](const char* when) {
        for (int tab = 0; tab < notebook->count(); ++tab) {
            // A widget on a tab that is not in front counts as not visible, so each tab is shown
            // before its scroll bars are checked.
            notebook->setCurrentIndex(tab);
            const auto* list = notebook->currentWidget()->findChild<QListWidget*>();
            // Names the list and the moment, as in careerListbox after Open, since the same two
            // checks serve both lists and both calls.
            const QByteArray where = list->objectName().toLatin1() + " " + when;
            QVERIFY2(list->verticalScrollBar()->isVisible(), where.constData());
            QVERIFY2(list->horizontalScrollBar()->isVisible(), where.constData());
        }
    };
    checkBars("before Open");
    m_session->openProfile();
    checkBars("after Open");
}

// Compares pictures of two rows that hold the same text in slots 2 and 11. Whatever differs
// between them must come from the number, so the rightmost difference has to lie left of the place
// where the names begin.
void MainWindowTest::rowsShowTheirSlotNumbersInAColumnOfTheirOwn() {
    m_session->openProfile();
    auto* list = m_session->find<QListWidget>("myCarsListbox");
    // Slots 2 and 11 hold the same name; neither is highlighted.
    QCOMPARE(list->item(1)->text(), QStringLiteral("(empty)"));
    QCOMPARE(list->item(10)->text(), QStringLiteral("(empty)"));
    // Both rows are cut out of this one picture, so they are compared as painted at the same
    // moment.
    const QImage shown = list->viewport()->grab().toImage();
    const QImage two = shown.copy(list->visualItemRect(list->item(1)));
    const QImage eleven = shown.copy(list->visualItemRect(list->item(10)));
    QCOMPARE(two.size(), eleven.size());
    // The right end of the row at half its height lies past the short text. Its colour serves as
    // the background of both rows.
    const QRgb background = two.pixel(two.width() - 1, two.height() / 2);
    // A column is blank only if each pixel in it has exactly the background colour, so even a
    // faint edge of a letter counts as drawn.
    const auto blankColumn = [&](const QImage& row, int x) {
        for (int y = 0; y < row.height(); ++y) {
            if (row.pixel(x, y) != background) {
                return false;
            }
        }
        return true;
    };
    // The width is asked of the delegate with the list's own font and style, so the test holds on
    // a machine with other ones.
    const int nameStart = SlotNumberDelegate::numberColumnWidth(list->fontMetrics(), *list->style());

    // The rows differ in their numbers alone: the names after them stand alike, one- and two-digit numbers apart.
    int lastDifference = -1;
    // x only grows, so the last value stored is the rightmost column where the rows differ. It
    // stays -1 if they are alike, which would mean that the numbers are missing.
    for (int x = 0; x < two.width(); ++x) {
        for (int y = 0; y < two.height(); ++y) {
            if (two.pixel(x, y) != eleven.pixel(x, y)) {
                lastDifference = x;
            }
        }
    }
    QVERIFY(lastDifference >= 0);
    QVERIFY(lastDifference < nameStart);
    // A gap keeps the number and the name apart, and the name begins after it.
    QVERIFY(blankColumn(two, nameStart - 1) && blankColumn(eleven, nameStart - 1));
    bool nameDrawn = false;
    // Stops at the first column with something in it. Without this search, rows that showed a
    // number and no name would pass the checks above.
    for (int x = nameStart; x < two.width() && !nameDrawn; ++x) {
        nameDrawn = !blankColumn(two, x);
    }
    QVERIFY(nameDrawn);
}

// Each tab keeps its own chosen row, and the export key must name the slot of the tab in front. My
// Cars row 3 gives slot 4, Career gives slot 1 from its first row, and then slot 3 once row 2 is
// chosen.
void MainWindowTest::tabChangesFollowTheShownTabAndKeepHighlightedRows() {
    WindowSession& session = *m_session;
    session.openProfile();
    auto* myCars = session.find<QListWidget>("myCarsListbox");
    auto* career = session.find<QListWidget>("careerListbox");
    QTabBar* tabBar = session.find<QTabWidget>("mainNotebook")->tabBar();
    const auto* label = session.find<QLabel>("fileLabel");
    myCars->setCurrentRow(3);

    // Every slot is empty: Export slot's key names the slot, of the shown garage, that the slot commands act on.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    session.pressExportSlotKey();
    QCOMPARE(label->text(), QStringLiteral("Slot 1 is empty"));
    career->setCurrentRow(2);
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    session.pressExportSlotKey();
    QCOMPARE(label->text(), QStringLiteral("Slot 4 is empty"));

    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(3));
    QCOMPARE(session.find<GarageList>("careerListbox")->highlightedRow(), std::optional<int>(2));
    // Career comes to the front a second time, and its row 2 has to count again although My Cars
    // was used in between.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    session.pressExportSlotKey();
    QCOMPARE(label->text(), QStringLiteral("Slot 3 is empty"));
}

void MainWindowTest::newRowsKeepTheHighlightedRow() {
    WindowSession& session = *m_session;
    session.openProfile();
    auto* list = session.find<QListWidget>("myCarsListbox");
    list->setCurrentRow(4);
    // Made after row 4 is chosen, so the test's own choice is not among the counted changes.
    QSignalSpy selectionChanges(list, &QListWidget::itemSelectionChanged);
    std::vector<std::string> rows;
    for (int slot = 0; slot < kMyCarsSlots; ++slot) {
        // The new texts differ from the (empty) that they replace, so a window that ignored the
        // call would fail on the first and last row.
        rows.push_back("Car " + std::to_string(slot));
    }

    session.window->setListRows(app::Garage::MyCars, rows);

    QCOMPARE(list->count(), kMyCarsSlots);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Car 0"));
    QCOMPARE(list->item(kMyCarsSlots - 1)->text(), QStringLiteral("Car 19"));
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(4));
    // A refill is not a new choice by the user, so the selection handler is not run again.
    QCOMPARE(selectionChanges.count(), 0);
}

void MainWindowTest::altTOpensToolsMenuUnderItsButton_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // The single flag is wrapped because a value must have exactly the type of its column. Two
    // flags joined with | already have it.
    QTest::newRow("Alt+T") << Qt::KeyboardModifiers(Qt::AltModifier) << "t";
    QTest::newRow("Alt+T with Caps Lock") << Qt::KeyboardModifiers(Qt::AltModifier) << "T";
    QTest::newRow("Alt+Shift+T") << (Qt::AltModifier | Qt::ShiftModifier) << "T";
    QTest::newRow("Alt+Shift+T with Caps Lock") << (Qt::AltModifier | Qt::ShiftModifier) << "t";
}

void MainWindowTest::altTOpensToolsMenuUnderItsButton() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    WindowSession& session = *m_session;
    // The narrowest window leaves room for the whole menu beside its button on the small test screen.
    session.window->resize(session.window->minimumSize());
    // Lets the new size take effect before the key is pressed and the positions are compared.
    QCoreApplication::processEvents();
    auto* tools = session.find<QToolButton>("toolsMenuBtn");
    QMenu* menu = tools->menu();

    WindowSession::press(focusedWidget(), Qt::Key_T, modifiers, text);

    QTRY_VERIFY(menu->isVisible());
    // The menu's top left corner has to meet the button's bottom left corner. The menu is a window
    // of its own, so both are compared in screen coordinates.
    QCOMPARE(menu->pos(), tools->mapToGlobal(QPoint(0, tools->height())));
    // An open popup takes the keyboard and mouse for itself, so it is closed before the test ends.
    menu->hide();
}

// Shift makes no difference for A and N, while it decides for C: with it the key runs entry 1, and
// without it none. The two rows with -1 make sure that keys near those of the menu leave it alone.
void MainWindowTest::toolsKeysRunTheirMenuEntries_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // Position of the entry in the Tools menu; -1 for none.
    QTest::addColumn<int>("entry");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+A") << Qt::Key_A << ctrl << "a" << 0;
    QTest::newRow("Ctrl+A with Caps Lock") << Qt::Key_A << ctrl << "A" << 0;
    QTest::newRow("Ctrl+Shift+A") << Qt::Key_A << ctrlShift << "A" << 0;
    QTest::newRow("Ctrl+Shift+C") << Qt::Key_C << ctrlShift << "C" << 1;
    QTest::newRow("Ctrl+Shift+C with Caps Lock") << Qt::Key_C << ctrlShift << "c" << 1;
    QTest::newRow("Ctrl+C") << Qt::Key_C << ctrl << "c" << -1;
    QTest::newRow("Ctrl+Shift+R") << Qt::Key_R << ctrlShift << "R" << 2;
    QTest::newRow("Ctrl+Shift+R with Caps Lock") << Qt::Key_R << ctrlShift << "r" << 2;
    QTest::newRow("Ctrl+N") << Qt::Key_N << ctrl << "n" << 3;
    QTest::newRow("Ctrl+Shift+N with Caps Lock") << Qt::Key_N << ctrlShift << "n" << 3;
    QTest::newRow("Ctrl+Shift+O is Open's") << Qt::Key_O << ctrlShift << "O" << -1;
    QTest::newRow("Ctrl+L") << Qt::Key_L << ctrl << "l" << 5;
    QTest::newRow("F1") << Qt::Key_F1 << Qt::KeyboardModifiers() << "" << 9;
}

// Listens to each entry and not only to the expected one, so a key that runs a wrong entry, or two
// of them, fails. With -1 no index matches and each count must be 0.
void MainWindowTest::toolsKeysRunTheirMenuEntries() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, entry);
    const QList<QAction*> entries = m_session->find<QToolButton>("toolsMenuBtn")->menu()->actions();
    // A profile with a backup: without one, Restore backup does nothing.
    m_session->openProfile();
    QVERIFY(m_session->fs.createDirectory("Pitvault_backups"));
    m_session->fs.put("Pitvault_backups/save1-b86493d2-20261216-210405", files::Bytes(54966, 0));
    // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers to the
    // spies.
    std::vector<std::unique_ptr<QSignalSpy>> triggers;
    for (QAction* action : entries) {
        triggers.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    }

    WindowSession::press(focusedWidget(), key, modifiers, text);

    for (int index = 0; index < entries.size(); ++index) {
        QCOMPARE(triggers[static_cast<std::size_t>(index)]->count(), index == entry ? 1 : 0);
    }
}

void MainWindowTest::tooltipsAppearJustBelowTheirControl_data() {
    QTest::addColumn<QString>("objectName");
    QTest::newRow("tool-bar button") << "openProfileBtn";
    QTest::newRow("slot button") << "importMyCarsSlotBtn";
    QTest::newRow("slot button of the Career tab") << "exportCareerSlotBtn";
}

// Sends the tooltip event straight to the control instead of resting the pointer on it. There is
// no delay to wait out, and the button of the Career tab need not be in front.
void MainWindowTest::tooltipsAppearJustBelowTheirControl() {
    QFETCH(QString, objectName);
    auto* control = m_session->find<QWidget>(objectName.toLatin1().constData());
    // Halfway across the control, while the tooltip is expected at its left edge. A tooltip placed
    // by the pointer would miss that spot.
    const QPoint pointer(control->width() / 2, control->height() - 2);
    QHelpEvent rest(QEvent::ToolTip, pointer, control->mapToGlobal(pointer));

    QApplication::sendEvent(control, &rest);

    QTRY_VERIFY(shownTooltip());
    QCOMPARE(shownTooltip()->text(), control->toolTip());
    QCOMPARE(shownTooltip()->pos(), control->mapToGlobal(QPoint(0, control->height())));
}

// Runs in real time. After 500 ms, half of the one second, no tooltip may be up; then up to three
// more seconds are allowed, so a slow machine does not fail the test.
void MainWindowTest::everyTooltipWaitsForTheOneSecondRest() {
    WindowSession& session = *m_session;
    session.openProfile();
    auto* open = session.find<QWidget>("openProfileBtn");
    auto* save = session.find<QWidget>("saveProfileBtn");

    QTest::mouseMove(open, open->rect().center());
    QTest::qWait(500);
    QCOMPARE(shownTooltipText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(shownTooltipText(), QStringLiteral("Open profile (Ctrl+O)"), 3000);

    // A neighbour's tooltip waits for its own rest, even while the first one is still up.
    QTest::mouseMove(save, save->rect().center());
    QTest::qWait(500);
    // Compares with Save's text and does not ask for an empty one, because the tooltip of Open may
    // still be on the screen.
    QVERIFY(shownTooltipText() != QStringLiteral("Save profile (Ctrl+S)"));
    QTRY_COMPARE_WITH_TIMEOUT(shownTooltipText(), QStringLiteral("Save profile (Ctrl+S)"), 3000);
}

// Reads single pixels from pictures of the list, first with the focus in it and then with the
// focus on a button. In focus, the chosen row and the frame have the highlight colour. Out of
// focus, the row takes a third colour, neither highlight nor base, so it can still be told from
// the other rows.
void MainWindowTest::theListShowsWhetherTheKeysGoToIt() {
    WindowSession& session = *m_session;
    // A car in every slot: the slot buttons are on and can take the focus.
    session.openProfile("/p/save1", test::ProfileBuilder().build());
    auto* list = session.find<GarageList>("myCarsListbox");
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = list->palette().color(QPalette::Active, QPalette::Base);
    // A spot of the highlighted first row right of its text, and one of the list's frame.
    const QRect row = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
    const QPoint inRow(row.left() + row.width() * 3 / 4, row.center().y());
    // The left edge at half height belongs to the frame and not to any row.
    const QPoint onFrame(0, list->height() / 2);

    list->setFocus();
    QVERIFY(list->hasFocus());
    QImage shown = list->grab().toImage();
    QCOMPARE(shown.pixelColor(inRow), highlight);
    QCOMPARE(shown.pixelColor(onFrame), highlight);

    session.find<QWidget>("exportMyCarsSlotBtn")->setFocus();
    QVERIFY(!list->hasFocus());
    shown = list->grab().toImage();
    QVERIFY(shown.pixelColor(inRow) != highlight);
    QVERIFY(shown.pixelColor(inRow) != base);
    QVERIFY(shown.pixelColor(onFrame) != highlight);
    // Only the look of the row has changed: it is still the chosen one.
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(0));
}

void MainWindowTest::slotButtonsShowTheirIconsAtTheirLeftEdge() {
    // A car in every slot and the second row chosen: every button is on, its icon in colour.
    m_session->openProfile("/p/save1", test::ProfileBuilder().build());
    m_session->find<QListWidget>("myCarsListbox")->setCurrentRow(1);
    for (const char* name : {"exportMyCarsSlotBtn", "importMyCarsSlotBtn", "clearMyCarsSlotBtn", "myCarsMoveSlotUpBtn",
                             "exportMyCarsPsetBtn", "importMyCarsPsetBtn"}) {
        auto* button = m_session->find<QPushButton>(name);
        QVERIFY2(button, name);
        const QImage shown = button->grab().toImage();
        // The icons are coloured, the button's face and text grey: the first coloured column is the icon's.
        int firstDrawn = -1;
        // The break ends only the search down one column. The outer loop then stops because
        // firstDrawn is set, so it holds the leftmost coloured column, or -1 if there is none,
        // which the range below refuses.
        for (int x = 0; x < shown.width() && firstDrawn < 0; ++x) {
            for (int y = 0; y < shown.height(); ++y) {
                // Saturation runs from 0 for grey to 255, so the limit of 100 passes over faintly
                // tinted pixels as well as grey ones.
                if (shown.pixelColor(x, y).hsvSaturation() > 100) {
                    firstDrawn = x;
                    break;
                }
            }
        }
        // The range leaves some pixels for the button's frame and padding and still holds the icon
        // to the left edge. The message gives the column found.
        QVERIFY2(firstDrawn >= 3 && firstDrawn <= 14, qPrintable(QStringLiteral("%1: %2").arg(name).arg(firstDrawn)));
    }
}

// setStatusText takes the line to show and the whole text behind it. The label offers the whole
// text as its tooltip when the line is shortened or too wide, and no tooltip when everything can
// be read.
void MainWindowTest::longStatusTextNeverWidensTheWindow() {
    WindowSession& session = *m_session;
    const int width = session.window->width();
    const QSize sizeHint = session.window->sizeHint();
    // The 300 letters stand without a space, so the text has no place to wrap inside them.
    const std::string text = "File: /home/me/" + std::string(300, 'x') + "/save1";

    session.window->setStatusText(text, text);
    QCoreApplication::processEvents();

    const auto* label = session.find<QLabel>("fileLabel");
    QCOMPARE(label->text(), QString::fromStdString(text));
    QCOMPARE(session.window->width(), width);
    // The hint is compared as well as the width, because a hint that grew with the text would ask
    // for a wider window at a later layout.
    QCOMPARE(session.window->sizeHint(), sizeHint);
    // Makes sure that the text really is wider than the label. With a text that fits, the
    // unchanged width would say nothing.
    QVERIFY(label->width() < label->fontMetrics().horizontalAdvance(label->text()));

    // Shortened to fit, the line keeps its whole text for the pointer.
    session.window->setStatusText("File: .../save1", text);
    QCOMPARE(label->toolTip(), QString::fromStdString(text));
    // So does a text wider than the line, and a text that fits needs none.
    session.window->setStatusText(text, text);
    QCOMPARE(label->toolTip(), QString::fromStdString(text));
    session.window->setStatusText("Slot 3 cleared", "Slot 3 cleared");
    QCOMPARE(label->toolTip(), QString());
}

// A narrower window drops folders from the front of the path and keeps its end. At 300 pixels, the
// least width the window allows, only nfsu2/profiles/save1 is left of the path.
void MainWindowTest::widthChangesRefitTheFileLine() {
    WindowSession& session = *m_session;
    session.window->resize(500, 500);
    session.openProfile("/home/me/documents/games/nfsu2/profiles/save1");
    const auto* label = session.find<QLabel>("fileLabel");
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /home/me/documents/games/nfsu2/profiles/save1")));

    session.window->resize(300, 500);
    // Windows writes the shortened form behind the path's drive, here none, and a backslash.
#ifdef Q_OS_WIN
    QCOMPARE(label->text(), QStringLiteral("File: \\...\\nfsu2\\profiles\\save1"));
#else
    QCOMPARE(label->text(), QStringLiteral("File: .../nfsu2/profiles/save1"));
#endif
    // Widening the window has to bring back the folders that were dropped, so the line must be
    // fitted from the whole path and not from the shortened text.
    session.window->resize(500, 500);
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /home/me/documents/games/nfsu2/profiles/save1")));
}

void MainWindowTest::closingWithoutChangesAsksNothing() {
    m_session->openProfile();

    // close returns true when the window accepts it, so together with the empty list of boxes this
    // shows that nothing stood in the way.
    QVERIFY(m_session->window->close());
    QVERIFY(m_session->prompts.boxes.empty());
}

// Tries two answers on the same window. Cancel keeps it open with its change, so the second close
// has to ask again.
void MainWindowTest::closingWithChangesAsksAndCancelKeepsTheWindow() {
    m_session->openProfile("/p/save1", profileWithACarInMyCarsSlot3());
    clickRow(m_session->find<QListWidget>("myCarsListbox"), 2);
    m_session->find<QAbstractButton>("clearMyCarsSlotBtn")->click();
    QVERIFY(m_session->window->isWindowModified());

    // The answer is queued first, because close asks its question and waits for the reply before
    // it returns.
    m_session->prompts.answers.push_back(app::Answer::Cancel);
    QVERIFY(!m_session->window->close());
    QVERIFY(m_session->window->isVisible());
    QCOMPARE(m_session->prompts.boxes.back().title, std::string("Confirm exit"));

    m_session->prompts.answers.push_back(app::Answer::No);
    QVERIFY(m_session->window->close());
    // The mark of unsaved changes is still set, which shows that No closed the window without
    // saving.
    QVERIFY(m_session->window->isWindowModified());
}

}  // namespace pitvault::ui
