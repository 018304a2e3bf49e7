#include "WindowFlowsTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "ModalDriver.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"
#include "ui/qt/GarageList.h"
#include "ui/qt/QtPrompts.h"

namespace pitvault::ui {

namespace {

// Bytes to lay over a buffer from the given offset on.
struct Patch {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

// Works on its own copy of the buffer and overwrites in place, so the size stays the same. Patches
// are applied in order, a later one winning where two overlap. Each must fit inside the buffer,
// since the copy does no bounds check.
files::Bytes patched(files::Bytes bytes, std::initializer_list<Patch> patches) {
    for (const Patch& patch : patches) {
        std::ranges::copy(patch.bytes, bytes.begin() + static_cast<std::ptrdiff_t>(patch.offset));
    }
    return bytes;
}

files::Bytes zeroProfile() {
    return files::Bytes(54966, 0);
}

// The characters alone, with no terminating zero, so that a tag such as 04MC takes exactly four
// bytes.
std::vector<std::uint8_t> ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// Car hashes in the order their bytes lie in a record, 24 bytes from its start: slot 5's record at
// 5484 has its hash at 5508.
const std::vector<std::uint8_t> kSkylineHash{0x5E, 0x37, 0x48, 0xBE};
const std::vector<std::uint8_t> kRx8Hash{0x01, 0xDC, 0x00, 0x00};

// Half-open range: the byte at the end offset is left out, so 24670 to 25742 gives 1072 bytes.
// Both offsets must lie within the buffer, the first no greater than the second.
files::Bytes slice(const files::Bytes& bytes, std::size_t from, std::size_t to) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The item's rectangle is in viewport coordinates, which is why the click goes to the viewport and
// not to the list itself.
void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QString rowText(const GarageList* list, int row) {
    return list->item(row)->text();
}

}  // namespace

// A new session for each test and each data row, so no disk content, queued answer or pending
// timer carries over.
void WindowFlowsTest::init() {
    m_session = std::make_unique<WindowSession>();
    QVERIFY(m_session->start());
    // Wide enough for the long form of every status text below.
    m_session->window->resize(600, 500);
}

void WindowFlowsTest::cleanup() {
    m_session.reset();
}

// Both rows run the same story, which holds the button and the key to the same result.
void WindowFlowsTest::movingASlotUpKeepsTheMovedCarChosenAndSaysWhereItWent_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Move slot up button") << false;
    QTest::newRow("Ctrl+Page Up") << true;
}

void WindowFlowsTest::movingASlotUpKeepsTheMovedCarChosenAndSaysWhereItWent() {
    QFETCH(bool, byKey);
    WindowSession& session = *m_session;
    // An RX8 in My Cars slot 4 (record at 4412) and a SKYLINE in slot 5 (record at 5484) whose build,
    // one byte off the zero build, the preset history knows.
    const std::string history = R"({"90583e3fdd87f5242c61d1eb6d2cd3c8": {"presetName": "TUNED SKYLINE", )"
                                R"("lastPath": "/p/presets/Tuned Skyline.bin", "lastDate": "2026-01-02 03:04:05"}})";
    session.fs.put("Pitvault_presetHistory.json", files::Bytes(history.begin(), history.end()));
    session.openProfile(
        "/p/save1",
        patched(
            zeroProfile(),
            {{4412, ascii("04MC")}, {4436, kRx8Hash}, {5484, ascii("05MC")}, {5508, kSkylineHash}, {5512, {0x2A}}}));
    auto* list = session.find<GarageList>("myCarsListbox");
    const auto* label = session.find<QLabel>("fileLabel");
    const QString presetDetails = QStringLiteral("Preset TUNED SKYLINE last modified 2026-01-02 03:04:05");
    clickRow(list, 4);
    QCOMPARE(label->text(), presetDetails);
    session.timers.advance(7000);
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /p/save1")));
    QSignalSpy choices(list, &GarageList::rowChosen);

    if (byKey) {
        list->setFocus();
        WindowSession::press(list, Qt::Key_PageUp, Qt::ControlModifier, QString());
    } else {
        QTest::mouseClick(session.find<QAbstractButton>("myCarsMoveSlotUpBtn"), Qt::LeftButton);
    }

    QCOMPARE(rowText(list, 3), QStringLiteral("SKYLINE (TUNED SKYLINE)"));
    QCOMPARE(rowText(list, 4), QStringLiteral("RX8"));
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(3));
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(session.window->isWindowModified());
    // One quiet run of the selection rules: no user choice, no preset details, only the move's own message.
    QCOMPARE(choices.count(), 0);
    QCOMPARE(label->text(), QStringLiteral("Slot 5 moved up to 4"));
    QCOMPARE(session.timers.pendingCount(), std::size_t{1});
    QVERIFY(session.find<QAbstractButton>("myCarsMoveSlotUpBtn")->isEnabled());
    // The slot commands act on the moved car at its new row.
    QCOMPARE(session.exportSuggestedName(), std::string("SKYLINE.u2cc"));

