#include "OpenFromOutsideTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "WorkingFolder.h"
#include "app/CommandLine.h"
#include "files/LocalFileSystem.h"
#include "support/ProfileBuilder.h"
#include "ui/qt/PathBytes.h"

namespace pitvault::ui {

namespace {

// Where a drop lands: the list under the pointer, which takes no drops itself.
QWidget* dropTarget(const WindowSession& session) {
    return session.find<QListWidget>("myCarsListbox")->viewport();
}

// Qt walks up from the target to the first enabled widget that takes drops and accepts the event,
// and remembers that widget for the drop. The event starts out ignored, so true means that some
// widget took it.
bool dragEnterAccepted(QWidget* target, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

// Must follow dragEnterAccepted on the same data: Qt passes a drop to the widget that accepted the
// drag-enter, and with no such widget the event stays ignored.
bool dropAccepted(QWidget* target, const QMimeData& data) {
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

const QString kProgramTitle = QStringLiteral("Pitvault for NFSU2");

// A profile whose My Cars slot 1 holds a SKYLINE.
files::Bytes profileWithASkyline() {
    return test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build();
}

// The file `window` has open is the one Reload reads again: once `putThere` gave it a SKYLINE in My Cars slot 1, the
// Reload button is clicked, and the list shows the car.
bool reloadsTheFileAt(QWidget& window, const std::function<void()>& putThere) {
    putThere();
    QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("reloadProfileBtn")), Qt::LeftButton);
    return window.findChild<QListWidget*>(QStringLiteral("myCarsListbox"))->item(0)->text() ==
           QStringLiteral("SKYLINE");
}

// The profile that the program's arguments name, as the system hands them over: on POSIX bytes, whatever they
// encode; on Windows UTF-16 text, which Qt reads from the wide command line (written here in UTF-8).
std::string argumentPath(const QByteArrayList& arguments) {
#ifdef Q_OS_WIN
    QStringList wide;
    for (const QByteArray& argument : arguments) {
        wide << QString::fromUtf8(argument);
    }
    const std::vector<std::string> taken = programArguments(wide);
#else
    std::vector<const char*> argv;
    for (const QByteArray& argument : arguments) {
        argv.push_back(argument.constData());
    }
    const std::vector<std::string> taken = programArguments(static_cast<int>(argv.size()), argv.data());
#endif
    return absoluteProfilePath(app::readCommandLine(taken).profile);
}

// The current folder as the program names it: by its bytes on POSIX, in UTF-8 with forward slashes on Windows.
QByteArray currentFolder() {
#ifdef Q_OS_WIN
    return QDir::currentPath().toUtf8();
#else
    return QFile::encodeName(QDir::currentPath());
#endif
}

}  // namespace

void OpenFromOutsideTest::init() {
    m_session = std::make_unique<WindowSession>();
    // A failure here makes Qt Test skip the test function, so no case runs without a started
    // session.
    QVERIFY(m_session->start());
}

void OpenFromOutsideTest::cleanup() {
    m_session.reset();
}

void OpenFromOutsideTest::droppingOneLocalFileOpensIt() {
    m_session->fs.put("/p/dropped", files::Bytes(54966, 0));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/dropped"))});

    QVERIFY(dragEnterAccepted(dropTarget(*m_session), data));
    QVERIFY(dropAccepted(dropTarget(*m_session), data));
    QTRY_COMPARE(m_session->window->windowTitle(), QStringLiteral("dropped[*] \u2014 ") + kProgramTitle);
    QVERIFY(m_session->prompts.chooserRequests.empty());
    QCOMPARE(m_session->find<QListWidget>("myCarsListbox")->count(), 20);
    QVERIFY(reloadsTheFileAt(*m_session->window, [&] { m_session->fs.put("/p/dropped", profileWithASkyline()); }));
}

void OpenFromOutsideTest::aDroppedNameKeepsItsBytes_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("path");
#ifndef Q_OS_WIN
    // As a file manager sends a name that is not UTF-8: its bytes, percent-encoded. Windows' names are UTF-16.
    QTest::newRow("not UTF-8") << QUrl::fromEncoded("file:///p/save%FF%201") << QByteArray("/p/save\xFF 1");
#endif
    // fromLocalFile keeps the # as part of the name; read as URL text it would begin a fragment
    // and cut the name short.
    QTest::newRow("UTF-8") << QUrl::fromLocalFile(QStringLiteral("/p/sav\u00E9 #1")) << QByteArray("/p/sav\xC3\xA9 #1");
    // The URL's host becomes the leading part of the path: server and /p/save1 give
    // //server/p/save1.
    QTest::newRow("another machine") << QUrl::fromEncoded("file://server/p/save1") << QByteArray("//server/p/save1");
}

