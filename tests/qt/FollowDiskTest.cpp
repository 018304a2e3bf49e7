#include "FollowDiskTest.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "WorkingFolder.h"
#include "files/LocalFileSystem.h"
#include "support/FakePrompts.h"
#include "support/ProfileBuilder.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtFileWatcher.h"
#include "ui/qt/QtTimers.h"

namespace pitvault::ui {

namespace {

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
const xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

void writeFile(const std::filesystem::path& path, const files::Bytes& bytes) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The window on the real disk with the real watcher and timers, as the player has it.
struct FollowingWindow {
    files::LocalFileSystem fs;
    test::FakePrompts prompts;
    QtTimers timers;
    QtFileWatcher watcher;
    app::Application app{fs, prompts, timers};
    // Built once the program has started up, as the program builds it.
    std::optional<MainWindow> window;

    void show(const std::filesystem::path& profile) {
        window.emplace(app);
        app.attachView(*window);
        app.attachWatcher(watcher);
        window->show();
        app.openProfileAt(profile.string());
    }
};

}  // namespace

void FollowDiskTest::aGameSaveIsReadInAndPitvaultsOwnSaveIsNot() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const WorkingFolder workingFolder(folder.path());
    const std::filesystem::path profile = std::filesystem::path(folder.path().toStdString()) / "save1";
    const files::Bytes opened = test::ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build();
    writeFile(profile, opened);

    FollowingWindow following;
    QVERIFY(following.app.startUp());
    following.show(profile);
    auto& app = following.app;
    auto& window = *following.window;
    auto& prompts = following.prompts;
    const auto* myCars = window.findChild<QListWidget*>(QStringLiteral("myCarsListbox"));
    const auto* fileLabel = window.findChild<QLabel*>(QStringLiteral("fileLabel"));
    QCOMPARE(myCars->item(0)->text(), QStringLiteral("SKYLINE"));
    const QString emptyRow = myCars->item(1)->text();

    // The game saves as many programs do: a new file renamed over the name.
    const files::Bytes bought =
        test::ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).myCarsSlot(1, "02MC", kRx7).build();
    writeFile(profile.string() + ".tmp", bought);
    std::filesystem::rename(profile.string() + ".tmp", profile);
    QTRY_COMPARE_WITH_TIMEOUT(myCars->item(1)->text(), QStringLiteral("RX7"), 5000);
    QCOMPARE(fileLabel->text(), QStringLiteral("save1 changed on disk: reloaded"));

    // Then in place, into the file the rename brought: the watch moved to it.
    writeFile(profile, opened);
    QTRY_COMPARE_WITH_TIMEOUT(myCars->item(1)->text(), emptyRow, 5000);

    // Pitvault's own save is no change: the garages stay as edited, and the edit can still be undone.
    app.activeTab(app::Garage::MyCars);
    app.chooseRow(app::Garage::MyCars, 0);
    app.run(app::Command::ClearSlot);
    app.run(app::Command::SaveProfile);
    QVERIFY(!window.isWindowModified());
    QTest::qWait(1500);
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("undoBtn"))->toolTip(),
             QStringLiteral("Undo clear My Cars slot 1 (Ctrl+Z)"));
    QVERIFY(fileLabel->text().startsWith(QStringLiteral("File saved to: ")));
    QVERIFY(prompts.boxes.empty());
}

void FollowDiskTest::aProfileWhoseFolderIsRemovedIsFollowedOnceTheGameMakesItAgain() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const WorkingFolder workingFolder(root.path());
    // The game keeps each profile in a folder of the profile's name.
    const std::filesystem::path folder = std::filesystem::path(root.path().toStdString()) / "save1";
    const std::filesystem::path profile = folder / "save1";
    std::filesystem::create_directory(folder);
    const files::Bytes opened = test::ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).build();
    writeFile(profile, opened);

    FollowingWindow following;
    QVERIFY(following.app.startUp());
    following.show(profile);
    auto& window = *following.window;
    auto& prompts = following.prompts;
    const auto* myCars = window.findChild<QListWidget*>(QStringLiteral("myCarsListbox"));
    const auto* fileLabel = window.findChild<QLabel*>(QStringLiteral("fileLabel"));
    QCOMPARE(myCars->item(0)->text(), QStringLiteral("SKYLINE"));
    const QString openedRow = myCars->item(1)->text();

    std::filesystem::remove_all(folder);
    QTRY_COMPARE_WITH_TIMEOUT(fileLabel->text(), QStringLiteral("save1 is no longer on disk: not reloaded"), 5000);

    // Only the folder above it is left to tell that the game made the profile's folder again.
    const files::Bytes bought =
        test::ProfileBuilder().myCarsSlot(0, "01MC", kSkyline).myCarsSlot(1, "02MC", kRx7).build();
    std::filesystem::create_directory(folder);
    writeFile(profile, bought);
    QTRY_COMPARE_WITH_TIMEOUT(myCars->item(1)->text(), QStringLiteral("RX7"), 5000);
    QCOMPARE(fileLabel->text(), QStringLiteral("save1 changed on disk: reloaded"));

    // The game's next save is seen through the profile's own watch again.
    writeFile(profile, opened);
    QTRY_COMPARE_WITH_TIMEOUT(myCars->item(1)->text(), openedRow, 5000);
    QVERIFY(prompts.boxes.empty());
}

}  // namespace pitvault::ui
