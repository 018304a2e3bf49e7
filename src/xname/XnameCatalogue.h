#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "XnameHash.h"
#include "result/Result.h"

namespace pitvault::xname {

// XNAME to hash text, in the order of the user's file.
using UserXnames = std::vector<std::pair<std::string, std::string>>;

// The built-in table and the user's own XNAMEs; names a slot from its stored hash bytes.
class XnameCatalogue {
public:
    const UserXnames& userXnames() const { return m_userXnames; }
    void replaceUserXnames(UserXnames table);

    // Exact match, letter case included, against both tables.
    bool isKnownXname(std::string_view name) const;

    // The hash text a name stands for: the name as written, or else upper-cased as the tables hold names.
    // The user's own entry wins over the built-in one.
    std::optional<std::string> hashTextOf(std::string_view name) const;

    // The slot's display name: a known XNAME of its hash text, or else the hash text itself.
    std::string checkSlotXname(const HashBytes& bytes) const;

private:
    std::optional<std::string> exactHashTextOf(std::string_view name) const;

    UserXnames m_userXnames;
    // Hash text to the first user XNAME that names it, for naming the slots.
    std::unordered_map<std::string, std::string> m_userNamesByHash;
};

// Whether the user table may take `xname` (upper-cased) with `hashText` (normalised), or why not: the
// game's own table already names that car, or gives that hash to another car or to the empty slot. Either
// entry would make a slot show one car while the game reads another.
Result<void> checkNotBuiltIn(std::string_view xname, std::string_view hashText);

}  // namespace pitvault::xname
