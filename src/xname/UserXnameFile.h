#pragma once

#include <string>

#include "XnameCatalogue.h"
#include "files/FileSystem.h"

namespace pitvault::xname {

inline constexpr std::string_view kUserXnamesFile = "Pitvault_userXnames.json";
inline constexpr std::string_view kUserXnamesLegacyFile = "Pitvault_userXnames.txt";

struct UserXnamesLoad {
    bool ok = false;
    UserXnames table;
    // For a failed load: the text of the error box.
    std::string message;
};

// Reads the user's XNAMEs; no file gives an empty table. Anything but an object of text values
// counts as damaged.
UserXnamesLoad loadUserXnames(const files::FileSystem& fs);

}  // namespace pitvault::xname
