#include "UserXnameFile.h"

#include <algorithm>

#include "settings/SettingsFile.h"

namespace pitvault::xname {

Result<UserXnames> userXnamesOf(Result<settings::SettingsRead> read) {
    const Result<nlohmann::ordered_json*> object = settings::settingsObject(read);
    if (!object) {
        return fail(object.error());
    }
    UserXnames table;
    if (*object == nullptr) {
        return table;
    }
    for (const auto& [name, hash] : (*object)->items()) {
        if (!hash.is_string()) {
            return fail(settings::damagedSettingsMessage(read->fileName));
        }
        table.emplace_back(name, hash.get<std::string>());
    }
    return table;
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

Result<UserXnames> addUserXname(files::FileSystem& fs, const std::string& name, const std::string& hashText) {
    Result<settings::LockedSettingsRead> locked = settings::lockAndReadSettingsFile(fs, kUserXnamesFileNames);
    if (!locked) {
        return fail(locked.error());
    }
    Result<UserXnames> read = userXnamesOf(std::move(locked->read));
    if (!read) {
        return read;
    }
    UserXnames table = withUserXname(std::move(read).value(), name, hashText);
    std::ranges::stable_sort(table, {}, &UserXnames::value_type::first);
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    // Names are unique in the table.
    for (const auto& [entryName, entryHash] : table) {
        settings::appendNewMember(file, entryName, entryHash);
    }
    const Result<void> written = settings::writeSettingsText(
        fs, kUserXnamesFile, settings::formatSettingsText(file, settings::platformLineEnding()));
    if (!written) {
        return fail(written.error());
    }
    return table;
}

}  // namespace pitvault::xname
