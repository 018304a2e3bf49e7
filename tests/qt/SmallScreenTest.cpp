/*
 * Checks that the main window, the save chooser and the library panel fit a very small screen.
 * Each test builds its own widgets, lets them lay themselves out and compares the resulting
 * geometry with the screen's available area or with another widget's needs. The figures hold only
 * for the screen that initTestCase demands.
 */
#include "SmallScreenTest.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "ModalDriver.h"
#include "WindowSession.h"
#include "ui/qt/LibraryPanel.h"
#include "ui/qt/QtPrompts.h"
#include "ui/qt/ScreenRoom.h"

namespace pitvault::ui {

namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

void SmallScreenTest::initTestCase() {
    // Qt Test skips the tests when initTestCase fails, so a wrong screen or scale shows up here
    // and not as puzzling geometry failures.
    QCOMPARE(availableArea().size(), QSize(640, 400));
}

void SmallScreenTest::theWindowAndItsStatusLineStayOnTheScreen() {
    WindowSession session;
    QVERIFY(session.start());
    MainWindow& window = *session.window;
    session.openProfile("/p/save1");

    // As wide as ever, but no taller than the screen lets it be.
    QCOMPARE(window.minimumWidth(), 300);
    QVERIFY(window.minimumHeight() < 400);
    QVERIFY(availableArea().contains(window.frameGeometry()));
    const auto* label = session.find<QLabel>("fileLabel");
    QCOMPARE(label->text(), shownPaths(QStringLiteral("File: /p/save1")));
    QVERIFY(label->isVisible() && label->height() > 0);
    // The label's corner is mapped into window coordinates first, as its own geometry is relative
    // to its parent.
    QVERIFY(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())));

    // At its smallest the window still shows the status line whole.
    window.resize(window.minimumSize());
    QVERIFY(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())));
}

void SmallScreenTest::choosersStayOnTheScreenWithWholeDates() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("SKYLINE.u2cc")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(1072, '\0')) == 1072);
    // Set after the write, which would otherwise renew the time. Month, day, hour, minute and
    // second all have two digits, so the text stays long even in formats that drop leading zeros.
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)), QFileDevice::FileModificationTime));
    file.close();
    QWidget mainWindow;
    QtPrompts prompts;
    prompts.setParentWindow(&mainWindow);
    QRect placed;
    int dateWidth = 0;
    int dateNeeds = 0;
    int dateEnd = 0;
    int viewWidth = 0;
    // Measures while the chooser is open and copies the results out, since the checks come after
    // it has closed. A QVERIFY failing in here leaves only the lambda, hence the finishedCleanly
    // check below.
    ModalDriver driver([&](QWidget& modal) {
        auto* details = modal.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details);
        // The chooser lists the folder in the background, so the row may not exist at first.
        QVERIFY(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 1; }));
        placed = modal.frameGeometry();
        const QHeaderView* header = details->header();
        dateWidth = header->sectionSize(3);
        dateNeeds = details->sizeHintForIndex(details->model()->index(0, 3, details->rootIndex())).width();
        // Right edge of the date column within the viewport: starting at 300 and 120 wide, it ends
        // at 420 and needs a view at least that wide.
        dateEnd = header->sectionViewportPosition(3) + dateWidth;
        viewWidth = details->viewport()->width();
        modal.close();
    });

    prompts.chooseFileToSave({"Export car slot", {{"Car slot", "*.u2cc"}}, folder.path().toStdString(), "u2cc"});

    QVERIFY(driver.finishedCleanly());
    QVERIFY(availableArea().contains(placed));
    QVERIFY(dateNeeds <= dateWidth);
    QVERIFY(dateEnd <= viewWidth);
}

// Beside the garages' tabs, the widths add up and the taller of the two sets the height.
void SmallScreenTest::theLibraryPanelAtItsSmallestFitsBesideTheGarages() {
    WindowSession session;
    QVERIFY(session.start());
    const MainWindow& window = *session.window;
    LibraryPanel panel;
    panel.setRows({}, "3 files are not cars");

    const QSize smallest = panel.minimumSizeHint();
    // The explicit minimum and the layout's own can differ, so the larger counts. With 640 of room
    // and a window needing 300, the panel may take up to 340.
    QVERIFY(std::max(window.minimumWidth(), window.minimumSizeHint().width()) + smallest.width() <=
            windowRoomOnScreen(window).width());
    QVERIFY(smallest.height() <= session.find<QTabWidget>("mainNotebook")->minimumSizeHint().height());
}

}  // namespace pitvault::ui
