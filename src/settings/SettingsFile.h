#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "files/FileSystem.h"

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

// The message for a settings file that can't be decoded or doesn't have the expected shape.
std::string damagedSettingsMessage(std::string_view fileName);

}  // namespace pitvault::settings
