/*
 * Drives a LibraryPanel with simulated mouse, key and drag events and checks what its table shows
 * and which signals it sends. Each test starts from a fresh, active panel made by init, most fill
 * it through setRows with rows made by carRow, and the helpers then click, drag or drop on it.
 * Results are read back from the table's model as the user would see it, sorted and filtered, or
 * from local lists that lambdas fill when a signal arrives. The last test also opens a
 * WindowSession and carries a dragged row into one of its garage lists. A drag's data has to be
 * checked or dropped before the event loop runs again.
 */
#include "LibraryPanelTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProxyStyle>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <chrono>

#include "WindowSession.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"
#include "ui/qt/GarageList.h"
#include "ui/qt/PathBytes.h"
#include "ui/qt/SlotDragData.h"

namespace pitvault::ui {

namespace {

using library::CarFileKind;
using Paths = std::vector<std::string>;

// A car file of the library folder "/lib" as the scan reads it, with the texts made for it.
LibraryPanelRow carRow(const std::string& car, const std::string& preset, const std::string& file,
                       CarFileKind kind = CarFileKind::MyCarsSlot, int minute = 0) {
    // The path is the file under "/lib/", so "Career/SUPRA.u2cc" becomes "/lib/Career/SUPRA.u2cc".
    // The tests recognise a row by this path in the signals and in chosenPaths, whatever its texts
    // say.
    library::LibraryCar scanned;
    scanned.path = "/lib/" + file;
    scanned.name = file;
    scanned.kind = kind;
    // The time counts minutes from the clock's epoch and is apart from the text below, which is
    // the same for every row. Rows made with the default of 0 therefore tie on time, and a test of
    // the time order has to pass its own minutes.
    scanned.modified = std::chrono::system_clock::time_point(std::chrono::minutes(minute));
    return libraryPanelRow(scanned, {.car = car,
                                     .preset = preset,
                                     .kind = library::carKindText(scanned),
                                     .file = file,
                                     .modified = "2026-12-16 21:04"});
}

// Four slot files whose cars sort as they are given: alpha.u2cc, bravo.u2cc and so on.
std::vector<LibraryPanelRow> fourCars() {
    // Given order and sorted order are the same here, so row 0 is alpha and row 3 is delta, and
    // tests can click by number.
    return {carRow("ALPHA", "", "alpha.u2cc"), carRow("BRAVO", "", "bravo.u2cc"), carRow("CHARLIE", "", "charlie.u2cc"),
            carRow("DELTA", "", "delta.u2cc")};
}

QTableView* tableOf(const LibraryPanel& panel) {
    return panel.findChild<QTableView*>(QStringLiteral("libraryTable"));
}

QStringList column(const QTableView* table, int column) {
    QStringList texts;
    // Goes through the model the view itself uses, so the texts come in the order on screen and
    // rows hidden by the search are missing.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts.append(table->model()->index(row, column).data().toString());
    }
    return texts;
}

QPoint rowCentre(const QTableView* table, int row) {
    // The point is in the viewport's coordinates, so the events made from it go to
    // table->viewport() and not to the table.
    return table->visualRect(table->model()->index(row, LibraryPanel::Car)).center();
}

void clickRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, rowCentre(table, row));
}

// Presses on `row` and moves the pointer past the drag distance, as the user starts a drag. The offscreen platform
// ends a drag at once, dropped nowhere; the drag is there, with what it carries, until the events run.
QDrag* dragRowOut(QTableView* table, int row) {
    const QPoint from = rowCentre(table, row);
    // An item view only enters its dragging state on the first move with the button down and
    // starts the drag on a later one, so a single move would leave no drag to find.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(table->viewport(), from + QPoint(0, 2 * QApplication::startDragDistance()));
    QTest::mouseMove(table->viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
    // Looked up before the release, while the drag still hangs below the table as its child; null
    // when none was started, which callers check.
    QDrag* drag = table->findChild<QDrag*>();
    // Ends the press, so that the next click in the same test doesn't begin with the button still
    // held.
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, from);
    return drag;
}

