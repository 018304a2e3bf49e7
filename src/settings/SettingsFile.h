#pragma once

#include <cstddef>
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

// The program's own settings files stay far below this; a larger file is refused after reading one
// byte more than this.
inline constexpr std::size_t kMaxSettingsFileBytes = 16 * 1024 * 1024;
// The program's own settings files nest two levels deep; far deeper nesting is refused before it is built.
inline constexpr int kMaxSettingsNesting = 64;

enum class SettingsStatus { Missing, Loaded, Failed };

struct SettingsRead {
    SettingsStatus status = SettingsStatus::Missing;
    // The name of the file that was read.
    std::string fileName;
    nlohmann::ordered_json value;
    // For Failed: what the error box says.
    std::string message;
};

// Reads the current file, or the legacy one while the current one is missing. A file too large or
// nested too deep is damaged like one that is not JSON.
SettingsRead readSettingsFile(const files::FileSystem& fs, SettingsFileNames names);

enum class LineEnding { Lf, CrLf };

// The text line end of the platform the program runs on.
LineEnding platformLineEnding();

// The settings-file text: 4-space indent, ": " between name and value, every character outside
// ASCII as \u escapes, no line end after the last brace, "{}" for the empty object.
std::string formatSettingsText(const nlohmann::ordered_json& value, LineEnding lineEnding);

// Writes the file whole under its current name, beside it first and then in its place, so a failed
// write leaves the old file as it was; a failure comes back as the error box's text.
std::optional<std::string> writeSettingsFile(files::FileSystem& fs, std::string_view fileName,
                                             const nlohmann::ordered_json& value);

// Adds a member after the last one without looking for another of the same name, which nlohmann's ordered
// object would do member by member; the caller knows that `name` is new to `object`, an object.
void appendNewMember(nlohmann::ordered_json& object, std::string name, nlohmann::ordered_json value);

// The message for a settings file that can't be decoded or doesn't have the expected shape.
std::string damagedSettingsMessage(std::string_view fileName);

}  // namespace pitvault::settings
