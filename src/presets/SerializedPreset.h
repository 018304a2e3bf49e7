#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result/Result.h"

namespace pitvault::presets {

// The game's serialized preset, as far as an XNAME change needs it; all other bytes are carried as they are.
namespace serialized_preset {
inline constexpr std::string_view kMagic = "gMp";
// A signed 16-bit little-endian count that the game expects to grow when the car's name grows.
inline constexpr std::size_t kSizeFieldOffset = 28;
inline constexpr std::size_t kSizeFieldSize = 2;
inline constexpr std::size_t kMinimumSize = kSizeFieldOffset + kSizeFieldSize;
// Added once to the size field whenever the new XNAME is longer than the old one.
inline constexpr int kSizeFieldGrowth = 200;
// The car's XNAME stands in the file as "{XNAME}_BASE".
inline constexpr std::string_view kBaseSuffix = "_BASE";

static_assert(kMagic.size() <= kSizeFieldOffset);
}  // namespace serialized_preset

enum class SerializedPresetProblem {
    // The file doesn't start with "gMp".
    NotSerialized,
    // Too short to hold the size field.
    TooShort,
    // No name of the given list stands in the file as "{XNAME}_BASE".
    NoKnownXname,
    // The size field can't take the growth of a longer name.
    SizeFieldFull,
    // The new XNAME holds characters outside ASCII.
    NewXnameNotAscii,
};

// What the XNAME change learns when it opens a serialized preset.
struct OpenedSerializedPreset {
    std::string currentXname;
    std::int16_t sizeField = 0;
};

using SerializedPresetOpen = Result<OpenedSerializedPreset, SerializedPresetProblem>;
using SerializedPresetRewrite = Result<std::vector<std::uint8_t>, SerializedPresetProblem>;

// The last name of `names`, in their order, whose text "{XNAME}_BASE" stands in the file after the magic
// (letter case counts). Empty text when there is none.
std::string findCurrentXname(std::span<const std::uint8_t> bytes, std::span<const std::string_view> names);

// Checks a serialized preset and finds its current XNAME among `names` and its size field.
SerializedPresetOpen openSerializedPreset(std::span<const std::uint8_t> bytes, std::span<const std::string_view> names);

// The file with every occurrence of `currentXname` replaced by `newXname`, scanning from the start without
// overlap; also inside longer texts, letter case counting. When the new name is longer, the size field of the
// result becomes `sizeFieldAsOpened` + 200, whatever the replacements moved.
SerializedPresetRewrite rewriteSerializedPreset(std::span<const std::uint8_t> bytes, std::string_view currentXname,
                                                std::string_view newXname, std::int16_t sizeFieldAsOpened);

}  // namespace pitvault::presets
