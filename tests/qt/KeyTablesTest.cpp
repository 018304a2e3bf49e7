#include "KeyTablesTest.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "app/Command.h"
#include "ui/qt/CommandActions.h"

namespace pitvault::ui {

namespace {

// A guide as it stands in the repository, built into the tests.
QStringList guideLines(const char* path) {
    QFile file(QStringLiteral(":/guides/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("The guide %s is not among the tests' resources", path);
    }
    // A checkout with Windows line ends reads as one with Unix ones.
    return QString::fromUtf8(file.readAll()).remove(u'\r').split(u'\n');
}

// The lines after `heading` up to the next that `endsBefore` takes, which is left out.
QStringList section(const QStringList& lines, const QString& heading,
                    bool (*endsBefore)(const QStringList&, qsizetype)) {
    const qsizetype start = lines.indexOf(heading);
    if (start < 0) {
        qFatal("A guide has no line \"%s\"", qPrintable(heading));
    }
    QStringList kept;
    for (qsizetype i = start + 1; i < lines.size() && !endsBefore(lines, i); ++i) {
        kept << lines[i];
    }
    return kept;
}

// One line of a table as the tests compare it: the command's words and the keys a guide gives it.
QString row(const QString& words, const QStringList& keys) {
    return (QStringList{words} + keys).join(QStringLiteral(" | "));
}

// The key the texts name; "(no key)", as the guides write it, for a command that only its menu entry runs.
QString namedKey(const QAction* action) {
    return action->shortcut().isEmpty() ? QStringLiteral("(no key)") : keyText(action->shortcut()[0]);
}

// Every command of the window, the Tools button, the menu beside Open and the car library's keys, sorted, as `keysOf`
// picks their keys out of the Linux key and the Windows one: the words a button or menu entry shows, and the key its
// tooltip names, made as the window makes them.
QStringList windowCommands(QStringList (*keysOf)(const QString& onLinux, const QString& onWindows)) {
    QObject owner;
    QStringList rows;
    for (std::size_t index = 0; index < app::kCommandCount; ++index) {
        const auto command = static_cast<app::Command>(index);
        const QAction* onLinux = newCommandAction(command, QIcon(), &owner, KeyScheme::Linux);
        const QAction* onWindows = newCommandAction(command, QIcon(), &owner, KeyScheme::Windows);
        rows << row(onLinux->iconText(), keysOf(namedKey(onLinux), namedKey(onWindows)));
    }
    // The Tools button's action takes no scheme: its keys are the same on every system.
    const QAction* tools = newToolsMenuAction(&owner);
    rows << row(tools->iconText(), keysOf(namedKey(tools), namedKey(tools)));
    // Nor does the menu beside Open.
    const QAction* profiles = newProfileMenuAction(&owner);
    rows << row(profiles->iconText(), keysOf(namedKey(profiles), namedKey(profiles)));
    // Nor do the car library's panel and its search.
    for (const QAction* library : {newLibraryPanelAction(&owner), newLibrarySearchAction(&owner)}) {
        rows << row(library->iconText(), keysOf(namedKey(library), namedKey(library)));
    }
    rows.sort();
    return rows;
}

}  // namespace

// A Markdown table under "## Commands and keys", a command a row: its words, where it is, the Linux key, the Windows
// key and what it does.
void KeyTablesTest::readmeTableNamesEveryCommandWithBothSystemsKeys() {
    const QStringList lines = section(guideLines("README.md"), QStringLiteral("## Commands and keys"),
                                      [](const QStringList& all, qsizetype i) { return all[i].startsWith(u'#'); });
    QStringList rows;
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'|');
        if (cells.size() != 7 || !cells[0].isEmpty() || cells[1].trimmed().startsWith(u'-') ||
            cells[1].trimmed() == QStringLiteral("Button or entry")) {
            continue;
        }
        rows << row(cells[1].trimmed(), {cells[3].trimmed(), cells[4].trimmed()});
    }
    rows.sort();
    const QStringList window = windowCommands([](const QString& onLinux, const QString& onWindows) {
        return QStringList{onLinux, onWindows};
    });
    QCOMPARE(rows, window);
}

// Under ".SH KEYS" each command is a tagged paragraph: ".TP" (with the tag's width on the first of a subsection),
// ".B {key}", ".B {words}", then what it does. Words that end in "..." carry "\&" after them, so that troff doesn't
// take the point for a sentence's end.
void KeyTablesTest::manualPageNamesEveryCommandWithTheLinuxKeys() {
    const QString keys =
        section(guideLines("packaging/linux/pitvault.1.in"), QStringLiteral(".SH KEYS"),
                [](const QStringList& all, qsizetype i) { return all[i].startsWith(QStringLiteral(".SH ")); })
            .join(u'\n');
    static const QRegularExpression entry(QStringLiteral(R"(^\.TP(?: \d+)?\n\.B (.+)\n\.B (.+)$)"),
                                          QRegularExpression::MultilineOption);
    QStringList rows;
    for (const QRegularExpressionMatch& match : entry.globalMatch(keys)) {
        rows << row(match.captured(2).remove(QStringLiteral("\\&")), {match.captured(1)});
    }
    rows.sort();
    const QStringList window =
        windowCommands([](const QString& onLinux, const QString&) { return QStringList{onLinux}; });
    QCOMPARE(rows, window);
}

// Under the heading "Keys", plain text, a command a line: "{key}", two spaces or more, "{words}: {what it does}"; a
// longer text goes on in lines that start with a space. The headings below the title are underlined with "-".
void KeyTablesTest::windowsReadmeNamesEveryCommandWithTheWindowsKeys() {
    static const QRegularExpression underline(QStringLiteral("^-+$"));
    const QStringList lines = section(guideLines("packaging/windows/README.txt.in"), QStringLiteral("Keys"),
                                      [](const QStringList& all, qsizetype i) {
                                          return i + 1 < all.size() && underline.match(all[i + 1]).hasMatch();
                                      });
    static const QRegularExpression entry(QStringLiteral(R"(^(\S+(?: \S+)*) {2,}(.+?): )"));
    QStringList rows;
    for (const QString& line : lines) {
        if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch()) {
            rows << row(match.captured(2), {match.captured(1)});
        }
    }
    rows.sort();
    const QStringList window =
        windowCommands([](const QString&, const QString& onWindows) { return QStringList{onWindows}; });
    QCOMPARE(rows, window);
}

}  // namespace pitvault::ui
