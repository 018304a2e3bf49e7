#include "UserXnameFile.h"

#include <algorithm>

#include "settings/SettingsFile.h"

namespace pitvault::xname {

namespace {

// The table a read holds; a failed or misshapen read gives the error box's text.
UserXnamesLoad tableOf(const settings::SettingsRead& read) {
    UserXnamesLoad result;
    if (read.status == settings::SettingsStatus::Failed) {
        result.message = read.message;
        return result;
    }
    if (read.status == settings::SettingsStatus::Loaded) {
        if (!read.value.is_object()) {
            result.message = settings::damagedSettingsMessage(read.fileName);
            return result;
        }
        for (const auto& [name, hash] : read.value.items()) {
            if (!hash.is_string()) {
                result.message = settings::damagedSettingsMessage(read.fileName);
                return result;
            }
            result.table.emplace_back(name, hash.get<std::string>());
        }
    }
    result.ok = true;
    return result;
}

}  // namespace

UserXnamesLoad loadUserXnames(const files::FileSystem& fs) {
    return tableOf(settings::readSettingsFile(fs, {kUserXnamesFile, kUserXnamesLegacyFile}));
}

UserXnames withUserXname(UserXnames table, const std::string& name, const std::string& hashText) {
    const auto known = std::ranges::find(table, name, &UserXnames::value_type::first);
    if (known != table.end()) {
        known->second = hashText;
    } else {
        table.emplace_back(name, hashText);
    }
    return table;
}

UserXnamesLoad addUserXname(files::FileSystem& fs, const std::string& name, const std::string& hashText) {
    const settings::LockedSettingsRead locked =
        settings::lockAndReadSettingsFile(fs, {kUserXnamesFile, kUserXnamesLegacyFile});
    UserXnamesLoad result = tableOf(locked.read);
    if (!result.ok) {
        return result;
    }
    result.table = withUserXname(std::move(result.table), name, hashText);
    std::ranges::stable_sort(result.table, {}, &UserXnames::value_type::first);
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    // Names are unique in the table.
    for (const auto& [entryName, entryHash] : result.table) {
        settings::appendNewMember(file, entryName, entryHash);
    }
    if (auto failure = settings::writeSettingsText(
            fs, kUserXnamesFile, settings::formatSettingsText(file, settings::platformLineEnding()))) {
        return {false, {}, std::move(*failure)};
    }
    return result;
}

}  // namespace pitvault::xname
