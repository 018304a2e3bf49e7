/*
 * Drives the real main window with simulated clicks and key strokes, while its files and prompts
 * come from fakes. start() must succeed first, since opening a profile and exporting look up
 * widgets in the window it builds. Answers are queued before the event that needs them, and
 * outcomes are read from the recorded requests.
 */
#include "WindowSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

namespace pitvault::ui {

namespace {

constexpr std::size_t kProfileSize = 54966;

}  // namespace

bool WindowSession::start() {
    if (!app.startUp()) {
        return false;
    }
    window = std::make_unique<MainWindow>(app);
    app.attachView(*window);
    app.attachSecondWindow(secondWindow);
    window->show();
    QApplication::setActiveWindow(window.get());
    // The user meets the window painted, and the Career tab is filled right after the first paint.
    return QTest::qWaitForWindowActive(window.get()) && QTest::qWaitForWindowExposed(window.get()) &&
           QTest::qWaitFor([this] { return find<QWidget>("careerListbox") != nullptr; });
}

void WindowSession::openProfile(const std::string& path) {
    openProfile(path, files::Bytes(kProfileSize, 0));
}

void WindowSession::openProfile(const std::string& path, files::Bytes bytes) {
    // The file and the choice must be in place before the click, which is handled before
    // mouseClick returns.
    fs.put(path, std::move(bytes));
    prompts.fileChoices.push_back(path);
    QTest::mouseClick(find<QAbstractButton>("openProfileBtn"), Qt::LeftButton);
}

void WindowSession::press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

void WindowSession::pressExportSlotKey() {
    QWidget* shownTab = find<QTabWidget>("mainNotebook")->currentWidget();
    press(shownTab->findChild<QListWidget*>(), Qt::Key_E, Qt::ControlModifier, QStringLiteral("e"));
}

std::string WindowSession::exportSuggestedName() {
    // A leftover choice would answer the chooser instead of cancelling it.
    if (!prompts.fileChoices.empty()) {
        throw std::logic_error("a file choice waits that the chooser would take");
    }
    const std::size_t requestsBefore = prompts.chooserRequests.size();
    pressExportSlotKey();
    // Comparing counts keeps an older request from passing for this one when no chooser opens.
    if (prompts.chooserRequests.size() == requestsBefore) {
        return {};
    }
    std::string name = prompts.chooserRequests.back().suggestedName;
    prompts.chooserRequests.pop_back();
    return name;
}

// On Windows "/p/save1" becomes "\p\save1"; elsewhere the text comes back unchanged.
QString shownPaths(QString text) {
#ifdef Q_OS_WIN
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
    return text;
}

}  // namespace pitvault::ui
