/*
 * Checks how a serialized preset is opened and how the car name inside it is replaced by another.
 * The tests build small files with the size field at offset 28 and compare the results byte by
 * byte. Opening gives the current name and the size field, and the rewrite takes both back as
 * arguments. The name is replaced throughout the bytes after the magic, while the size field
 * changes only when the new name is longer. Refusals are compared as SerializedPresetProblem
 * values.
 */
#include <gtest/gtest.h>

#include "presets/SerializedPreset.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::presets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies by length, so zero bytes inside a std::string survive. A plain literal passed here would
// end at its first zero byte.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// "gMp", then `beforeSizeField` padded with '.' up to offset 28, the size field 34 12 (4660), then `rest`.
Bytes serialized(std::string_view beforeSizeField, std::string_view rest, std::string_view sizeField = "\x34\x12") {
    std::string text = "gMp" + std::string(beforeSizeField);
    // The resize pads a short text but would also cut a long one, so beforeSizeField may hold at
    // most 25 characters after the 3 of the magic.
    text.resize(28, '.');
    return bytesOf(text + std::string(sizeField) + std::string(rest));
}

// Keeps the order of the built-in table, because the search for the current name depends on it
// when several names match.
std::vector<std::string_view> builtInNames() {
    std::vector<std::string_view> names;
    for (const xname::BuiltInXname& entry : xname::kBuiltInXnames) {
        names.push_back(entry.xname);
    }
    return names;
}

// A refused rewrite is recorded as a failure and gives empty bytes, so the caller's own comparison
// still runs without touching a missing value.
Bytes rewritten(const Bytes& file, std::string_view current, std::string_view newXname, std::int16_t sizeField) {
    const SerializedPresetRewrite result = rewriteSerializedPreset(file, current, newXname, sizeField);
    const auto* bytes = (result.ok() ? &result.value() : nullptr);
    EXPECT_NE(bytes, nullptr) << current << " to " << newXname;
    return bytes ? *bytes : Bytes{};
}

TEST(SerializedPreset, OpeningFindsTheCarAndTheSizeField) {
    // FB FF read low byte first is 0xFFFB, which is -5 as a signed 16-bit number, so this also
    // shows that the field is signed.
    const Bytes file = serialized("", "..RX8_BASE..RX7_BASE..", "\xFB\xFF");
    const SerializedPresetOpen opened = openSerializedPreset(file, builtInNames());
    const auto* preset = (opened.ok() ? &opened.value() : nullptr);
    ASSERT_NE(preset, nullptr);
    // RX7 stands after RX8 in the game's table, so it wins.
    EXPECT_EQ(preset->currentXname, "RX7");
    EXPECT_EQ(preset->sizeField, -5);
}

TEST(SerializedPreset, CurrentXnameIsTheLastNameInTableOrderWithItsBaseText) {
    const std::vector<std::string_view> names = builtInNames();
    // A name counts only in its exact case and directly followed by "_BASE"; no match gives an
    // empty name. In the last case the match stands before the size field, so the search covers
    // that part too.
    const std::pair<Bytes, const char*> cases[] = {
        {serialized("", "RX7_BASE RX8_BASE"), "RX7"},
        {serialized("", "SKYLINE_BASE"), "SKYLINE"},
        {serialized("", "skyline_BASE SKYLINE_base"), ""},
        {serialized("", "RX7 SKYLINE"), ""},
        {serialized("TT_BASE", ""), "TT"},
    };
    for (const auto& [file, expected] : cases) {
        EXPECT_EQ(findCurrentXname(file, names), expected) << std::string(file.begin(), file.end());
    }
}

TEST(SerializedPreset, SameLengthNameKeepsLengthAndSizeField) {
    // The lower-case "rx7" must survive, since the replacement is case-sensitive. The bytes 34 12
    // stay as they are because the length doesn't change.
    const Bytes file = serialized("RX7", "RX7_BASE rx7 RX7");
    EXPECT_EQ(rewritten(file, "RX7", "RX8", 4660), serialized("RX8", "RX8_BASE rx7 RX8"));
}

TEST(SerializedPreset, LongerNameGrowsTheFileAndAddsTwoHundredOnce) {
    // One occurrence before the size field moves the old field to 32; the sum still goes to offset 28.
    const Bytes file = serialized("RX7", "RX7_BASE RX7");
    const Bytes result = rewritten(file, "RX7", "SKYLINE", 4660);
    // Three occurrences each grow by 7 - 3 = 4 bytes, 12 in all, yet the size field grows by 200
    // just once: 4660 + 200 = 4860.
    ASSERT_EQ(result.size(), file.size() + 3 * 4);
    EXPECT_EQ(result[28], 0xFC);  // 4860 = 0x12FC
    EXPECT_EQ(result[29], 0x12);
    // "gMpSKYLINE" is 10 characters, and 22 dots bring the old field 34 12 to offset 32. The new
    // sum then overwrites two of the dots, at offsets 28 and 29.
    Bytes expected = bytesOf("gMpSKYLINE" + std::string(22, '.') + "\x34\x12SKYLINE_BASE SKYLINE");
    expected[28] = 0xFC;
    expected[29] = 0x12;
    EXPECT_EQ(result, expected);
}

