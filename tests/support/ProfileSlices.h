#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "files/FileSystem.h"
#include "xname/XnameHash.h"

namespace pitvault::test {

inline files::Bytes slice(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    return files::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

inline std::string text(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    const files::Bytes part = slice(bytes, offset, length);
    return std::string(part.begin(), part.end());
}

// The car a slot record holds: its hash bytes, from byte 24.
inline xname::HashBytes hashOf(const files::Bytes& record) {
    xname::HashBytes hash{};
    std::copy_n(record.begin() + 24, hash.size(), hash.begin());
    return hash;
}

// The garages as a profile keeps them: 20 My Cars slots from byte 1196, then 5 Career slots, 31610 bytes in all.
inline files::Bytes slotAreaOf(const files::Bytes& profile) {
    return slice(profile, 1196, 31610);
}

// Where a profile keeps each record and inventory: My Cars from byte 1196, 1072 bytes a slot; Career from
// byte 22636, 2034 bytes a slot, its record first.
inline files::Bytes myCarsRecordOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 1196 + index * 1072, 1072);
}
inline files::Bytes careerRecordOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 22636 + index * 2034, 1072);
}
inline files::Bytes careerInventoryOf(const files::Bytes& profile, std::size_t index) {
    return slice(profile, 22636 + index * 2034 + 1072, 962);
}

}  // namespace pitvault::test
