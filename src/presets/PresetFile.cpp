/*
 * Converts between one car build and the game's preset file, all in memory. Building checks both
 * texts, then fills a zeroed array at the header's offsets; reading checks the size and the text
 * fields before it takes anything out. A round trip isn't exact: the name comes back upper-cased,
 * both texts lose characters such as "-", and the sponsor marker isn't read.
 */
#include "PresetFile.h"

#include <algorithm>

#include "xname/BuiltInXnames.h"
#include "xname/XnameText.h"

namespace pitvault::presets {

namespace {

using namespace preset_file;

bool isAsciiByte(std::uint8_t byte) {
    return byte < 0x80;
}

bool isNameCharacter(std::uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '_';
}

// The text of a field: its letters, digits and "_" in order. A 00 byte doesn't end it.
std::string fieldText(std::span<const std::uint8_t> field) {
    std::string text;
    for (std::uint8_t byte : field) {
        // Other bytes are skipped, so "AB", 00, "C-1" reads as "ABC1", and a field of zeros as
        // empty text.
        if (isNameCharacter(byte)) {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text;
}

// The field with its 00 bytes dropped reads as the name lists give an empty slot.
bool readsEmptySlotName(std::span<const std::uint8_t> field) {
    // fieldText can't serve here: it would drop the brackets of "(empty)".
    std::string text;
    for (std::uint8_t byte : field) {
        if (byte != 0) {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text == xname::kEmptySlotName;
}

// The game takes any level byte above the highest level for the highest.
PerformanceLevel levelOfByte(std::uint8_t levelByte) {
    // Byte 2 gives Level 2, byte 200 Level 3. The result is always a valid index for the
    // performance tables.
    return levelByte < kPerformanceLevels.size() ? kPerformanceLevels[levelByte] : kPerformanceLevels.back();
}

}  // namespace

bool isAsciiText(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return isAsciiByte(static_cast<std::uint8_t>(c)); });
}

PresetFileBuild buildPresetFile(std::span<const std::uint8_t, kPresetDataSize> presetData, std::string_view xname,
                                std::string_view presetName, bool sponsor, PerformanceLevel level) {
    // Exactly 32 bytes still fit and leave no closing zero in the field. These size checks also
    // keep the copies below from running into the next field.
    if (xname.size() > kXnameSize) {
        return fail(PresetBuildProblem::XnameTooLong);
    }
    if (!isAsciiText(xname)) {
        return fail(PresetBuildProblem::XnameNotAscii);
    }
    if (presetName.size() > kNameSize) {
        return fail(PresetBuildProblem::NameTooLong);
    }
    if (!isAsciiText(presetName)) {
        return fail(PresetBuildProblem::NameNotAscii);
    }
    // Starts as all zeros, so the gaps, the unused rest of both text fields and a missing sponsor
    // marker need no writing.
    PresetFileBytes file{};
    if (sponsor) {
        std::ranges::copy(kSponsorMarker, file.begin() + kSponsorMarkerOffset);
    }
    std::ranges::copy(xname, file.begin() + kXnameOffset);
    // The length was checked before upper-casing, which therefore must not lengthen the name.
    std::ranges::copy(xname::upperCasedName(presetName), file.begin() + kNameOffset);
    file[kLevelOffset] = static_cast<std::uint8_t>(level);
    std::ranges::copy(presetData, file.begin() + kPresetDataOffset);
    return file;
}

PresetFileRead readPresetFile(std::span<const std::uint8_t> bytes) {
    // Must come first: the subspans and the level byte's index below rely on this size.
    if (bytes.size() != kSize && bytes.size() != kSizeWithTrailingByte) {
        return fail(PresetFileProblem::WrongSize);
    }
    const auto xnameField = bytes.subspan(kXnameOffset, kXnameSize);
    const auto nameField = bytes.subspan(kNameOffset, kNameSize);
    if (!std::ranges::all_of(xnameField, isAsciiByte) || !std::ranges::all_of(nameField, isAsciiByte)) {
        return fail(PresetFileProblem::NotAsciiText);
    }
    // For an empty slot the XNAME comes out as "empty", which looks like a real one; only the flag
    // tells them apart.
    PresetFileContent content{.xname = fieldText(xnameField),
                              .fromEmptySlot = readsEmptySlotName(xnameField),
                              .presetName = fieldText(nameField),
                              .level = levelOfByte(bytes[kLevelOffset]),
                              .presetData = {}};
    // The build starts at byte 76 and ends at 76 + 748 = 824, which leaves out the extra byte of a
    // longer file.
    std::ranges::copy(bytes.subspan(kPresetDataOffset, kPresetDataSize), content.presetData.begin());
    return content;
}

}  // namespace pitvault::presets
