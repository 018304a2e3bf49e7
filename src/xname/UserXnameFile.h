#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "XnameCatalogue.h"
#include "files/FileSystem.h"
#include "settings/SettingsTable.h"

namespace pitvault::xname {

inline constexpr std::string_view kUserXnamesFile = "Pitvault_userXnames.json";
inline constexpr std::string_view kUserXnamesLegacyFile = "Pitvault_userXnames.txt";

// The user XNAME file: an object of hash texts by XNAME. No file gives an empty table; anything but an object of
// text values counts as damaged.
struct UserXnameFile {
    using Table = UserXnames;
    static constexpr settings::SettingsFileNames kNames{kUserXnamesFile, kUserXnamesLegacyFile};
    static constexpr settings::MissingFile kMissingFile = settings::MissingFile::EmptiesTable;

    // The entries in the file's order.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName);
    // One member a line, in the table's order.
    static std::string format(const Table& table);
};

using UserXnameTable = settings::SettingsTable<UserXnameFile>;

// The table with `name` set to `hashText`: a new entry, or a new hash text for a name it holds.
UserXnames withUserXname(UserXnames table, const std::string& name, const std::string& hashText);

// Adds: sets `name` to `hashText` in the user XNAME file, which another window may have changed since this one read
// it. Under the file's lock the file is read again, gains this one entry and is written whole, members sorted by
// XNAME in character-code order; the legacy file is never touched. The table then is the file as written; with
// nothing written, it stays as it was and the failure is the error box's text.
Result<void> addUserXname(UserXnameTable& table, files::FileSystem& fs, const std::string& name,
                          const std::string& hashText);

}  // namespace pitvault::xname
