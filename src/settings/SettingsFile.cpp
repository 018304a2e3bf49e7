#include "SettingsFile.h"

namespace pitvault::settings {

namespace {

struct NestedTooDeep {};

// Parsing stops at the first container nested deeper than the limit, so a hostile file costs neither
// stack nor memory.
std::optional<nlohmann::ordered_json> parseSettingsText(const files::Bytes& bytes) {
    using Event = nlohmann::ordered_json::parse_event_t;
    const auto limitNesting = [](int depth, Event event, nlohmann::ordered_json&) {
        // `depth` counts the containers around this one.
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxSettingsNesting) {
            throw NestedTooDeep{};
        }
        return true;
    };
    try {
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), limitNesting, false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const NestedTooDeep&) {
        return std::nullopt;
    }
}

}  // namespace

SettingsRead readSettingsFile(const files::FileSystem& fs, SettingsFileNames names) {
    SettingsRead result;
    if (fs.exists(std::string(names.current))) {
        result.fileName = names.current;
    } else if (fs.exists(std::string(names.legacy))) {
        result.fileName = names.legacy;
    } else {
        return result;
    }
    const files::ReadResult read = fs.readUpTo(result.fileName, kMaxSettingsFileBytes + 1);
    if (!read.ok) {
        result.status = SettingsStatus::Failed;
        result.message = result.fileName + " could not be read: " + read.reason + ".";
        return result;
    }
    std::optional<nlohmann::ordered_json> value;
    if (read.bytes.size() <= kMaxSettingsFileBytes) {
        value = parseSettingsText(read.bytes);
    }
    if (!value) {
        result.status = SettingsStatus::Failed;
        result.message = damagedSettingsMessage(result.fileName);
        return result;
    }
    result.value = std::move(*value);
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
        files::replaceWholeFile(fs, std::string(fileName), files::Bytes(text.begin(), text.end()));
    if (outcome.ok) {
        return std::nullopt;
    }
    return "Could not write " + std::string(fileName) + ": " + outcome.reason + ".";
}

std::string damagedSettingsMessage(std::string_view fileName) {
    return std::string(fileName) + " is corrupted or misconfigured.";
}

}  // namespace pitvault::settings