TEST(SerializedPreset, ShorterNameLeavesTheSizeFieldAsTheRewriteLeftIt) {
    // The only occurrence follows the size field, so the field stays at offset 28 with its 4660
    // while the file becomes 4 bytes shorter.
    const Bytes file = serialized("", "SKYLINE_BASE");
    EXPECT_EQ(rewritten(file, "SKYLINE", "RX7", 4660), serialized("", "RX7_BASE"));
}

TEST(SerializedPreset, EveryPairInLongerTextsWithoutOverlap) {
    // Matches are taken from left to right and never share a letter: "ATTTT" holds two pairs and
    // becomes "AGTOGTO", while "ATTT" holds one and keeps its last T. Five replacements still add
    // 200 once, giving FC 12.
    const Bytes file = serialized("", "TT_BASE BUTTON ATTTT ATTT tt Tt");
    EXPECT_EQ(rewritten(file, "TT", "GTO", 4660), serialized("", "GTO_BASE BUGTOON AGTOGTO AGTOT tt Tt", "\xFC\x12"));
}

TEST(SerializedPreset, TheMagicStays) {
    // "Mp" also occurs in the magic "gMp". Replacing it there would leave a file that no longer
    // opens as serialized.
    const Bytes file = serialized("", "Mp_BASE Mp");
    EXPECT_EQ(rewritten(file, "Mp", "Mq", 4660), serialized("", "Mq_BASE Mq"));
}

TEST(SerializedPreset, Refusals) {
    struct Case {
        const char* what;
        Bytes file;
        std::string_view current;
        std::string_view newXname;
        std::int16_t sizeField;
        SerializedPresetProblem problem;
    };
    const Bytes good = serialized("", "RX7_BASE");
    // The size field takes offsets 28 and 29, so 29 bytes are one too few. For the full field,
    // 32568 + 200 = 32768 is one more than a signed 16-bit number can hold.
    const Case cases[] = {
        {"unserialized", bytesOf(std::string(824, '\0')), "RX7", "RX8", 0, SerializedPresetProblem::NotSerialized},
        {"magic in other case", bytesOf("GMP" + std::string(40, '.')), "RX7", "RX8", 0,
         SerializedPresetProblem::NotSerialized},
        {"29 bytes", bytesOf("gMp" + std::string(26, '.')), "RX7", "RX8", 0, SerializedPresetProblem::TooShort},
        {"size field full", good, "RX7", "SKYLINE", 32568, SerializedPresetProblem::SizeFieldFull},
        {"new name not ASCII", good, "RX7", "RX\xC3\x89", 0, SerializedPresetProblem::NewXnameNotAscii},
        {"no current name", good, "", "RX8", 0, SerializedPresetProblem::NoKnownXname},
    };
    for (const Case& c : cases) {
        const SerializedPresetRewrite result = rewriteSerializedPreset(c.file, c.current, c.newXname, c.sizeField);
        const auto* problem = (result.ok() ? nullptr : &result.error());
        ASSERT_NE(problem, nullptr) << c.what;
        EXPECT_EQ(*problem, c.problem) << c.what;
    }
    // The largest sum that fits is taken, and a name that doesn't grow never touches the field.
    const Bytes fullest = rewritten(good, "RX7", "SKYLINE", 32567);
    ASSERT_EQ(fullest.size(), good.size() + 4);
    // 32567 + 200 = 32767 = 0x7FFF, so the high byte at offset 29 is 7F.
    EXPECT_EQ(fullest[29], 0x7F);
    // The argument 32767 isn't written either: the file keeps its own 4660.
    EXPECT_EQ(rewritten(good, "RX7", "RX8", 32767), serialized("", "RX8_BASE"));
}

TEST(SerializedPreset, ThirtyBytesHoldTheSizeFieldAndAreEnough) {
    // 3 characters of magic, 8 of "RX7_BASE" and 17 dots fill offsets 0 to 27, and the size field
    // ends the file.
    const Bytes shortest = serialized("RX7_BASE", "");
    ASSERT_EQ(shortest.size(), 30u);
    const SerializedPresetOpen opened = openSerializedPreset(shortest, builtInNames());
    const auto* preset = (opened.ok() ? &opened.value() : nullptr);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->currentXname, "RX7");
    EXPECT_EQ(preset->sizeField, 4660);
    EXPECT_EQ(rewritten(shortest, "RX7", "RX8", 4660), serialized("RX8_BASE", ""));
}

TEST(SerializedPreset, OpeningRefusals) {
    const std::vector<std::string_view> names = builtInNames();
    // The magic is judged before the length: "gM" is too short as well but is reported as not
    // serialized. Likewise the third file is too short although it holds a known name.
    const std::pair<Bytes, SerializedPresetProblem> cases[] = {
        {bytesOf("xyz" + std::string(40, '.')), SerializedPresetProblem::NotSerialized},
        {bytesOf("gM"), SerializedPresetProblem::NotSerialized},
        {bytesOf("gMpRX7_BASE"), SerializedPresetProblem::TooShort},
        {serialized("", "MYCAR_BASE"), SerializedPresetProblem::NoKnownXname},
    };
    for (const auto& [file, expected] : cases) {
        const SerializedPresetOpen opened = openSerializedPreset(file, names);
        const auto* problem = (opened.ok() ? nullptr : &opened.error());
        ASSERT_NE(problem, nullptr) << std::string(file.begin(), file.end());
        EXPECT_EQ(*problem, expected);
    }
}

}  // namespace
}  // namespace pitvault::presets
