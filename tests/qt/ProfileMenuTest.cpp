/*
 * Builds a window session for each test, fills its file system with profiles, and compares the
 * Open button's menu and the lists' hints with the texts a user should see. The recent profiles
 * come from opening them through the session; the found ones come from putFoundProfiles, which
 * runs before start() so that they are there whenever the program looks. entriesOf turns a menu
 * into plain strings, so one comparison covers order, separators and disabled entries.
 */
#include "ProfileMenuTest.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "WindowSession.h"
#include "ui/qt/GarageList.h"

namespace pitvault::ui {

namespace {

const std::string kGame = "/home/zoe/.wine/drive_c/users/zoe/AppData/Local/NFS Underground 2";

// `count` profiles that the game keeps in the default Wine prefix of /home/zoe, named found1, found2, ...
void putFoundProfiles(WindowSession& session, int count) {
    // Folders are made one level at a time, from /home down to the one that kGame names; the parts
    // joined must spell kGame, or the profiles below would have no folder to go into.
    std::string folder;
    for (const char* part :
         {"/home", "/zoe", "/.wine", "/drive_c", "/users", "/zoe", "/AppData", "/Local", "/NFS Underground 2"}) {
        folder += part;
        QVERIFY(session.fs.createDirectory(folder));
    }
    // Each profile lies in a folder of its own name: a count of 2 gives found1/found1 and
    // found2/found2, and 0 leaves the game's folder empty.
    for (int i = 1; i <= count; ++i) {
        const std::string name = "found" + std::to_string(i);
        QVERIFY(session.fs.createDirectory(kGame + "/" + name));
        session.fs.put(kGame + "/" + name + "/" + name, files::Bytes(54966, 0));
    }
    // The platform is fixed and the lookup answers HOME alone, with an empty string for other
    // names, so this lookup takes nothing from the machine that runs the tests.
    session.app.setGameProfilePlaces(app::gameProfilePlaces(files::PathPlatform::Posix, [](const char* name) {
        return std::string(name) == "HOME" ? std::string("/home/zoe") : std::string();
    }));
}

// The texts of the menu's entries, "-" for a separator, "(off)" after an entry that can't be chosen.
QStringList entriesOf(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return entries;
}

}  // namespace

void ProfileMenuTest::openIsASplitButtonWhoseArrowOpensTheMenu() {
    WindowSession session;
    QVERIFY(session.start());
    auto* open = session.find<QToolButton>("openProfileBtn");
    QCOMPARE(open->popupMode(), QToolButton::MenuButtonPopup);
    QMenu* menu = open->menu();
    QVERIFY(menu);

    // The button itself opens the chooser, as before.
    session.openProfile("/p/save1/save1");
    QCOMPARE(session.prompts.chooserRequests.size(), std::size_t{1});
    QVERIFY(!menu->isVisible());

    // Its arrow, at the button's right edge, opens the menu.
    QTimer::singleShot(0, menu, [menu] {
        // Showing a tool button's menu does not return until the menu closes, so the check and the
        // hide() are queued before the click; without them the click would wait for good.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    });
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(open->width() - 4, open->height() / 2));
    QCOMPARE(entriesOf(*menu), QStringList({shownPaths(QStringLiteral("save1 \u2014 /p/save1"))}));
    QCOMPARE(session.prompts.chooserRequests.size(), std::size_t{1});
}

void ProfileMenuTest::theMenuListsRecentThenFoundProfilesAndOpensTheChosenOne() {
    WindowSession session;
    putFoundProfiles(session, 2);
    QVERIFY(session.start());
    session.openProfile("/p/gone/gone");
    session.openProfile("/p/a&b/a&b");
    // Opened first and removed only now, gone is the older of the two recent entries and the one
    // whose file is missing.
    session.fs.removeFolder("/p/gone");
    QMenu* menu = session.find<QToolButton>("openProfileBtn")->menu();

    // Sent by hand, the signal runs what is connected to it without a popup that would have to be
    // closed again.
    emit menu->aboutToShow();

    // The screen has room for the whole path.
    const QString game = QString::fromStdString(kGame) + QLatin1Char('/');
    // The expected time is formatted in local time, so it follows the time zone of the machine.
    const QString saved = QStringLiteral(", saved ") +
                          QDateTime::fromSecsSinceEpoch(1767323045).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(entriesOf(*menu),
             QStringList({shownPaths(QStringLiteral("a&&b \u2014 /p/a&&b")),
                          shownPaths(QStringLiteral("gone \u2014 /p/gone (off)")), QStringLiteral("-"),
                          shownPaths(QStringLiteral("found1 \u2014 ") + game + QStringLiteral("found1")) + saved,
                          shownPaths(QStringLiteral("found2 \u2014 ") + game + QStringLiteral("found2")) + saved}));

    // Entry 3 is found1: a&b is 0, gone 1 and the separator 2.
    menu->actions().at(3)->trigger();
    QTRY_COMPARE(session.window->windowTitle(), QStringLiteral("found1[*] \u2014 Pitvault for NFSU2"));
    // Both requests are from the two openProfile calls above; the menu entry added none.
    QCOMPARE(session.prompts.chooserRequests.size(), std::size_t{2});
    QVERIFY(session.prompts.boxes.empty());
}

void ProfileMenuTest::altOOpensTheMenuUnderOpen_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("Alt+O") << Qt::KeyboardModifiers(Qt::AltModifier) << "o";
    // Caps Lock shows in the text only: a capital O without the Shift modifier.
    QTest::newRow("Alt+O with Caps Lock") << Qt::KeyboardModifiers(Qt::AltModifier) << "O";
    QTest::newRow("Alt+Shift+O") << (Qt::AltModifier | Qt::ShiftModifier) << "O";
}

void ProfileMenuTest::altOOpensTheMenuUnderOpen() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    WindowSession session;
    QVERIFY(session.start());
    auto* open = session.find<QToolButton>("openProfileBtn");
    QMenu* menu = open->menu();

    WindowSession::press(QApplication::focusWidget(), Qt::Key_O, modifiers, text);

    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), open->mapToGlobal(QPoint(0, open->height())));
    QCOMPARE(entriesOf(*menu),
             QStringList({QStringLiteral("No profile was opened yet, and none was found on this computer. (off)")}));
    menu->hide();
    QVERIFY(session.prompts.chooserRequests.empty());
}

void ProfileMenuTest::theEmptyListTellsHowManyProfilesWereFound_data() {
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("hint");
    const QString open = QStringLiteral("Open your NFSU2 save profile: Ctrl+O");
    QTest::newRow("none") << 0 << open;
    QTest::newRow("one") << 1 << open + QStringLiteral("\nor Alt+O for the profile found on this computer");
    QTest::newRow("three") << 3 << open + QStringLiteral("\nor Alt+O for the 3 profiles found on this computer");
}

void ProfileMenuTest::theEmptyListTellsHowManyProfilesWereFound() {
    QFETCH(int, found);
    QFETCH(QString, hint);
    WindowSession session;
    putFoundProfiles(session, found);
    QVERIFY(session.start());
    QCOMPARE(session.find<GarageList>("myCarsListbox")->emptyHint(), hint);
    QCOMPARE(session.find<GarageList>("careerListbox")->emptyHint(), hint);
}

}  // namespace pitvault::ui
