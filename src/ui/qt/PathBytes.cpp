#include "PathBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "text/ShownText.h"

namespace pitvault::ui {

#ifdef Q_OS_WIN

std::string pathFromQt(const QString& path) {
    return path.toStdString();
}

QString pathToQt(const std::string& path) {
    return QString::fromStdString(path);
}

// argv holds the arguments in the system's narrow code page, which loses characters; Qt's own list comes
// from the wide command line and has had the same options removed.
std::vector<std::string> programArguments(int, const char* const*) {
    return programArguments(QCoreApplication::arguments());
}

std::vector<std::string> programArguments(const QStringList& arguments) {
    std::vector<std::string> taken;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        taken.push_back(arguments.at(i).toStdString());
    }
    return taken;
}

std::string absoluteProfilePath(const std::string& given) {
    if (given.empty()) {
        return {};
    }
    return QFileInfo(QString::fromStdString(given)).absoluteFilePath().toStdString();
}

std::string localFilePath(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
}

#else

std::string pathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString pathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The bytes as the system gave them: QCoreApplication::arguments() decodes them, turning a byte that is not
// UTF-8 into U+FFFD.
std::vector<std::string> programArguments(int argc, const char* const* argv) {
    return argc < 2 ? std::vector<std::string>() : std::vector<std::string>(argv + 1, argv + argc);
}

// Made absolute and cleaned up as QFileInfo::absoluteFilePath() would, but on the bytes.
std::string absoluteProfilePath(const std::string& given) {
    if (given.empty()) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    // Without a current folder the name stays as given, for the open to report.
    return error ? given : absolute.lexically_normal().string();
}

// toLocalFile() decodes the path as UTF-8 and turns a byte that is not into U+FFFD; the fully encoded path
// keeps it as %XX, as the dragging program sent it.
std::string localFilePath(const QUrl& url) {
    if (!url.isLocalFile()) {
        return {};
    }
    const std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    if (url.host().isEmpty()) {
        return path;
    }
    // As toLocalFile() names a file on another machine.
    return "//" + url.host().toStdString() + (path.starts_with('/') ? "" : "/") + path;
}

#endif

QString displayText(const std::string& text) {
    return QString::fromStdString(text::shownText(text));
}

QString displayLines(const std::string& text) {
    return QString::fromStdString(text::shownText(text, text::LineBreaks::Kept));
}

}  // namespace pitvault::ui
