/*
 * Checks the 824-byte preset file from both sides: buildPresetFile against an image put together
 * byte by byte, and readPresetFile against hand-made bytes. Both follow one layout, with the XNAME
 * in bytes 8 to 39, the name in 40 to 71, the level in byte 72 and the 748-byte build from 76 to
 * the end. The offsets are written as literals, so a changed layout shows up as a failure here.
 * One test feeds built bytes to the reader to tie the two directions together.
 */
#include <gtest/gtest.h>

#include "presets/PresetFile.h"

namespace pitvault::presets {
namespace {

PresetData patternedPresetData() {
    PresetData data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The cast wraps at 256, so index 23 gives 258 and stores 2. As 11 is odd, 256
        // neighbouring bytes all differ, and a build copied from or to a shifted offset can't
        // compare equal.
        data[i] = static_cast<std::uint8_t>(i * 11 + 5);
    }
    return data;
}

// Writes no terminator and checks no bounds: the offset plus the text length must stay within
// bytes. Padding is whatever the caller filled in before.
void putText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

TEST(PresetFile, BuildLaysOutEveryField) {
    const std::string thirtyTwo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_01234";
    struct Case {
        std::string xname;
        std::string name;
        bool sponsor;
        PerformanceLevel level;
        std::uint8_t levelByte;
        std::string storedName;
    };
    // The 32-character row fills both fields to the last byte, leaving no room for a terminating
    // zero. Names are stored in upper case, while the XNAME keeps its case, as "(empty)" shows.
    const Case cases[] = {
        {"SKYLINE", "my supra-1.x", true, PerformanceLevel::Level2, 2, "MY SUPRA-1.X"},
        {thirtyTwo, "abcdefghijklmnopqrstuvwxyz_01234", false, PerformanceLevel::Stock, 0, thirtyTwo},
        {"(empty)", "Z", false, PerformanceLevel::Level3, 3, "Z"},
        {"RX8", "", false, PerformanceLevel::Level1, 1, ""},
    };
    const PresetData data = patternedPresetData();
    for (const Case& c : cases) {
        // Starting from zeros also fixes the padding after short texts, bytes 73 to 75, and the
        // first eight bytes of a file without the sponsor flag.
        std::vector<std::uint8_t> expected(824, 0);
        if (c.sponsor) {
            expected[0] = 0x40;
            expected[1] = 0x14;
            expected[2] = 0x43;
        }
        putText(expected, 8, c.xname);
        putText(expected, 40, c.storedName);
        expected[72] = c.levelByte;
        std::copy(data.begin(), data.end(), expected.begin() + 76);

        const PresetFileBuild file = buildPresetFile(data, c.xname, c.name, c.sponsor, c.level);
        ASSERT_TRUE(file.ok()) << c.name;
        EXPECT_EQ(std::vector<std::uint8_t>(file->begin(), file->end()), expected) << c.name;
    }
}

TEST(PresetFile, TextsTheFieldsCannotHoldAreRefusedWithTheirCause) {
    const PresetData data{};
    // One character more than a field's 32 bytes.
    const std::string tooLong(33, 'A');
    struct Case {
        std::string xname;
        std::string name;
        PresetBuildProblem problem;
    };
    using enum PresetBuildProblem;
    // Length is counted in bytes, so the rows of 33 bytes with high characters break both rules at
    // once and show which cause is reported.
    const Case cases[] = {
        {tooLong, "NAME", XnameTooLong},
        {"\xC3\x89X", "NAME", XnameNotAscii},
        {"RX7", tooLong, NameTooLong},
        {"RX7", "CAF\xC3\x89", NameNotAscii},
        // The XNAME is looked at first, and length before characters.
        {tooLong, "CAF\xC3\x89", XnameTooLong},
        {std::string(32, '\x80') + "A", "NAME", XnameTooLong},
        {"RX7", std::string(33, '\x80'), NameTooLong},
    };
    for (const Case& c : cases) {
        const PresetFileBuild file = buildPresetFile(data, c.xname, c.name, false, PerformanceLevel::Stock);
        ASSERT_FALSE(file.ok()) << c.xname << " / " << c.name;
        EXPECT_EQ(file.error(), c.problem) << c.xname << " / " << c.name;
    }
}

// 0x7F is the last character accepted and 0x80 the first refused. Where char is signed, 0x80 is
// negative, so a plain comparison with 127 would let it through.
TEST(PresetFile, AsciiText) {
    EXPECT_TRUE(isAsciiText(""));
    EXPECT_TRUE(isAsciiText("MY CAR-1 ~\x7F"));
    EXPECT_FALSE(isAsciiText("CAF\xC3\x89"));
    EXPECT_FALSE(isAsciiText("\x80"));
}

// A preset file with the given field bytes; everything else patterned.
std::vector<std::uint8_t> presetFile(std::string_view xnameField, std::string_view nameField, std::uint8_t level) {
    std::vector<std::uint8_t> bytes(824);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The mask keeps the filler at 127 or below, so a refusal can only come from what a test
        // puts in: index 50 gives 150, stored as 22.
        bytes[i] = static_cast<std::uint8_t>((i * 3) & 0x7F);
    }
    // Without this, filler would follow a short text and be read as part of it: index 33 holds 99,
    // the letter c.
    std::fill(bytes.begin() + 8, bytes.begin() + 72, 0);
    putText(bytes, 8, xnameField);
    putText(bytes, 40, nameField);
    bytes[72] = level;
    return bytes;
}