// Where a drag over the table lands: the table takes no drop, so the panel around it does.
QPoint overTheTable(const LibraryPanel& panel) {
    const QTableView* table = tableOf(panel);
    return table->mapTo(&panel, table->rect().center());
}

bool dragEnterAccepted(QWidget* target, QPoint at, const QMimeData& data) {
    // A drop event starts out ignored, so the result is true only if a widget took it. The event
    // is sent directly and no event loop runs, which keeps the data of a finished drag usable
    // here.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

bool dropAccepted(QWidget* target, QPoint at, const QMimeData& data) {
    // Qt hands a drop to the widget that accepted the drag enter before it, so a drop that is
    // meant to be taken needs dragEnterAccepted called first with the same target.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Makes item views activate on one click, as some desktops do, whatever style the tests run under.
// Other hints go on to the wrapped style, so the table otherwise looks and behaves as before.
class SingleClickActivates final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

// QtTest calls this before each test function and skips the function if the check here fails. The
// panel must be the active window because the search test reads the focus widget, and the size
// leaves the few rows of the clicking tests in sight.
void LibraryPanelTest::init() {
    m_panel = std::make_unique<LibraryPanel>();
    m_panel->resize(760, 480);
    m_panel->show();
    QApplication::setActiveWindow(m_panel.get());
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
}

// Destroying the panel also ends the connections a test made from it, whose lambdas refer to
// variables local to that test.
void LibraryPanelTest::cleanup() {
    m_panel.reset();
}

void LibraryPanelTest::theTableShowsEachRowInItsColumnsAndTheNoteUnderIt() {
    // Handed over out of order, SUPRA, RX7, SKYLINE, so the sorted columns below can't come from
    // the order of insertion. Each later column is compared in the same car order, which shows
    // that a row's cells stay together.
    m_panel->setRows(
        {carRow("SUPRA", "", "Career/SUPRA.u2cc", CarFileKind::CareerSlot),
         carRow("RX7", "Drift build", "Presets/rx7.bin", CarFileKind::Preset), carRow("SKYLINE", "", "SKYLINE.u2cc")},
        "3 files are not cars");
    const QTableView* table = tableOf(*m_panel);

    QStringList titles;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        titles.append(table->model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(titles, QStringList({"Car", "Preset", "Kind", "File", "Modified"}));
    // By car at first.
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"RX7", "SKYLINE", "SUPRA"}));
    QCOMPARE(column(table, LibraryPanel::Preset), QStringList({"Drift build", "", ""}));
    QCOMPARE(column(table, LibraryPanel::Kind), QStringList({"Preset, Stock", "My Cars slot", "Career slot"}));
    QCOMPARE(column(table, LibraryPanel::File), QStringList({"Presets/rx7.bin", "SKYLINE.u2cc", "Career/SUPRA.u2cc"}));
    QCOMPARE(column(table, LibraryPanel::Modified), QStringList(3, QStringLiteral("2026-12-16 21:04")));
    const auto* note = m_panel->findChild<QLabel*>(QStringLiteral("libraryNote"));
    QCOMPARE(note->text(), QStringLiteral("3 files are not cars"));
    QVERIFY(note->isVisible());

    // A folder of cars alone leaves the table the room.
    m_panel->setRows({carRow("RX7", "", "RX7.u2cc")}, "");
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"RX7"}));
    QVERIFY(!note->isVisible());
}

