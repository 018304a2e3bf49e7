/*
 * Puts slot files into temporary folders on the real disk and waits for LibraryWatch to report
 * what it finds there. The cases spy on its read signal, start it with follow and compare the car
 * names of the latest scan, for up to two seconds each time while the event loop runs. The spy is
 * made before follow is called, so the first read cannot be missed.
 */
#include "LibraryWatchTest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/qt/LibraryWatch.h"

namespace pitvault::ui {

namespace {

// A My Cars slot file of an RX7: its garage kind at 12 and its car's hash at 24 to 27, a build after it.
QByteArray slotFile() {
    QByteArray bytes(1072, '\0');
    bytes[12] = 2;
    bytes[25] = static_cast<char>(0xDC);
    // The build fills bytes 28 to 775, which is 748 bytes.
    std::fill(bytes.begin() + 28, bytes.begin() + 776, '\1');
    return bytes;
}

// A check that fails here ends only this helper; the failure is recorded, but the calling test
// runs on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::vector<std::string> carNames(const library::LibraryScan& scan) {
    std::vector<std::string> names;
    for (const library::LibraryCar& car : scan.cars) {
        names.push_back(car.name);
    }
    return names;
}

// The cars of the last read, once one came.
std::vector<std::string> lastRead(const QSignalSpy& reads) {
    // Before the first read, a name that matches no expected list stands in, so a retried
    // comparison goes on waiting.
    return reads.isEmpty() ? std::vector<std::string>{"no read"}
                           : carNames(reads.last().at(0).value<library::LibraryScan>());
}

}  // namespace

void LibraryWatchTest::aFileAddedChangedOrRemovedShowsWithinTwoSeconds() {
    QTemporaryDir home;
    const QString folder = home.filePath("Pitvault_library");
    QVERIFY(QDir().mkpath(folder + "/Tuned"));
    put(folder + "/RX7.u2cc", slotFile());
    LibraryWatch watch;
    QSignalSpy reads(&watch, &LibraryWatch::read);

    watch.follow(folder.toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(lastRead(reads), (std::vector<std::string>{"RX7.u2cc"}), 2000);

    // In a subfolder, as a file manager copies one there.
    put(folder + "/Tuned/RX7 2.u2cc", slotFile());
    QTRY_COMPARE_WITH_TIMEOUT(lastRead(reads), (std::vector<std::string>{"RX7.u2cc", "Tuned/RX7 2.u2cc"}), 2000);

    QVERIFY(QFile::remove(folder + "/RX7.u2cc"));
    QTRY_COMPARE_WITH_TIMEOUT(lastRead(reads), (std::vector<std::string>{"Tuned/RX7 2.u2cc"}), 2000);
}

void LibraryWatchTest::aLibraryFolderMadeLaterIsSeen() {
    QTemporaryDir home;
    const QString folder = home.filePath("Pitvault_library");
    LibraryWatch watch;
    QSignalSpy reads(&watch, &LibraryWatch::read);

    watch.follow(folder.toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(reads.size(), 1, 2000);
    // A missing folder is reported too, as a scan that carries a failure.
    QVERIFY(reads.last().at(0).value<library::LibraryScan>().failure.has_value());

    QVERIFY(QDir().mkpath(folder));
    put(folder + "/RX7.u2cc", slotFile());
    QTRY_COMPARE_WITH_TIMEOUT(lastRead(reads), (std::vector<std::string>{"RX7.u2cc"}), 2000);
}

void LibraryWatchTest::aReadOfAFolderNoLongerFollowedIsDropped() {
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath("old")));
    QVERIFY(QDir().mkpath(home.filePath("new")));
    put(home.filePath("old/OLD.u2cc"), slotFile());
    put(home.filePath("new/NEW.u2cc"), slotFile());
    LibraryWatch watch;
    QSignalSpy reads(&watch, &LibraryWatch::read);

    watch.follow(home.filePath("old").toStdString());
    // No events are run between the two follow calls, so the old folder's read may still be under
    // way here.
    watch.follow(home.filePath("new").toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(lastRead(reads), (std::vector<std::string>{"NEW.u2cc"}), 2000);
    // Looks at each report and not just the last, or an OLD.u2cc followed by NEW.u2cc would pass.
    for (const QList<QVariant>& read : reads) {
        QCOMPARE(carNames(read.at(0).value<library::LibraryScan>()), (std::vector<std::string>{"NEW.u2cc"}));
    }
}

}  // namespace pitvault::ui
