/*
 * Converts the user XNAME table from and to JSON settings text and adds single entries to it. An
 * addition runs as a callback of the table's update, working on the entries handed to it, with the
 * set or replace step first and the sort after it.
 */
#include "UserXnameFile.h"

#include <algorithm>

namespace pitvault::xname {

Result<UserXnames> UserXnameFile::parse(nlohmann::ordered_json object, std::string_view fileName) {
    UserXnames table;
    // The value must be a JSON object, as get_ref throws for another kind. Holding a reference
    // lets the hash texts be moved out below, while the names are const keys and are copied.
    auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
    table.reserve(members.size());
    for (auto& [name, hash] : members) {
        // One value that isn't text fails the whole file, so no partly read table gets out.
        if (!hash.is_string()) {
            return fail(settings::damagedSettingsMessage(fileName));
        }
        table.emplace_back(name, std::move(hash.get_ref<std::string&>()));
    }
    return table;
}

std::string UserXnameFile::format(const UserXnames& table) {
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    // Names are unique in the table.
    for (const auto& [name, hash] : table) {
        settings::appendNewMember(file, name, hash);
    }
    return settings::formatSettingsText(file, settings::platformLineEnding());
}

UserXnames withUserXname(UserXnames table, const std::string& name, const std::string& hashText) {
    const auto known = std::ranges::find(table, name, &UserXnames::value_type::first);
    // A known name keeps its place and gets the new hash text, which keeps names unique for
    // format.
    if (known != table.end()) {
        known->second = hashText;
    } else {
        table.emplace_back(name, hashText);
    }
    return table;
}

Result<void> addUserXname(UserXnameTable& table, files::FileSystem& fs, const std::string& name,
                          const std::string& hashText) {
    return table.update(fs, [&](UserXnames& entries) {
        entries = withUserXname(std::move(entries), name, hashText);
        // Sorted by name alone, by character code: "350Z" comes before "GOLF", and "GOLF" before
        // "golf".
        std::ranges::stable_sort(entries, {}, &UserXnames::value_type::first);
        return true;
    });
}

}  // namespace pitvault::xname
