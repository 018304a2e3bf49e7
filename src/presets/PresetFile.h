#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "PerformanceTables.h"
#include "result/Result.h"

namespace pitvault::presets {

// The game's unserialized preset: one car build with its XNAME, a name, a sponsor marker and a
// performance level. Only single bytes and ASCII text, so no byte order applies.
namespace preset_file {
inline constexpr std::size_t kSize = 824;
// The extension a preset file is known by, matched in either letter case.
inline constexpr std::string_view kExtension = ".bin";
// Some tools leave one byte more behind the build; it is ignored.
inline constexpr std::size_t kSizeWithTrailingByte = kSize + 1;

inline constexpr std::size_t kSponsorMarkerOffset = 0;
inline constexpr std::size_t kSponsorMarkerSize = 3;
inline constexpr std::size_t kGapAfterSponsorMarkerOffset = kSponsorMarkerOffset + kSponsorMarkerSize;
inline constexpr std::size_t kGapAfterSponsorMarkerSize = 5;
inline constexpr std::size_t kXnameOffset = kGapAfterSponsorMarkerOffset + kGapAfterSponsorMarkerSize;
inline constexpr std::size_t kXnameSize = 32;
inline constexpr std::size_t kNameOffset = kXnameOffset + kXnameSize;
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kLevelOffset = kNameOffset + kNameSize;
inline constexpr std::size_t kGapAfterLevelOffset = kLevelOffset + 1;
inline constexpr std::size_t kGapAfterLevelSize = 3;
inline constexpr std::size_t kPresetDataOffset = kGapAfterLevelOffset + kGapAfterLevelSize;
// The build: bytes 28..775 of a slot record, carried unchanged.
inline constexpr std::size_t kPresetDataSize = 748;

static_assert(kSponsorMarkerSize + kGapAfterSponsorMarkerSize + kXnameSize + kNameSize + 1 + kGapAfterLevelSize +
                  kPresetDataSize ==
              kSize);
static_assert(kPresetDataOffset + kPresetDataSize == kSize);

// The game's mark of a sponsor car; other builds hold three zero bytes there.
inline constexpr std::array<std::uint8_t, kSponsorMarkerSize> kSponsorMarker{0x40, 0x14, 0x43};
}  // namespace preset_file

using PresetFileBytes = std::array<std::uint8_t, preset_file::kSize>;
using PresetData = std::array<std::uint8_t, preset_file::kPresetDataSize>;

// True when every character is ASCII, as the game's text fields need it.
bool isAsciiText(std::string_view text);

// Why a build's preset file can't be made: its 32-byte text fields hold ASCII text only. A text both too long and
// not ASCII is too long.
enum class PresetBuildProblem {
    XnameTooLong,
    XnameNotAscii,
    NameTooLong,
    NameNotAscii,
};

// The whole file, or why it can't be made: such a file is never written at all.
using PresetFileBuild = Result<PresetFileBytes, PresetBuildProblem>;

// The preset file of a build. The name is written upper-cased.
PresetFileBuild buildPresetFile(std::span<const std::uint8_t, preset_file::kPresetDataSize> presetData,
                                std::string_view xname, std::string_view presetName, bool sponsor,
                                PerformanceLevel level);

// What preset import takes from a preset file.
struct PresetFileContent {
    // The XNAME and the name keep only their ASCII letters, digits and "_", wherever they stand.
    std::string xname;
    // The XNAME field reads "(empty)": the file was exported from an empty slot and holds no car.
    bool fromEmptySlot = false;
    std::string presetName;
    // The level byte read as the game reads it: 0, 1 and 2 their levels, anything from 3 to 255 Level 3.
    PerformanceLevel level = PerformanceLevel::Stock;
    PresetData presetData{};
};

enum class PresetFileProblem {
    // Not 824 bytes (or 825, whose last byte is ignored).
    WrongSize,
    // The XNAME or the name field holds a byte above 127.
    NotAsciiText,
};

// The content of a file that can be imported, or why it can't.
using PresetFileRead = Result<PresetFileContent, PresetFileProblem>;

PresetFileRead readPresetFile(std::span<const std::uint8_t> bytes);

}  // namespace pitvault::presets
