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
        if (isNameCharacter(byte)) {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text;
}

// The field with its 00 bytes dropped reads as the name lists give an empty slot.
bool readsEmptySlotName(std::span<const std::uint8_t> field) {
    std::string text;
    for (std::uint8_t byte : field) {
        if (byte != 0) {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text == xname::kEmptySlotName;
}

bool fitsTextField(std::string_view text, std::size_t fieldSize) {
    return text.size() <= fieldSize && isAsciiText(text);
}

}  // namespace

bool isAsciiText(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return isAsciiByte(static_cast<std::uint8_t>(c)); });
}

std::optional<PresetFileBytes> buildPresetFile(std::span<const std::uint8_t, kPresetDataSize> presetData,
                                               std::string_view xname, std::string_view presetName, bool sponsor,
                                               int level) {
    if (!fitsTextField(xname, kXnameSize) || !fitsTextField(presetName, kNameSize) || level < 0 ||
        level > kHighestLevel) {
        return std::nullopt;
    }
    PresetFileBytes file{};
    if (sponsor) {
        std::ranges::copy(kSponsorMarker, file.begin() + kSponsorMarkerOffset);
    }
    std::ranges::copy(xname, file.begin() + kXnameOffset);
    std::ranges::copy(xname::upperCasedName(presetName), file.begin() + kNameOffset);
    file[kLevelOffset] = static_cast<std::uint8_t>(level);
    std::ranges::copy(presetData, file.begin() + kPresetDataOffset);
    return file;
}

PresetFileRead readPresetFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kSize && bytes.size() != kSizeWithTrailingByte) {
        return fail(PresetFileProblem::WrongSize);
    }
    const auto xnameField = bytes.subspan(kXnameOffset, kXnameSize);
    const auto nameField = bytes.subspan(kNameOffset, kNameSize);
    if (!std::ranges::all_of(xnameField, isAsciiByte) || !std::ranges::all_of(nameField, isAsciiByte)) {
        return fail(PresetFileProblem::NotAsciiText);
    }
    PresetFileContent content{
        fieldText(xnameField), readsEmptySlotName(xnameField), fieldText(nameField), bytes[kLevelOffset], {}};
    std::ranges::copy(bytes.subspan(kPresetDataOffset, kPresetDataSize), content.presetData.begin());
    return content;
}

std::string_view levelName(std::uint8_t levelByte) {
    switch (levelByte) {
        case 0:
            return "Stock";
        case 1:
            return "Level 1";
        case 2:
            return "Level 2";
        default:
            return "Level 3";
    }
}

}  // namespace pitvault::presets