void OpenFromOutsideTest::aDroppedNameKeepsItsBytes() {
    QFETCH(QUrl, url);
    QFETCH(QByteArray, path);
    m_session->fs.put(path.toStdString(), files::Bytes(54966, 0));
    QMimeData data;
    data.setUrls({url});

    QVERIFY(dragEnterAccepted(dropTarget(*m_session), data));
    QVERIFY(dropAccepted(dropTarget(*m_session), data));
    QTRY_VERIFY(m_session->window->windowTitle() != kProgramTitle);
    QVERIFY(m_session->prompts.boxes.empty());
    QVERIFY(
        reloadsTheFileAt(*m_session->window, [&] { m_session->fs.put(path.toStdString(), profileWithASkyline()); }));
}

void OpenFromOutsideTest::dragsOfAnythingElseAreRefused_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("/p/save1");
    QTest::newRow("a file and a web address")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/save1")), QUrl(QStringLiteral("https://example.org/a"))}
        << QString();
    QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/save1"))} << QString();
}

void OpenFromOutsideTest::dragsOfAnythingElseAreRefused() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    m_session->fs.put("/p/save1", files::Bytes(54966, 0));
    QMimeData data;
    if (!urls.isEmpty()) {
        data.setUrls(urls);
    }
    if (!text.isEmpty()) {
        data.setText(text);
    }

    QVERIFY(!dragEnterAccepted(dropTarget(*m_session), data));
    QVERIFY(!dropAccepted(dropTarget(*m_session), data));
    QTest::qWait(50);
    QCOMPARE(m_session->window->windowTitle(), kProgramTitle);
    QVERIFY(m_session->prompts.boxes.empty());
}

void OpenFromOutsideTest::severalFilesAreRefusedWithOneMessage() {
    m_session->fs.put("/p/save1", files::Bytes(54966, 0));
    m_session->fs.put("/p/save2", files::Bytes(54966, 0));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/save1")), QUrl::fromLocalFile(QStringLiteral("/p/save2"))});

    QVERIFY(dragEnterAccepted(dropTarget(*m_session), data));
    QVERIFY(dropAccepted(dropTarget(*m_session), data));
    QTRY_COMPARE(m_session->prompts.boxes.size(), std::size_t{1});
    QCOMPARE(m_session->prompts.boxes[0].text,
             std::string("Drop one file at a time: 2 files were dropped, and none of them was taken."));
    QCOMPARE(m_session->window->windowTitle(), kProgramTitle);
}

void OpenFromOutsideTest::theFirstArgumentNamesTheProfile_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("path");
    const QByteArray here = currentFolder();
    QTest::newRow("none") << QByteArrayList{"pitvault"} << QByteArray();
    QTest::newRow("empty") << QByteArrayList{"pitvault", ""} << QByteArray();
    QTest::newRow("relative") << QByteArrayList{"pitvault", "saves/save1"} << here + "/saves/save1";
    QTest::newRow("relative, with dots") << QByteArrayList{"pitvault", "./saves/../save1"} << here + "/save1";
    QTest::newRow("after --, starting with -") << QByteArrayList{"pitvault", "--", "-odd"} << here + "/-odd";
#ifdef Q_OS_WIN
    QTest::newRow("absolute, then more") << QByteArrayList{"pitvault", "C:/p/save1", "C:/p/save2"}
                                         << QByteArray("C:/p/save1");
    // As Explorer names a file dropped on the program.
    QTest::newRow("backslashes") << QByteArrayList{"pitvault", "C:\\p\\save1"} << QByteArray("C:/p/save1");
    QTest::newRow("outside the BMP") << QByteArrayList{"pitvault", "C:/p/sav\xC3\xA9 \xF0\x9F\x9A\x97"}
                                     << QByteArray("C:/p/sav\xC3\xA9 \xF0\x9F\x9A\x97");
