#include "XnameCatalogue.h"

#include <algorithm>
#include <cstdint>

#include "BuiltInXnames.h"
#include "XnameText.h"

namespace pitvault::xname {

bool XnameCatalogue::isKnownXname(std::string_view name) const {
    const bool builtIn = std::ranges::any_of(kBuiltInXnames, [&](const BuiltInXname& e) { return e.xname == name; });
    return builtIn || std::ranges::any_of(m_userXnames, [&](const auto& entry) { return entry.first == name; });
}

std::optional<std::string> XnameCatalogue::hashTextOf(std::string_view name) const {
    if (auto exact = exactHashTextOf(name)) {
        return exact;
    }
    return exactHashTextOf(upperCasedName(name));
}

std::optional<std::string> XnameCatalogue::exactHashTextOf(std::string_view name) const {
    if (const auto user = std::ranges::find(m_userXnames, name, &UserXnames::value_type::first);
        user != m_userXnames.end()) {
        return user->second;
    }
    if (const auto builtIn = std::ranges::find(kBuiltInXnames, name, &BuiltInXname::xname);
        builtIn != kBuiltInXnames.end()) {
        return std::string(builtIn->hashText);
    }
    return std::nullopt;
}

namespace {

std::uint32_t hashKey(const HashBytes& bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Every slot of an Open is named through this: a car's hash to the first built-in car that has it,
// looked up without the hash text being made.
const std::unordered_map<std::uint32_t, std::string_view>& builtInNamesByHash() {
    static const auto table = [] {
        std::unordered_map<std::uint32_t, std::string_view> byHash;
        for (const BuiltInXname& entry : kBuiltInXnames) {
            byHash.emplace(hashKey(hashBytesOfText(entry.hashText).value()), entry.xname);
        }
        return byHash;
    }();
    return table;
}

}  // namespace

void XnameCatalogue::replaceUserXnames(UserXnames table) {
    m_userXnames = std::move(table);
    m_userNamesByHash.clear();
    for (const auto& [name, hashText] : m_userXnames) {
        if (name != kEmptySlotName) {
            m_userNamesByHash.emplace(hashText, name);
        }
    }
}

std::string XnameCatalogue::checkSlotXname(const HashBytes& bytes) const {
    // The zero hash is an empty slot whatever the user's table says, and no user entry makes a
    // car's slot look empty.
    if (bytes == HashBytes{}) {
        return std::string(kEmptySlotName);
    }
    // A user entry may repeat a built-in hash under another name: the first built-in car keeps its
    // name, every other hash prefers the user's own name.
    const auto builtIn = builtInNamesByHash().find(hashKey(bytes));
    const bool isBuiltIn = builtIn != builtInNamesByHash().end();
    if (isBuiltIn && builtIn->second == kBuiltInXnames.front().xname) {
        return std::string(builtIn->second);
    }
    if (!m_userNamesByHash.empty()) {
        if (const auto user = m_userNamesByHash.find(hashTextOfBytes(bytes)); user != m_userNamesByHash.end()) {
            return user->second;
        }
    }
    return isBuiltIn ? std::string(builtIn->second) : hashTextOfBytes(bytes);
}

Result<void> checkNotBuiltIn(std::string_view xname, std::string_view hashText) {
    if (const auto known = std::ranges::find(kBuiltInXnames, xname, &BuiltInXname::xname);
        known != kBuiltInXnames.end()) {
        return fail(std::string(xname) + " is already known, with hash " + std::string(known->hashText) + ".");
    }
    const auto owner = std::ranges::find(kBuiltInXnames, hashText, &BuiltInXname::hashText);
    if (owner == kBuiltInXnames.end()) {
        return {};
    }
    if (owner->xname == kEmptySlotName) {
        return fail("The hash " + std::string(hashText) + " stands for an empty slot and can't name a car.");
    }
    return fail("The hash " + std::string(hashText) + " belongs to " + std::string(owner->xname) +
                ", a car Pitvault already knows.");
}

}  // namespace pitvault::xname
