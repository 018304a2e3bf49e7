#include "SettingsFile.h"

namespace pitvault::settings {

SettingsRead readSettingsFile(const files::FileSystem& fs, SettingsFileNames names) {
    SettingsRead result;
    if (fs.exists(std::string(names.current))) {
        result.fileName = names.current;
    } else if (fs.exists(std::string(names.legacy))) {
        result.fileName = names.legacy;
    } else {
        return result;
    }
    const files::ReadResult read = fs.readAll(result.fileName);
    if (!read.ok) {
        result.status = SettingsStatus::Failed;
        result.message = result.fileName + " could not be read: " + read.reason + ".";
        return result;
    }
    result.value = nlohmann::ordered_json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (result.value.is_discarded()) {
        result.status = SettingsStatus::Failed;
        result.message = damagedSettingsMessage(result.fileName);
        return result;
    }
    result.status = SettingsStatus::Loaded;
    return result;
}

LineEnding platformLineEnding() {
#ifdef _WIN32
    return LineEnding::CrLf;
#else
    return LineEnding::Lf;
#endif
}

std::string formatSettingsText(const nlohmann::ordered_json& value, LineEnding lineEnding) {
    // Paths come from the file choosers as UTF-8; anything else is written as U+FFFD rather than refused.
    const std::string text = value.dump(4, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    if (lineEnding == LineEnding::Lf) {
        return text;
    }
    // The dump escapes every line break inside a string, so each one here ends a line.
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') {
            crlf.push_back('\r');
        }
        crlf.push_back(c);
    }
    return crlf;
}

std::optional<std::string> writeSettingsFile(files::FileSystem& fs, std::string_view fileName,
                                             const nlohmann::ordered_json& value) {
    const std::string text = formatSettingsText(value, platformLineEnding());
    const files::WriteOutcome outcome =
        files::writeWholeFile(fs, std::string(fileName), files::Bytes(text.begin(), text.end()));
    if (outcome.ok) {
        return std::nullopt;
    }
    return "Could not write " + std::string(fileName) + ": " + outcome.reason + ".";
}

std::string damagedSettingsMessage(std::string_view fileName) {
    return std::string(fileName) + " is corrupted or misconfigured.";
}

}  // namespace pitvault::settings