    // The quiet run was for the move alone: choosing the moved car again tells its build.
    clickRow(list, 3);
    QCOMPARE(label->text(), presetDetails);
}

void WindowFlowsTest::exportingACareerSlotByKeyWritesItsTwoFiles() {
    WindowSession& session = *m_session;
    // A SKYLINE in Career slot 2: record at 24670 (its last byte at 25741 marked), in-use flag at
    // 25739, part inventory from 25742 to 26703 with both ends marked.
    const files::Bytes profile = patched(zeroProfile(), {{24670, ascii("02CR")},
                                                         {24694, kSkylineHash},
                                                         {25739, {0x01}},
                                                         {25741, {0xB7}},
                                                         {25742, {0xC1}},
                                                         {26703, {0xC2}}});
    session.openProfile("/p/save1", profile);
    QTabBar* tabBar = session.find<QTabWidget>("mainNotebook")->tabBar();
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    auto* list = session.find<GarageList>("careerListbox");
    clickRow(list, 1);
    session.prompts.fileChoices.push_back("/p/out/skyline.u2cc");

    WindowSession::press(list, Qt::Key_E, Qt::ControlModifier, QStringLiteral("e"));

    QCOMPARE(session.prompts.chooserRequests.back().title, std::string("Export car slot"));
    QVERIFY(session.fs.has("/p/out/skyline.u2cc"));
    QVERIFY(session.fs.has("/p/out/skyline.u2ci"));
    QVERIFY(session.fs.contents("/p/out/skyline.u2cc") == slice(profile, 24670, 25742));
    QVERIFY(session.fs.contents("/p/out/skyline.u2ci") == slice(profile, 25742, 26704));
    QVERIFY(session.prompts.boxes.empty());
    // The build now carries the slot file's name.
    QCOMPARE(rowText(list, 1), QStringLiteral("SKYLINE (skyline)"));
    QVERIFY(!session.window->isWindowModified());
    const auto* label = session.find<QLabel>("fileLabel");
    QCOMPARE(label->text(), shownPaths(QStringLiteral("Slot 2 exported to: /p/out/skyline.u2cc")));
    session.timers.advance(5000);
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /p/save1")));
}

