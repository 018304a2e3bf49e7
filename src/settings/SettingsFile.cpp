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

std::string damagedSettingsMessage(std::string_view fileName) {
    return std::string(fileName) + " is corrupted or misconfigured.";
}

}  // namespace pitvault::settings
