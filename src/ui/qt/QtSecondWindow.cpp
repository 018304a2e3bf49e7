#include "QtSecondWindow.h"

#include <QCoreApplication>
#include <QProcess>

#include "PathBytes.h"
#include "text/ShownText.h"

namespace pitvault::ui {

// The profile is the program's one argument after "--", handed over as it is, with no shell between: no character
// of its name can do anything but name it.
Result<void> QtSecondWindow::open(const std::string& profilePath) {
    const QString program = QCoreApplication::applicationFilePath();
    if (!QProcess::startDetached(program, {QStringLiteral("--"), pathToQt(profilePath)})) {
        return fail("the program " + text::shownText(pathFromQt(program)) + " could not be run");
    }
    return {};
}

}  // namespace pitvault::ui