void WindowFlowsTest::importingASlotFileIntoMyCarsSlot10NamesTheRowAndSavesTheSlot() {
    WindowSession& session = *m_session;
    // A SKYLINE slot file that some other profile's My Cars slot 3 wrote, with a mark inside its build.
    session.fs.put(
        "/p/in/skyline.u2cc",
        patched(files::Bytes(1072, 0), {{0, ascii("03MC")}, {4, ascii("MC03")}, {24, kSkylineHash}, {500, {0x77}}}));
    session.openProfile("/p/save1", zeroProfile());
    auto* list = session.find<GarageList>("myCarsListbox");
    clickRow(list, 9);
    QVERIFY(!session.find<QAbstractButton>("exportMyCarsSlotBtn")->isEnabled());
    session.prompts.fileChoices.push_back("/p/in/skyline.u2cc");

    QTest::mouseClick(session.find<QAbstractButton>("importMyCarsSlotBtn"), Qt::LeftButton);

    QCOMPARE(session.prompts.chooserRequests.back().title, std::string("Import slot to My Cars"));
    QVERIFY(session.prompts.boxes.empty());
    QCOMPARE(rowText(list, 9), QStringLiteral("SKYLINE (skyline)"));
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(9));
    QCOMPARE(session.find<QLabel>("fileLabel")->text(),
             shownPaths(QStringLiteral("Imported /p/in/skyline.u2cc to slot 10")));
    // The selection rules ran for the slot that now holds a car.
    QVERIFY(session.find<QAbstractButton>("exportMyCarsSlotBtn")->isEnabled());
    QVERIFY(session.window->isWindowModified());

    // Saved, My Cars slot 10 (record at 10844) holds the file's car under its new position.
    WindowSession::press(list, Qt::Key_S, Qt::ControlModifier, QStringLiteral("s"));
    QVERIFY(!session.window->isWindowModified());
    const files::Bytes& saved = session.fs.contents("/p/save1");
    QCOMPARE(saved.size(), std::size_t{54966});
    QVERIFY(slice(saved, 10844, 10852) == ascii("10MCMC10"));
    QCOMPARE(saved[10852], std::uint8_t{1});
    QCOMPARE(saved[10856], std::uint8_t{2});
    QVERIFY(slice(saved, 10868, 10872) == kSkylineHash);
    QCOMPARE(saved[11344], std::uint8_t{0x77});
}

