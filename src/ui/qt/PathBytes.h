#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QUrl;

namespace pitvault::ui {

// The program names files by the system's own bytes (on Windows, whose names are UTF-16, by their UTF-8
// form). Qt holds names as QString, where a POSIX name that is not valid UTF-8 does not fit without loss,
// so every name and every text meant for the eye passes between the two here.

// A name that Qt chose, as Qt itself hands it to the system.
std::string pathFromQt(const QString& path);

// A name for Qt to use, such as a chooser's starting folder; on POSIX one that is not valid UTF-8 cannot
// reach Qt unchanged.
QString pathToQt(const std::string& path);

// The program's arguments after its name, each as the program names files. Takes argc and argv as
// QApplication left them after removing its own options.
std::vector<std::string> programArguments(int argc, const char* const* argv);

#ifdef Q_OS_WIN
// Windows hands a program its arguments as UTF-16, which argv's narrow code page can't always hold:
// programArguments takes them from Qt's list of the wide command line instead, through this.
std::vector<std::string> programArguments(const QStringList& arguments);
#endif

// A profile named on the command line, made absolute against the current folder; empty stays empty.
std::string absoluteProfilePath(const std::string& given);

// The local file that a dropped URL names; empty for any other URL.
std::string localFilePath(const QUrl& url);

// The program's text as shown to the user, on one line: a name from outside can neither break the line nor
// turn or hide the text after it (text::shownText).
QString displayText(const std::string& text);

// The same for a text of several lines, such as a message box's: its line feeds stay line breaks.
QString displayLines(const std::string& text);

}  // namespace pitvault::ui
