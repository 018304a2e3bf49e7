#include "DragAndDropTest.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/SlotTransfer.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"
#include "ui/qt/GarageList.h"
#include "ui/qt/PathBytes.h"
#include "ui/qt/SlotDragData.h"

namespace pitvault::ui {

namespace {

using test::myCarsRecordOf;
using test::sampleProfile;

// visualItemRect answers in viewport coordinates, so events built on this point must be sent to
// list->viewport() and not to the list itself. The row must exist, since item() gives null past
// the end.
QPoint rowCentre(GarageList* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

// sendEvent delivers the event before it returns, so isAccepted already holds the list's answer.
// The event only points at the data, which stays the caller's and must outlive the call.
bool dragEnterAccepted(GarageList* list, int row, const QMimeData& data) {
    QDragEnterEvent enter(rowCentre(list, row), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    return enter.isAccepted();
}

// True says only that the list took the drop. Callers wait separately for the profile to change,
// as they can't tell from this answer that the import is finished.
bool dropAccepted(GarageList* list, int row, const QMimeData& data) {
    QDropEvent drop(QPointF(rowCentre(list, row)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    return drop.isAccepted();
}

// Whether the list shows the highlight's colour at `point` of its viewport, where no row is highlighted.
bool markedAt(GarageList* list, QPoint point) {
    return list->viewport()->grab().toImage().pixelColor(point) == list->palette().color(QPalette::Highlight);
}

// The frame of a drop on `row`: at the row's left edge, halfway down.
bool framed(GarageList* list, int row) {
    const QRect area = list->visualItemRect(list->item(row));
    return markedAt(list, QPoint(area.left() + 1, area.center().y()));
}

// The line of a move between `row` and the row before it, halfway across.
bool lineAbove(GarageList* list, int row) {
    const QRect area = list->visualItemRect(list->item(row));
    return markedAt(list, QPoint(area.center().x(), area.top()));
}

// The caller owns the returned object, and the tests here put it straight into a unique_ptr. Paths
// become file URLs, the form in which a file manager hands over dragged files.
QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    data->setUrls(urls);
    return data;
}

}  // namespace

void DragAndDropTest::init() {
    m_session = std::make_unique<WindowSession>();
    QVERIFY(m_session->start());
    m_session->openProfile("/p/save1", sampleProfile());
    // The tests address rows by number, up to row 9, so a list that failed to fill is caught here
    // rather than as a null item later.
    QCOMPARE(m_session->find<GarageList>("myCarsListbox")->count(), 20);
}

void DragAndDropTest::cleanup() {
    // Without this the old window would still be alive while the next init builds its own, because
    // make_unique runs before the assignment frees the previous session.
    m_session.reset();
}

void DragAndDropTest::aRowUnderADragShowsWhereTheCarWillLand() {
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const std::unique_ptr<QMimeData> data(filesData({QStringLiteral("/x/car.u2cc")}));
    QCOMPARE(list->dropRow(), -1);

    QVERIFY(dragEnterAccepted(list, 4, *data));
    QCOMPARE(list->dropRow(), 4);
    QDragMoveEvent move(rowCentre(list, 7), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(list->dropRow(), 7);
    // It lands on the row, which takes it in: the row is framed.
    QVERIFY(framed(list, 7));
    QVERIFY(!framed(list, 4));

    // Escape or the pointer leaving ends the drag over the list.
    QDragLeaveEvent leave;
    QApplication::sendEvent(list->viewport(), &leave);
    QCOMPARE(list->dropRow(), -1);
    // Text alone is nothing a row takes.
    QMimeData text;
    text.setText(QStringLiteral("RX7"));
    QVERIFY(!dragEnterAccepted(list, 4, text));
    QCOMPARE(list->dropRow(), -1);
}

void DragAndDropTest::aSlotFileDroppedOnARowImportsIntoThatSlot() {
    m_session->fs.put("/x/car.u2cc", myCarsRecordOf(sampleProfile(), 2));
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const std::unique_ptr<QMimeData> data(filesData({QStringLiteral("/x/car.u2cc")}));

    QVERIFY(dragEnterAccepted(list, 9, *data));
    QVERIFY(dropAccepted(list, 9, *data));

    // The car, named like every build that went through a file by the file it came from.
    QTRY_COMPARE(list->item(9)->text(), QStringLiteral("RX7 (car)"));
    QCOMPARE(list->currentRow(), 9);
    QCOMPARE(list->dropRow(), -1);
    QVERIFY(m_session->prompts.chooserRequests.size() == 1);
    QVERIFY(m_session->window->windowTitle().contains(QLatin1Char('*')));
}

void DragAndDropTest::aSlotFromAnotherWindowLandsInTheRowItIsDroppedOn() {
    m_session->window->showGarage(app::Garage::Career);
    auto* list = m_session->find<GarageList>("careerListbox");
    const core::SlotTransfer slot{.garage = app::Garage::MyCars,
                                  .index = 0,
                                  .sourceProfile = "/q/friend",
                                  .record = myCarsRecordOf(sampleProfile(), 0),
                                  .partInventory = std::nullopt};
    const std::unique_ptr<QMimeData> data(slotDragData(slot, {}));

    QVERIFY(dragEnterAccepted(list, 2, *data));
    QVERIFY(dropAccepted(list, 2, *data));

    QTRY_COMPARE(list->item(2)->text(), QStringLiteral("SKYLINE"));
    // A My Cars slot brings no part inventory into Career: the slot keeps its own, and the user is told.
    QCOMPARE(m_session->prompts.boxes.size(), std::size_t{1});
    QCOMPARE(m_session->prompts.boxes[0].title, std::string("Attention"));
}

void DragAndDropTest::aRowDraggedWithinItsListShowsALineWhereItGoesAndMovesThere() {
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const QString slot4 = list->item(3)->text();
    const QRect row7 = list->visualItemRect(list->item(6));
    const QPoint lowerHalfOf7(row7.center().x(), row7.bottom() - 1);
    bool overItselfAccepted = true;
    bool lineBelow7 = false;
    bool frame = true;
    bool dropAccepted = false;
    // What the user sees while the drag of slot 3 runs: the events come as the pointer moves over the list.
    connect(list, &GarageList::rowDragStarted, this, [&](int) {
        const QMimeData* data = list->findChild<QDrag*>()->mimeData();
        QDragEnterEvent enter(rowCentre(list, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent overItself(rowCentre(list, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &overItself);
        overItselfAccepted = overItself.isAccepted();
        QDragMoveEvent move(lowerHalfOf7, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        lineBelow7 = move.isAccepted() && lineAbove(list, 7);
        frame = framed(list, 6) || framed(list, 7) || list->dropRow() >= 0;
        QDropEvent drop(QPointF(lowerHalfOf7), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        dropAccepted = drop.isAccepted();
    });
    const QPoint from = rowCentre(list, 2);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), from + QPoint(0, 2 * QApplication::startDragDistance()));
    QTest::mouseMove(list->viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);

    // Over its own row it would stay where it is; below slot 7 it goes between 7 and 8.
    QVERIFY(!overItselfAccepted);
    QVERIFY(lineBelow7);
    QVERIFY(!frame);
    QVERIFY(dropAccepted);
    QTRY_COMPARE(list->item(6)->text(), QStringLiteral("RX7"));
    // The slots between move up one place.
    QCOMPARE(list->item(2)->text(), slot4);
    QCOMPARE(list->currentRow(), 6);
    QVERIFY(!lineAbove(list, 7));
    QCOMPARE(m_session->prompts.boxes.size(), std::size_t{0});
    QCOMPARE(m_session->find<QWidget>("undoBtn")->toolTip(), QStringLiteral("Undo move My Cars slot 3 to 7 (Ctrl+Z)"));
}

void DragAndDropTest::severalFilesAreRefusedWithOneMessage() {
    m_session->fs.put("/x/a.u2cc", myCarsRecordOf(sampleProfile(), 2));
    m_session->fs.put("/x/b.u2cc", myCarsRecordOf(sampleProfile(), 2));
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const std::unique_ptr<QMimeData> data(filesData({QStringLiteral("/x/a.u2cc"), QStringLiteral("/x/b.u2cc")}));

    QVERIFY(dragEnterAccepted(list, 9, *data));
    QVERIFY(dropAccepted(list, 9, *data));

    QTRY_COMPARE(m_session->prompts.boxes.size(), std::size_t{1});
    QCOMPARE(m_session->prompts.boxes[0].text,
             std::string("Drop one file at a time: 2 files were dropped, and none of them was taken."));
    QVERIFY(!m_session->window->isWindowModified());
}

void DragAndDropTest::draggingARowOutWritesItsFilesAndCarriesItsSlot() {
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const QPoint from = rowCentre(list, 2);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    // The first move past the drag distance makes it a drag, the next one starts it. The offscreen platform
    // ends a drag at once, dropped nowhere; the drag is there until the events run.
    QTest::mouseMove(list->viewport(), from + QPoint(0, 2 * QApplication::startDragDistance()));
    QTest::mouseMove(list->viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
    auto* drag = list->findChild<QDrag*>();
    QVERIFY(drag);
    const std::optional<core::SlotTransfer> slot = draggedSlot(drag->mimeData());
    QVERIFY(slot);
    QCOMPARE(slot->index, std::size_t{2});
    QCOMPARE(slot->sourceProfile, std::string("/p/save1"));
    QVERIFY(slot->record == myCarsRecordOf(sampleProfile(), 2));
    const QList<QUrl> urls = drag->mimeData()->urls();
    QCOMPARE(urls.size(), 1);
    QCOMPARE(urls[0].fileName(), QStringLiteral("RX7.u2cc"));
    // Written by the program's own writer, on the disk it writes to (a fake one here).
    const std::string written = pathFromQt(urls[0].toLocalFile());
    QVERIFY(m_session->fs.has(written));
    QVERIFY(m_session->fs.contents(written) == myCarsRecordOf(sampleProfile(), 2));
    // In the run's own folder of the temporary folder, named by its process so that a later run can tell it
    // from one that a killed run left.
    QDir numbered = QFileInfo(urls[0].toLocalFile()).dir();
    QVERIFY(numbered.cdUp());
    const QFileInfo dragFolder(numbered.absolutePath());
    QCOMPARE(dragFolder.dir().canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    QVERIFY(
        dragFolder.fileName().startsWith(QStringLiteral("pitvault-drag-%1-").arg(QCoreApplication::applicationPid())));
    // Dropped nowhere: nothing was taken, nothing registered.
    QVERIFY(!m_session->fs.has("Pitvault_presetHistory.json"));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);
}

void DragAndDropTest::anEmptyRowStartsNoDrag() {
    auto* list = m_session->find<GarageList>("myCarsListbox");
    const QPoint from = rowCentre(list, 1);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    // The same two moves that start a drag from a filled row in the test above, so finding no
    // QDrag is due to the empty row and not to too short a movement.
    QTest::mouseMove(list->viewport(), from + QPoint(0, 2 * QApplication::startDragDistance()));
    QTest::mouseMove(list->viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
    QVERIFY(!list->findChild<QDrag*>());
    // The press still chooses the row: index 1 is slot 2 in the status line.
    QCOMPARE(m_session->window->findChild<QLabel*>("fileLabel")->text(), QStringLiteral("Slot 2 is empty"));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);
}

// The real program in a process of its own, with a temporary folder of its own that a killed run left a drag folder
// in: it clears that one away at its start, and SIGTERM ends it as closing does, its own drag folder removed.
void DragAndDropTest::aRunEndedBySigtermTakesItsDragFolderAlong() {
#ifdef Q_OS_WIN
    QSKIP("Windows ends a program by other means than signals.");
#else
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QDir temporary(base.filePath(QStringLiteral("tmp")));
    const QDir working(base.filePath(QStringLiteral("work")));
    QVERIFY(QDir().mkpath(temporary.path()) && QDir().mkpath(working.path()));
    QFile profile(working.filePath(QStringLiteral("save1")));
    const files::Bytes bytes = sampleProfile();
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    profile.close();
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString leftBehind = QStringLiteral("pitvault-drag-%1-Ab12Cd").arg(endedPid);
    QVERIFY(QDir().mkpath(temporary.filePath(leftBehind + QStringLiteral("/1"))));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(working.path());
    run.start(QStringLiteral(PITVAULT_TERMINATION_PROBE), {profile.fileName()});
    QVERIFY(run.waitForStarted());
    // Read as it comes: each look takes what has come so far.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += run.readAllStandardOutput()).contains("dragged") || run.state() != QProcess::Running, 20000);
    QCOMPARE(run.state(), QProcess::Running);

    QVERIFY(!temporary.exists(leftBehind));
    const QStringList ownFolder = temporary.entryList({QStringLiteral("pitvault-drag-%1-??????").arg(run.processId())},
                                                      QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(ownFolder.size(), 1);
    QVERIFY(QFileInfo::exists(temporary.filePath(ownFolder[0] + QStringLiteral("/1/RX7.u2cc"))));

    run.terminate();
    QVERIFY(run.waitForFinished(20000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 128 + 15);
    QVERIFY(!temporary.exists(ownFolder[0]));
#endif
}

}  // namespace pitvault::ui
