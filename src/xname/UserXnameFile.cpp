#include "UserXnameFile.h"

#include <algorithm>

#include "settings/SettingsFile.h"

namespace pitvault::xname {

UserXnamesLoad loadUserXnames(const files::FileSystem& fs) {
    const settings::SettingsRead read = settings::readSettingsFile(fs, {kUserXnamesFile, kUserXnamesLegacyFile});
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

UserXnames withUserXname(UserXnames table, const std::string& name, const std::string& hashText) {
    const auto known = std::ranges::find(table, name, &UserXnames::value_type::first);
    if (known != table.end()) {
        known->second = hashText;
    } else {
        table.emplace_back(name, hashText);
    }
    return table;
}

std::optional<std::string> saveUserXnames(files::FileSystem& fs, const UserXnames& table) {
    UserXnames sorted = table;
    std::ranges::stable_sort(sorted, {}, &UserXnames::value_type::first);
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    // Names are unique in the table.
    for (const auto& [name, hashText] : sorted) {
        settings::appendNewMember(file, name, hashText);
    }
    return settings::writeSettingsFile(fs, kUserXnamesFile, file);
}

}  // namespace pitvault::xname