void LibraryPanelTest::theFolderIsShownCutToFitAndWholeInItsTooltip() {
    // The 200 letters make the path far too long for a panel 760 wide, so the label has to cut it.
    const QString folder = QStringLiteral("/home/player/") + QString(200, QLatin1Char('x')) + QStringLiteral("/Cars");
    m_panel->setFolder(pathFromQt(folder));
    const auto* label = m_panel->findChild<QLabel*>(QStringLiteral("libraryFolderLabel"));

    QCOMPARE(label->toolTip(), folder);
    // Cut in the middle: where it starts and the folder's own name stay in sight.
    QVERIFY(label->text().startsWith(QStringLiteral("/home/player/")));
    QVERIFY(label->text().endsWith(QStringLiteral("xx/Cars")));
    QVERIFY(label->text().contains(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    const qsizetype wide = label->text().size();
    // The narrowest panel leaves the label less room, so fewer characters must remain than before.
    // The check retries because the new layout may only settle once events have run.
    m_panel->resize(m_panel->minimumSizeHint().width(), m_panel->height());
    QTRY_VERIFY(label->text().size() < wide);
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());

    int asked = 0;
    connect(m_panel.get(), &LibraryPanel::chooseFolderRequested, this, [&] { ++asked; });
    QTest::mouseClick(m_panel->findChild<QAbstractButton*>(QStringLiteral("chooseLibraryFolderBtn")), Qt::LeftButton);
    QCOMPARE(asked, 1);
}

void LibraryPanelTest::chosenRowsStayChosenWhileTheirFilesRemain() {
    m_panel->setRows(fourCars(), "");
    QTableView* table = tableOf(*m_panel);
    Paths reported;
    connect(m_panel.get(), &LibraryPanel::rowChosen, this, [&](const std::string& path) { reported.push_back(path); });

    // The plain click chooses row 1 alone and the click with Ctrl adds row 3. Each click reports
    // just the row it hit, while chosenPaths gives the whole choice.
    clickRow(table, 1);
    clickRow(table, 3, Qt::ControlModifier);
    QCOMPARE(m_panel->chosenPaths(), Paths({"/lib/bravo.u2cc", "/lib/delta.u2cc"}));
    QCOMPARE(reported, Paths({"/lib/bravo.u2cc", "/lib/delta.u2cc"}));

    // Bravo is gone; Delta, renamed and now fourth of five, stays chosen and current.
    std::vector<LibraryPanelRow> rows = fourCars();
    // Without bravo the list is alpha, charlie, delta, so rows[2] is delta. Only its car text
    // changes and its path stays, which shows that the choice follows the file and not the text.
    // With BETA added, the sorted table has four rows and ECHO is row 3.
    rows.erase(rows.begin() + 1);
    rows[2].texts.car = "ECHO";
    rows.push_back(carRow("BETA", "", "beta.u2cc"));
    m_panel->setRows(rows, "");
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"ALPHA", "BETA", "CHARLIE", "ECHO"}));
    QCOMPARE(m_panel->chosenPaths(), Paths({"/lib/delta.u2cc"}));
    QCOMPARE(table->currentIndex().row(), 3);
    // The program's own rows are no choice of the user's.
    QCOMPARE(reported.size(), std::size_t{2});

    // Its file gone too, nothing stays chosen.
    rows.erase(rows.begin() + 2);
    m_panel->setRows(rows, "");
    QCOMPARE(m_panel->chosenPaths(), Paths());
    QCOMPARE(reported.size(), std::size_t{2});
}

void LibraryPanelTest::theFirstRowInSightStaysFirstAcrossNewRows() {
    std::vector<LibraryPanelRow> rows;
    // Three digits throughout keep the text order equal to the number order, so CAR 200 is row 100
    // of the 200 rows.
    for (int car = 100; car < 300; ++car) {
        rows.push_back(carRow("CAR " + std::to_string(car), "", std::to_string(car) + ".u2cc"));
    }
    m_panel->setRows(rows, "");
    QTableView* table = tableOf(*m_panel);
    // Enough rows follow CAR 200 to fill the view, both now and after the change, so the end of
    // the scroll range doesn't stop it from standing at the top.
    table->scrollTo(table->model()->index(100, 0), QAbstractItemView::PositionAtTop);
    const auto firstInSight = [table] { return table->indexAt(QPoint(0, 0)).data().toString(); };
    QCOMPARE(firstInSight(), QStringLiteral("CAR 200"));

    // Fifty cars before it are gone, and a new one came after it.
    rows.erase(rows.begin(), rows.begin() + 50);
    rows.push_back(carRow("CAR 300", "", "300.u2cc"));
    m_panel->setRows(rows, "");
    QCOMPARE(firstInSight(), QStringLiteral("CAR 200"));
}