void WindowFlowsTest::addingAnXnameFromTheToolsMenuRenamesTheSlotShowingItsHash() {
    WindowSession& session = *m_session;
    // A car the tables don't know in My Cars slot 3 (hash bytes at 3364).
    session.openProfile("/p/save1", patched(zeroProfile(), {{3364, {0x12, 0x34, 0x56, 0x78}}}));
    auto* list = session.find<GarageList>("myCarsListbox");
    clickRow(list, 2);
    QCOMPARE(rowText(list, 2), QStringLiteral("0x12345678"));
    session.prompts.xnameEntries.push_back(app::XnameFields{"mycar", "0x12345678"});

    WindowSession::press(list, Qt::Key_T, Qt::AltModifier, QStringLiteral("t"));
    QMenu* menu = session.find<QToolButton>("toolsMenuBtn")->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* addXname = menu->actions().at(0);
    QCOMPARE(addXname->text(), QStringLiteral("Add XNAME...\tCtrl-A"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(addXname).center());

    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(session.prompts.addXnameOpenings.size(), std::size_t{1});
    const app::AddXnameOpening& opening = session.prompts.addXnameOpenings[0];
    QVERIFY(opening.message.starts_with("Car XNAME does not exist in current lists, please add them.\n"));
    QCOMPARE(opening.xname, std::string());
    QCOMPARE(opening.hashText, std::string("0x12345678"));
    QVERIFY(session.prompts.xnameRefusals.empty());
    QCOMPARE(rowText(list, 2), QStringLiteral("MYCAR"));
    QCOMPARE(session.find<GarageList>("myCarsListbox")->highlightedRow(), std::optional<int>(2));
    const files::Bytes& stored = session.fs.contents("Pitvault_userXnames.json");
    QVERIFY(std::string(stored.begin(), stored.end()).find(R"("MYCAR": "0x12345678")") != std::string::npos);
    // The dialog left the shown garage as it was: the slot commands act on the renamed car.
    QCOMPARE(session.exportSuggestedName(), std::string("MYCAR.u2cc"));
}

void WindowFlowsTest::aSerializedPresetSavedFromTheToolsMenuIsToldOnTheStatusLine() {
    WindowSession& session = *m_session;
    // A serialized preset of a SKYLINE: the magic, its size field at 28 and the car's name behind it.
    files::Bytes preset(30, 0);
    // The magic goes over the first three bytes; the car's name is appended behind the 30-byte
    // header, so it starts at offset 30.
    std::ranges::copy(ascii("gMp"), preset.begin());
    preset[28] = 0x10;
    preset[29] = 0x02;
    std::ranges::copy(ascii(" SKYLINE_BASE SKYLINE_KIT00"), std::back_inserter(preset));
    session.fs.put("/p/presets/street.bin", preset);
    session.openProfile("/p/save1", zeroProfile());
    // Answers are used in order: first the preset to open, then the path to save the converted one
    // under.
    session.prompts.fileChoices = {"/p/presets/street.bin", "/p/presets/street-RX7.bin"};
    session.prompts.serializedXnames.push_back("RX7");

    WindowSession::press(session.find<GarageList>("myCarsListbox"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
                         QStringLiteral("C"));

    QCOMPARE(session.prompts.serializedOpenings.size(), std::size_t{1});
    const files::Bytes& written = session.fs.contents("/p/presets/street-RX7.bin");
    // Both occurrences of the name are replaced although the new one is shorter: the text shrinks
    // from 27 to 19 characters. The comparison starts behind the header.
    QCOMPARE(std::string(written.begin() + 30, written.end()), std::string(" RX7_BASE RX7_KIT00"));
    const auto* label = session.find<QLabel>("fileLabel");
    QCOMPARE(label->text(), shownPaths(QStringLiteral("Serialized preset saved to: /p/presets/street-RX7.bin")));
    session.timers.advance(5000);
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /p/save1")));
}

// The real list, modal over the window, opened by the Tools menu's key.
void WindowFlowsTest::aBackupChosenInTheRestoreListReplacesTheProfile() {
    // Local objects are destroyed in reverse order, so the window goes before the application, and
    // the application before the disk, prompts and timers it was given. Keep this order of
    // declarations.
    test::FakeFileSystem fs;
    QtPrompts prompts;
    test::FakeTimers timers;
    app::Application app(fs, prompts, timers);
    // A fixed clock, later than both backups, keeps the test independent of the day it runs.
    app.setWallClock([] { return app::LocalDateTime{2026, 12, 16, 22, 0, 0}; });
    QVERIFY(app.startUp());
    MainWindow window(app);
    app.attachView(window);
    prompts.setParentWindow(&window);
    window.resize(600, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A SKYLINE in My Cars slot 2 (record at 2268) in the newer backup of /p/save1, whose folder digest is b86493d2.
    const files::Bytes older = patched(zeroProfile(), {{2268, ascii("02MC")}, {2292, kSkylineHash}});
    fs.put("/p/save1", zeroProfile());
    QVERIFY(fs.createDirectory("Pitvault_backups"));
    // The end of the name is the time of the backup: 20261216-210405 is listed as 2026-12-16
    // 21:04:05.
    fs.put("Pitvault_backups/save1-b86493d2-20261216-210405", older);
    fs.put("Pitvault_backups/save1-b86493d2-20261215-080000", zeroProfile());
    // The Tools menu and its keys are made right after the first paint.
    QTRY_VERIFY(window.findChild<QAction*>(QStringLiteral("restoreBackupEntry")));
    auto* entry = window.findChild<QAction*>(QStringLiteral("restoreBackupEntry"));
    QVERIFY(!entry->isEnabled());
    // The key looks for the backups as it is pressed.
    app.openProfileAt("/p/save1");

    QStringList rows;
    // Set up before the key is sent, because the list is modal and the key event does not return
    // until it closes.
    ModalDriver driver([&rows](QWidget& modal) {
        auto* list = modal.findChild<QTreeWidget*>(QStringLiteral("backupList"));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            rows << list->topLevelItem(row)->text(0) + QStringLiteral(" | ") + list->topLevelItem(row)->text(1);
        }
        // No row is clicked first, so the button acts on the row the list starts with; the check
        // on the profile below shows that this is the newer backup.
        QTest::mouseClick(modal.findChild<QPushButton*>(QStringLiteral("restoreBtn")), Qt::LeftButton);
    });
    WindowSession::press(window.findChild<QListWidget*>(QStringLiteral("myCarsListbox")), Qt::Key_R,
                         Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("R"));

    QVERIFY(driver.finishedCleanly());
    // Newest first. The second column compares a backup with the open profile, current car on the
    // left and backup's car on the right; the all-zero backup equals the open profile and so reads
    // as the same garages.
    QCOMPARE(rows, QStringList({QStringLiteral("2026-12-16 21:04:05 | My Cars 2: (empty) \u2192 SKYLINE"),
                                QStringLiteral("2026-12-15 08:00:00 | same garages")}));
    // The whole file is compared, not just the patched slot.
    QCOMPARE(fs.contents("/p/save1"), older);
    QCOMPARE(rowText(window.findChild<GarageList*>(QStringLiteral("myCarsListbox")), 1), QStringLiteral("SKYLINE"));
    // The file already in a backup, which is named; the message is whole under the pointer.
    auto* status = window.findChild<QLabel*>(QStringLiteral("fileLabel"));
    QVERIFY(status->text().endsWith(QStringLiteral("; what it replaced is kept as save1-b86493d2-20261215-080000")));
    QCOMPARE(status->toolTip(), QStringLiteral("Restored save1-b86493d2-20261216-210405; what it replaced is kept as "
                                               "save1-b86493d2-20261215-080000"));
}

// The library's folder is read from the real disk, on a thread of its own; the window's commands read the fake one.
// The car stands in both, under one name, so that the library lists it and the import finds it.
void WindowFlowsTest::aCarTakenFromTheLibraryGoesIntoTheSelectedSlot() {
    QTemporaryDir library;
    const std::string folder = library.path().toStdString();
    const files::Bytes car = test::myCarsRecordOf(test::sampleProfile(), 2);
    const std::string carPath = folder + "/RX7.u2cc";
    {
        QFile file(QString::fromStdString(carPath));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(car.data()), static_cast<qint64>(car.size()));
    }
    m_session->fs.put(carPath, car);
    m_session->openProfile();
    auto* panel = m_session->find<QWidget>("libraryPanel");
    QVERIFY(!panel->isVisible());
    const int narrow = m_session->window->width();
    // Against the screen's right edge, where widening would take the library past it.
    const QRect room = m_session->window->screen()->availableGeometry();
    m_session->window->move(room.right() - m_session->window->frameGeometry().width() + 1, room.top());

    WindowSession::press(m_session->window.get(), Qt::Key_L, Qt::ControlModifier, QStringLiteral("l"));
    QVERIFY(panel->isVisible());
    QVERIFY(m_session->window->width() > narrow);
    QVERIFY(m_session->window->frameGeometry().right() <= room.right());
    QVERIFY(m_session->window->frameGeometry().left() >= room.left());
    m_session->prompts.folderChoices.push_back(folder);
    QTest::mouseClick(m_session->find<QAbstractButton>("chooseLibraryFolderBtn"), Qt::LeftButton);
    auto* table = m_session->find<QTableView>("libraryTable");
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, 2000);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("RX7"));

    table->setFocus();
    table->selectRow(0);
    WindowSession::press(table, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    auto* myCars = m_session->find<QListWidget>("myCarsListbox");
    QTRY_COMPARE(myCars->item(0)->text().left(3), QStringLiteral("RX7"));
    QVERIFY(m_session->window->isWindowModified());

    // Hidden again, the window gives the room back.
    WindowSession::press(m_session->window.get(), Qt::Key_L, Qt::ControlModifier, QStringLiteral("l"));
    QVERIFY(!panel->isVisible());
    QCOMPARE(m_session->window->width(), narrow);
}

}  // namespace pitvault::ui
