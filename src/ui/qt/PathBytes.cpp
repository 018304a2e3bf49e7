#include "PathBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pitvault::ui {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the well-formed UTF-8 character at `at`, or 0 when the byte there starts none: no overlong form,
// no surrogate and nothing above U+10FFFF.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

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
    if (isValidUtf8(text)) {
        return QString::fromStdString(text);
    }
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[at]);
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0x0F];
            ++at;
        } else if (text[at] == '\\') {
            shown += "\\\\";
            ++at;
        } else {
            shown.append(text, at, length);
            at += length;
        }
    }
    return QString::fromStdString(shown);
}

}  // namespace pitvault::ui
