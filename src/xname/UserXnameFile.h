#pragma once

#include <string>

#include "XnameCatalogue.h"
#include "files/FileSystem.h"
#include "settings/SettingsFile.h"

namespace pitvault::xname {

inline constexpr std::string_view kUserXnamesFile = "Pitvault_userXnames.json";
inline constexpr std::string_view kUserXnamesLegacyFile = "Pitvault_userXnames.txt";
inline constexpr settings::SettingsFileNames kUserXnamesFileNames{kUserXnamesFile, kUserXnamesLegacyFile};

// The user's XNAMEs in a read of their file; no file gives an empty table. Anything but an object of
// text values counts as damaged. A failure is the error box's text.
Result<UserXnames> userXnamesOf(Result<settings::SettingsRead> read);

// The table with `name` set to `hashText`: a new entry, or a new hash text for a name it holds.
UserXnames withUserXname(UserXnames table, const std::string& name, const std::string& hashText);

// Adds: sets `name` to `hashText` in the user XNAME file, which another window may have changed since this one read
// it. Under the file's lock the file is read again as loadUserXnames reads it, gains this one entry and is written
// whole, members sorted by XNAME in character-code order; the legacy file is never touched. The table as written
// comes back, or, with nothing written, the error box's text.
Result<UserXnames> addUserXname(files::FileSystem& fs, const std::string& name, const std::string& hashText);

}  // namespace pitvault::xname
