/*
 * Finds which known XNAME a serialized preset carries and swaps it for another at the byte level.
 * Opening checks the shape, then returns the name found and the size field; the caller hands both
 * back to the rewrite, which checks the shape again, copies the bytes with the name replaced and
 * raises the size field if the name got longer. The input bytes are never changed.
 */
#include "SerializedPreset.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "PresetFile.h"

namespace pitvault::presets {

namespace {

using namespace serialized_preset;

std::string_view textOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The magic is tested first, so an empty file is NotSerialized, while one holding just "gMp" is
// TooShort. Passing guarantees the 30 bytes that sizeFieldOf reads without a check of its own.
Result<void, SerializedPresetProblem> checkShape(std::span<const std::uint8_t> bytes) {
    if (!textOf(bytes).starts_with(kMagic)) {
        return fail(SerializedPresetProblem::NotSerialized);
    }
    if (bytes.size() < kMinimumSize) {
        return fail(SerializedPresetProblem::TooShort);
    }
    return {};
}

// Low byte first: 0x2C, 0x01 gives 300, and 0xFF, 0xFF gives -1.
std::int16_t sizeFieldOf(std::span<const std::uint8_t> bytes) {
    const auto low = static_cast<std::uint16_t>(bytes[kSizeFieldOffset]);
    const auto high = static_cast<std::uint16_t>(bytes[kSizeFieldOffset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void setSizeField(std::vector<std::uint8_t>& bytes, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[kSizeFieldOffset] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[kSizeFieldOffset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace

std::string findCurrentXname(std::span<const std::uint8_t> bytes, std::span<const std::string_view> names) {
    // substr throws when its start lies past the end, so the start is capped for input shorter
    // than the magic.
    const std::string_view afterMagic = textOf(bytes).substr(std::min(bytes.size(), kMagic.size()));
    std::string found;
    for (std::string_view name : names) {
        // The search goes on after a match, so a later name wins: "SUPERCAR_BASE" matches both
        // "CAR" and "SUPERCAR". An empty name would match any "_BASE".
        if (!name.empty() && afterMagic.find(std::string(name) + std::string(kBaseSuffix)) != std::string_view::npos) {
            found = name;
        }
    }
    return found;
}

SerializedPresetOpen openSerializedPreset(std::span<const std::uint8_t> bytes,
                                          std::span<const std::string_view> names) {
    if (const auto shape = checkShape(bytes); !shape) {
        return fail(shape.error());
    }
    std::string current = findCurrentXname(bytes, names);
    if (current.empty()) {
        return fail(SerializedPresetProblem::NoKnownXname);
    }
    return OpenedSerializedPreset{std::move(current), sizeFieldOf(bytes)};
}

SerializedPresetRewrite rewriteSerializedPreset(std::span<const std::uint8_t> bytes, std::string_view currentXname,
                                                std::string_view newXname, std::int16_t sizeFieldAsOpened) {
    if (const auto shape = checkShape(bytes); !shape) {
        return fail(shape.error());
    }
    // An empty name would be found at every position without moving `from` on, and the loop below
    // would never end.
    if (currentXname.empty()) {
        return fail(SerializedPresetProblem::NoKnownXname);
    }
    if (!isAsciiText(newXname)) {
        return fail(SerializedPresetProblem::NewXnameNotAscii);
    }
    const bool grows = newXname.size() > currentXname.size();
    // The highest value that can still grow is 32567, which becomes 32767.
    if (grows && sizeFieldAsOpened > std::numeric_limits<std::int16_t>::max() - kSizeFieldGrowth) {
        return fail(SerializedPresetProblem::SizeFieldFull);
    }
    const std::string_view text = textOf(bytes);
    std::vector<std::uint8_t> result;
    result.reserve(bytes.size());
    // The magic is kept whatever the names: without it the game would no longer read the file.
    std::size_t from = 0;
    // The first search skips the magic, but `from` is still 0, so the magic is copied along with
    // the bytes before the first match. Replacing "AA" by "B" in "gMpAAA" gives "gMpBA".
    for (std::size_t at = text.find(currentXname, kMagic.size()); at != std::string_view::npos;
         at = text.find(currentXname, from)) {
        result.insert(result.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at));
        result.insert(result.end(), newXname.begin(), newXname.end());
        from = at + currentXname.size();
    }
    result.insert(result.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    if (grows) {
        // Added once however many matches there were: 1000 becomes 1200. A longer name can't
        // shorten the file, so the field still lies within the result.
        setSizeField(result, static_cast<std::int16_t>(sizeFieldAsOpened + kSizeFieldGrowth));
    }
    return result;
}

}  // namespace pitvault::presets
