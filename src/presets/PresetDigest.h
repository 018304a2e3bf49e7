#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pitvault::presets {

// MD5 of a build's preset data as 32 lower-case hex digits: the key of the preset history.
std::string presetDigest(std::span<const std::uint8_t> presetData);

}  // namespace pitvault::presets
