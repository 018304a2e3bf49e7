#include "OpenFromOutsideTest.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "ui/qt/ProfileArgument.h"

namespace pitvault::ui {

namespace {

// Where a drop lands: the list under the pointer, which takes no drops itself.
QWidget* dropTarget(const WindowSession& session) {
    return session.find<QListWidget>("myCarsListbox")->viewport();
}

bool dragEnterAccepted(QWidget* target, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

bool dropAccepted(QWidget* target, const QMimeData& data) {
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace

void OpenFromOutsideTest::init() {
    m_session = std::make_unique<WindowSession>();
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
    QTRY_COMPARE(m_session->app.state().openProfilePath, std::string("/p/dropped"));
    QVERIFY(m_session->prompts.chooserRequests.empty());
    QCOMPARE(m_session->find<QListWidget>("myCarsListbox")->count(), 20);
}

void OpenFromOutsideTest::dragsOfAnythingElseAreRefused_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("/p/save1");
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/save1")),
                                              QUrl::fromLocalFile(QStringLiteral("/p/save2"))}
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
    QCOMPARE(m_session->app.state().openProfilePath, std::string());
    QVERIFY(m_session->prompts.boxes.empty());
}

void OpenFromOutsideTest::theFirstArgumentNamesTheProfile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList{QStringLiteral("pitvault")} << QString();
    QTest::newRow("empty") << QStringList{QStringLiteral("pitvault"), QString()} << QString();
    QTest::newRow("absolute, then more") << QStringList{QStringLiteral("pitvault"), QStringLiteral("/p/save1"),
                                                        QStringLiteral("/p/save2")}
                                         << QStringLiteral("/p/save1");
    QTest::newRow("relative") << QStringList{QStringLiteral("pitvault"), QStringLiteral("saves/save1")}
                              << QDir::current().absoluteFilePath(QStringLiteral("saves/save1"));
}

void OpenFromOutsideTest::theFirstArgumentNamesTheProfile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(profilePathArgument(arguments), path);
}

}  // namespace pitvault::ui