TEST(PresetFile, ReadKeepsOnlyLettersDigitsAndUnderscoreOfItsTexts) {
    struct Case {
        std::string_view xnameField;
        std::string_view nameField;
        const char* xname;
        const char* name;
    };
    using namespace std::string_view_literals;
    // A zero byte is dropped like any other unwanted character and doesn't end the text, so
    // "SKY\0LINE" reads as SKYLINE. The sv suffix matters here, as a plain literal converted to a
    // view would stop at that zero.
    const Case cases[] = {
        {"SKYLINE\0\0\0"sv, "MY SUPRA"sv, "SKYLINE", "MYSUPRA"},
        {"SKY\0LINE"sv, "MY-CAR_2.bin"sv, "SKYLINE", "MYCAR_2bin"},
        {" -!\0"sv, ""sv, "", ""},
        {"skyline"sv, "abcdefghijklmnopqrstuvwxyz_01234"sv, "skyline", "abcdefghijklmnopqrstuvwxyz_01234"},
        // Each end of each kept range, beside the byte just past it.
        {"/0123456789:"sv, "@AZ[^_`az{"sv, "0123456789", "AZ_az"},
    };
    for (const Case& c : cases) {
        const PresetFileRead read = readPresetFile(presetFile(c.xnameField, c.nameField, 2));
        // A refused read becomes a null pointer, so the assertion ends the test before the missing
        // content is touched.
        const auto* content = (read.ok() ? &read.value() : nullptr);
        ASSERT_NE(content, nullptr) << c.xname;
        EXPECT_EQ(content->xname, c.xname);
        EXPECT_EQ(content->presetName, c.name);
    }
}

TEST(PresetFile, ReadTakesLevelAndBuild) {
    std::vector<std::uint8_t> bytes = presetFile("RX7", "FAST", 7);
    bytes.push_back(0xFF);  // an 825th byte is ignored
    const PresetFileRead read = readPresetFile(bytes);
    const auto* content = (read.ok() ? &read.value() : nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->level, PerformanceLevel::Level3);
    EXPECT_TRUE(std::equal(content->presetData.begin(), content->presetData.end(), bytes.begin() + 76));
    // The last build byte is at 76 + 747 = 823, not the extra one added behind it.
    EXPECT_EQ(content->presetData.back(), bytes[823]);
}

// Only the build, the level and an XNAME of kept characters come back as given. The name returns
// in upper case, and a space or hyphen in it would be lost on reading.
TEST(PresetFile, BuildThenReadGivesTheSameBuild) {
    const PresetData data = patternedPresetData();
    const PresetFileBytes file = buildPresetFile(data, "RX8", "Track_Day", true, PerformanceLevel::Level1).value();
    const PresetFileRead read = readPresetFile(file);
    const auto* content = (read.ok() ? &read.value() : nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->xname, "RX8");
    EXPECT_EQ(content->presetName, "TRACK_DAY");
    EXPECT_EQ(content->level, PerformanceLevel::Level1);
    EXPECT_EQ(content->presetData, data);
}

TEST(PresetFile, ReadRefusals) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PresetFileProblem problem;
    };
    const std::vector<std::uint8_t> good = presetFile("RX7", "FAST", 0);
    std::vector<std::uint8_t> highInXname = good;
    // Byte 39 is the last of the XNAME field, far behind "RX7" and its zeros, so the check must
    // cover the whole field and not stop at the first zero.
    highInXname[8 + 31] = 0x80;
    std::vector<std::uint8_t> highInName = good;
    highInName[40] = 0xC3;
    const Case cases[] = {
        {"823 bytes", std::vector<std::uint8_t>(good.begin(), good.end() - 1), PresetFileProblem::WrongSize},
        {"826 bytes",
         [&] {
             auto b = good;
             b.resize(826);
             return b;
         }(),
         PresetFileProblem::WrongSize},
        {"empty", {}, PresetFileProblem::WrongSize},
        {"byte above 127 in the XNAME", highInXname, PresetFileProblem::NotAsciiText},
        {"byte above 127 in the name", highInName, PresetFileProblem::NotAsciiText},
    };
    for (const Case& c : cases) {
        const PresetFileRead read = readPresetFile(c.bytes);
        const auto* problem = (read.ok() ? nullptr : &read.error());
        ASSERT_NE(problem, nullptr) << c.what;
        EXPECT_EQ(*problem, c.problem) << c.what;
    }
    // Bytes outside the two text fields are not read as text.
    std::vector<std::uint8_t> highElsewhere = good;
    // Bytes 7 and 72 lie directly against the text fields, so a range check that is off by one on
    // either side would fail here.
    highElsewhere[7] = 0xFF;
    highElsewhere[72] = 0xFF;
    highElsewhere[100] = 0xFF;
    EXPECT_TRUE((readPresetFile(highElsewhere)).ok());
}

// Values above 3 count as Level3 and are not refused.
TEST(PresetFile, ReadTakesTheLevelAsTheGameReadsItsByte) {
    using enum PerformanceLevel;
    const std::pair<std::uint8_t, PerformanceLevel> cases[] = {
        {0, Stock}, {1, Level1}, {2, Level2}, {3, Level3}, {4, Level3}, {7, Level3}, {255, Level3},
    };
    for (const auto& [byte, level] : cases) {
        const PresetFileRead read = readPresetFile(presetFile("RX7", "FAST", byte));
        // int{byte} makes the message show a number, since a std::uint8_t would be streamed as a
        // character.
        ASSERT_TRUE(read.ok()) << int{byte};
        EXPECT_EQ(read->level, level) << int{byte};
    }
}

}  // namespace
}  // namespace pitvault::presets