void LibraryPanelTest::modifiedSortsByTheTimeNotTheText() {
    // Texts that sort otherwise than the times, as "n/a" does among dates.
    LibraryPanelRow early = carRow("EARLY", "", "early.u2cc", CarFileKind::MyCarsSlot, 1);
    early.texts.modified = "n/a";
    LibraryPanelRow middle = carRow("MIDDLE", "", "middle.u2cc", CarFileKind::MyCarsSlot, 2);
    middle.texts.modified = "2026-01-01 10:00";
    LibraryPanelRow late = carRow("LATE", "", "late.u2cc", CarFileKind::MyCarsSlot, 3);
    late.texts.modified = "2025-01-01 10:00";
    // In falling order the texts would run n/a, 2026, 2025, which is EARLY, MIDDLE, LATE: the
    // reverse of the falling order of the times, 3, 2, 1. The first click below must give the
    // latter.
    m_panel->setRows({middle, late, early}, "");
    QTableView* table = tableOf(*m_panel);
    QHeaderView* header = table->horizontalHeader();
    // Brings the last column into view, since a click on a header section scrolled out of sight
    // would miss the header's viewport.
    table->scrollTo(table->model()->index(0, LibraryPanel::Modified));
    const auto clickModified = [header] {
        const int section = LibraryPanel::Modified;
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    };

    // The files changed last first, then the other way round.
    clickModified();
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"LATE", "MIDDLE", "EARLY"}));
    clickModified();
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"EARLY", "MIDDLE", "LATE"}));
}

void LibraryPanelTest::typingASearchKeepsTheRowsWhoseCarPresetOrFileHoldIt() {
    LibraryPanelRow celica = carRow("CELICA", "", "celica.u2cc");
    // Neither the kind nor the time is searched.
    celica.texts.kind = "rx";
    // With "rx" in these two texts alone, CELICA would turn up in the first search below if either
    // column were searched.
    celica.texts.modified = "rx";
    m_panel->setRows({carRow("RX7", "", "a.u2cc"), carRow("SKYLINE", "Street Rx", "b.bin", CarFileKind::Preset),
                      carRow("SUPRA", "", "Tuned/rx/supra.u2cc"), celica},
                     "");
    const QTableView* table = tableOf(*m_panel);

    m_panel->focusSearch();
    QWidget* field = QApplication::focusWidget();
    QVERIFY(field);
    QCOMPARE(field->objectName(), QStringLiteral("librarySearch"));
    QCOMPARE(qobject_cast<QLineEdit*>(field)->placeholderText(), QStringLiteral("Search cars"));
    // Mixed case on purpose: it must find "RX7" in a car, "Street Rx" in a preset and the folder
    // "rx" in a file's path, one row for each searched column.
    QTest::keyClicks(field, QStringLiteral("rX"));
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"RX7", "SKYLINE", "SUPRA"}));
    // Two steps back empty the field, which brings all four rows back.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"CELICA", "RX7", "SKYLINE", "SUPRA"}));
    QTest::keyClicks(field, QStringLiteral("sky"));
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"SKYLINE"}));

    // Asked for again, from the field itself or from the table, the search is typed anew.
    m_panel->focusSearch();
    // Nothing is cleared first: focusSearch has to leave the old text so that typing replaces it.
    // Appended, the field would hold "skycel" and no row would match.
    QTest::keyClicks(field, QStringLiteral("cel"));
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"CELICA"}));
    tableOf(*m_panel)->setFocus();
    m_panel->focusSearch();
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("supra"));
    QCOMPARE(column(table, LibraryPanel::Car), QStringList({"SUPRA"}));
}