#else
    QTest::newRow("absolute, then more") << QByteArrayList{"pitvault", "/p/save1", "/p/save2"}
                                         << QByteArray("/p/save1");
    QTest::newRow("not UTF-8") << QByteArrayList{"pitvault", "/p/save\xFF\xC3"} << QByteArray("/p/save\xFF\xC3");
#endif
}

void OpenFromOutsideTest::theFirstArgumentNamesTheProfile() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, path);
    QCOMPARE(argumentPath(arguments), path.toStdString());
}

// The real disk: only there does an unusual name meet the system's own rules. On POSIX a name that is not UTF-8;
// on Windows one with characters outside ASCII and outside the Basic Multilingual Plane, which its narrow code
// page can't hold.
void OpenFromOutsideTest::aProfileWithAnUnusualNameOpensFromTheDisk() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const WorkingFolder workingFolder(folder.path());
#ifdef Q_OS_WIN
    const std::string name = "sav\xC3\xA9\xF0\x9F\x9A\x97";
    const QString shownEnd = QStringLiteral("\\sav\u00E9\U0001F697");
    const std::filesystem::path onDisk(std::u8string(name.begin(), name.end()));
#else
    const std::string name = "save\xFF";
    const QString shownEnd = QStringLiteral("/save\\xFF");
    const std::filesystem::path onDisk(name);
#endif
    std::ofstream(onDisk, std::ios::binary) << std::string(54966, '\0');
    QVERIFY(std::filesystem::file_size(onDisk) == 54966);

    const std::string path = argumentPath({"pitvault", QByteArray::fromStdString(name)});
    QCOMPARE(QByteArray::fromStdString(path), currentFolder() + "/" + QByteArray::fromStdString(name));

    files::LocalFileSystem fs;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    app::Application app(fs, prompts, timers);
    QVERIFY(app.startUp());
    MainWindow window(app);
    app.attachView(window);
    window.show();
    app.openProfileAt(path);

    QVERIFY(window.windowTitle() != kProgramTitle);
    QVERIFY(prompts.boxes.empty());
    QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("myCarsListbox"))->count(), 20);
    // However the status line shortens the path, it ends in the name, its stray byte written out.
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("fileLabel"))->text().endsWith(shownEnd));
    QVERIFY(reloadsTheFileAt(window, [&] {
        const files::Bytes profile = profileWithASkyline();
        std::ofstream(onDisk, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(profile.data()), static_cast<std::streamsize>(profile.size()));
    }));
}

void OpenFromOutsideTest::aNameIsShownAsItIsOrWithItsStrayBytesWrittenOut_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("C:\\Saves\\sav\xC3\xA9\xF0\x9F\x8F\x81")
                           << QStringLiteral("C:\\Saves\\sav\u00E9\U0001F3C1");
    QTest::newRow("a stray byte") << QByteArray("/p/save\xFF.bin") << QStringLiteral("/p/save\\xFF.bin");
    // Once bytes are written out, a backslash of the name can no longer pass for one.
    QTest::newRow("a backslash beside it") << QByteArray("/p/a\\xFF\xFF") << QStringLiteral("/p/a\\\\xFF\\xFF");
    // C3 begins a two-byte character, but the text ends before its second byte.
    QTest::newRow("a character cut short") << QByteArray("/p/sav\xC3") << QStringLiteral("/p/sav\\xC3");
    // C0 AF is a two-byte spelling of / that UTF-8 forbids; decoding it would show a path
    // separator that the name doesn't have.
    QTest::newRow("an overlong slash") << QByteArray("/p/..\xC0\xAFsave1") << QStringLiteral("/p/..\\xC0\\xAFsave1");
    // These bytes would decode to U+D800, half of a UTF-16 pair and no character of its own, so
    // each one is written out.
    QTest::newRow("a surrogate") << QByteArray("/p/\xED\xA0\x80") << QStringLiteral("/p/\\xED\\xA0\\x80");
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << QByteArray("/p/\xF4\x90\x80\x80") << QStringLiteral("/p/\\xF4\\x90\\x80\\x80");
}

void OpenFromOutsideTest::aNameIsShownAsItIsOrWithItsStrayBytesWrittenOut() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    QCOMPARE(displayText(text.toStdString()), shown);
}

}  // namespace pitvault::ui
