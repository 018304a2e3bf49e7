#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "files/FileWriter.h"

namespace pitvault::settings {

// A settings file and the older name it had; the older one is read only while the current one is missing.
struct SettingsFileNames {
    std::string_view current;
    std::string_view legacy;
};

enum class SettingsStatus { Missing, Loaded, Failed };

struct SettingsRead {
    SettingsStatus status = SettingsStatus::Missing;
    // The name of the file that was read.
    std::string fileName;
    nlohmann::ordered_json value;
    // For Failed: what the error box says.
    std::string message;
};

SettingsRead readSettingsFile(const files::FileSystem& fs, SettingsFileNames names);

enum class LineEnding { Lf, CrLf };

// The text line end of the platform the program runs on.
LineEnding platformLineEnding();

// The settings-file text: 4-space indent, ": " between name and value, every character outside
// ASCII as \u escapes, no line end after the last brace, "{}" for the empty object.
std::string formatSettingsText(const nlohmann::ordered_json& value, LineEnding lineEnding);

// Writes the file whole under its current name; a failure comes back as the error box's text.
std::optional<std::string> writeSettingsFile(files::FileSystem& fs, std::string_view fileName,
                                             const nlohmann::ordered_json& value);

// The message for a settings file that can't be decoded or doesn't have the expected shape.
std::string damagedSettingsMessage(std::string_view fileName);

}  // namespace pitvault::settings