void LibraryPanelTest::enterAndADoubleClickActivateTheChosenRows() {
    m_panel->setRows(fourCars(), "");
    QTableView* table = tableOf(*m_panel);
    std::vector<Paths> activated;
    connect(m_panel.get(), &LibraryPanel::rowsActivated, this,
            [&](const std::vector<std::string>& paths) { activated.push_back(paths); });

    // The click with Shift stretches the choice from row 2 up to row 0. The paths are expected
    // from alpha to charlie, although the clicks went the other way, and the clicks alone activate
    // nothing.
    clickRow(table, 2);
    clickRow(table, 0, Qt::ShiftModifier);
    QVERIFY(activated.empty());
    QTest::keyClick(table, Qt::Key_Return);
    // The keypad's Enter is a key of its own in Qt, apart from Return, so both are pressed and
    // each must report the same three rows once.
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    const Paths firstThree{"/lib/alpha.u2cc", "/lib/bravo.u2cc", "/lib/charlie.u2cc"};
    QCOMPARE(activated, std::vector<Paths>({firstThree, firstThree}));

    // A double click comes after the click that began it.
    clickRow(table, 3);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rowCentre(table, 3));
    QCOMPARE(activated.size(), std::size_t{3});
    QCOMPARE(activated.back(), Paths({"/lib/delta.u2cc"}));

    // Where the style activates an item on a single click, a click still only chooses.
    SingleClickActivates singleClickStyle;
    table->setStyle(&singleClickStyle);
    clickRow(table, 1);
    // Still three, from the two keys and the double click, so the click under this style added
    // none.
    QCOMPARE(activated.size(), std::size_t{3});
    // A widget doesn't own the style set on it, and the panel lives on until cleanup, so the table
    // lets go of the local style before it goes out of scope.
    table->setStyle(nullptr);
}

void LibraryPanelTest::deleteAsksToRemoveTheChosenRows() {
    m_panel->setRows(fourCars(), "");
    QTableView* table = tableOf(*m_panel);
    std::vector<Paths> removed;
    connect(m_panel.get(), &LibraryPanel::removeRequested, this,
            [&](const std::vector<std::string>& paths) { removed.push_back(paths); });

    // Delta is clicked before bravo, yet the paths are expected with bravo first, and both in a
    // single request.
    clickRow(table, 3);
    clickRow(table, 1, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(removed, std::vector<Paths>({{"/lib/bravo.u2cc", "/lib/delta.u2cc"}}));
}

void LibraryPanelTest::filesAndASlotDroppedOnThePanelAreReported() {
    std::vector<Paths> dropped;
    std::vector<core::SlotTransfer> droppedSlots;
    std::vector<Paths> droppedSlotFiles;
    connect(m_panel.get(), &LibraryPanel::filesDropped, this,
            [&](const std::vector<std::string>& paths) { dropped.push_back(paths); });
    // Both signals are recorded through the whole test, so a drop reported through the wrong one,
    // or through both, shows up in the counts.
    connect(m_panel.get(), &LibraryPanel::slotDropped, this,
            [&](const core::SlotTransfer& slot, const std::vector<std::string>& files) {
                droppedSlots.push_back(slot);
                droppedSlotFiles.push_back(files);
            });
    const QPoint over = overTheTable(*m_panel);

    QMimeData files;
    // Two files in one drop must give one report that holds both paths in the order of the URLs,
    // not one report for each file.
    files.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/x/SUPRA.u2cc")), QUrl::fromLocalFile(QStringLiteral("/x/SUPRA.u2ci"))});
    QVERIFY(dragEnterAccepted(m_panel.get(), over, files));
    QVERIFY(dropAccepted(m_panel.get(), over, files));
    QCOMPARE(dropped, std::vector<Paths>({{"/x/SUPRA.u2cc", "/x/SUPRA.u2ci"}}));

    // A garage's slot, which also carries the file written for it: the slot is reported, and the file with it.
    const core::SlotTransfer slot{.garage = core::Garage::MyCars,
                                  .index = 2,
                                  .sourceProfile = "/p/save1",
                                  .record = test::myCarsRecordOf(test::sampleProfile(), 2),
                                  .partInventory = std::nullopt};
    const std::unique_ptr<QMimeData> slotData(slotDragData(slot, {"/tmp/drag/1/RX7.u2cc"}));
    QVERIFY(dragEnterAccepted(m_panel.get(), over, *slotData));
    QVERIFY(dropAccepted(m_panel.get(), over, *slotData));
    QCOMPARE(droppedSlots, std::vector<core::SlotTransfer>({slot}));
    QCOMPARE(droppedSlotFiles, std::vector<Paths>({{"/tmp/drag/1/RX7.u2cc"}}));
    // The slot's data names a file too, but the count stays at 1: the drop came out as a slot and
    // not a second time as files.
    QCOMPARE(dropped.size(), std::size_t{1});

    // Neither a web page nor text is a car file.
    QMimeData web;
    // The name ends like a car file's, so only the address, which isn't a local file, can be the
    // reason to refuse it.
    web.setUrls({QUrl(QStringLiteral("https://example.com/RX7.u2cc"))});
    QVERIFY(!dragEnterAccepted(m_panel.get(), over, web));
    QMimeData text;
    text.setText(QStringLiteral("/x/SUPRA.u2cc"));
    QVERIFY(!dragEnterAccepted(m_panel.get(), over, text));
    QVERIFY(!dropAccepted(m_panel.get(), over, text));
    QCOMPARE(dropped.size(), std::size_t{1});
}

void LibraryPanelTest::rowsDraggedOutCarryTheirFilesAsAFileManagerDoes() {
    // The files dragged out are expected in this order, SUPRA, RX7, preset, and not in the table's
    // order by car, which is RX7, SKYLINE, SUPRA.
    m_panel->setRows({carRow("SUPRA", "", "Career/SUPRA.u2cc", CarFileKind::CareerSlot),
                      carRow("RX7", "", "Career/RX7.u2cc", CarFileKind::CareerSlotWithoutInventory),
                      carRow("SKYLINE", "Drift", "Presets/drift.bin", CarFileKind::Preset)},
                     "");
    QTableView* table = tableOf(*m_panel);
    clickRow(table, 0);
    // Chooses all three rows. The press that starts the drag lands on a row already chosen, which
    // keeps the choice whole, so the drag carries every row and not only the one under the
    // pointer.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    QDrag* drag = dragRowOut(table, 1);
    QVERIFY(drag);
    // A Career slot file with its part inventory file; one without it, and a preset, alone.
    QCOMPARE(draggedFiles(drag->mimeData()), Paths({"/lib/Career/SUPRA.u2cc", "/lib/Career/SUPRA.u2ci",
                                                    "/lib/Career/RX7.u2cc", "/lib/Presets/drift.bin"}));
    // Files only, so that a garage's row imports them as files; copied, the library keeps its own.
    QVERIFY(!drag->mimeData()->hasFormat(kSlotMimeType));
    QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
    // Dropped back on the library they would only bring it its own files.
    QVERIFY(!dragEnterAccepted(m_panel.get(), overTheTable(*m_panel), *drag->mimeData()));
}

void LibraryPanelTest::aRowDroppedOnAGarageRowImportsIntoThatSlot() {
    WindowSession session;
    QVERIFY(session.start());
    session.openProfile("/p/save1", test::sampleProfile());
    // The import reads the file from the session's own file system, so the record is put at the
    // very path that carRow gives "car.u2cc".
    session.fs.put("/lib/car.u2cc", test::myCarsRecordOf(test::sampleProfile(), 2));
    m_panel->setRows({carRow("RX7", "", "car.u2cc")}, "");
    auto* list = session.find<GarageList>("myCarsListbox");
    // Rows count from 0, so item 9 is the tenth slot. The point is in the viewport's coordinates,
    // and the events below go to the viewport for that reason.
    const QPoint slot10 = list->visualItemRect(list->item(9)).center();

    // Started only once the session is up and its profile open, because the drag and its data are
    // gone after the events have run. The enter and the drop are sent straight after it, and only
    // then does the last check let the event loop turn while it waits for the row's new text.
    QDrag* drag = dragRowOut(tableOf(*m_panel), 0);
    QVERIFY(drag);
    QVERIFY(dragEnterAccepted(list->viewport(), slot10, *drag->mimeData()));
    QVERIFY(dropAccepted(list->viewport(), slot10, *drag->mimeData()));

    QTRY_COMPARE(list->item(9)->text(), QStringLiteral("RX7 (car)"));
}

}  // namespace pitvault::ui
