#include <gtest/gtest.h>
#include <string_view>
#include <utility>

#include "xname/BuiltInXnames.h"
#include "xname/XnameHash.h"
#include "xname/XnameText.h"

namespace pitvault::xname {
namespace {

TEST(XnameHash, WorkedExamples) {
    EXPECT_EQ(hashValue("A"), 0x00000020u);
    EXPECT_EQ(hashText("A"), "0x20000000");
    // The values fit a 32-bit start of 0xFFFFFFFF, multiplied by 33 before each character is
    // added: 64, then 64 * 33 + 98 = 2210, then 2210 * 33 + 99 = 73029, which is 0x00011D45.
    EXPECT_EQ(hashValue("abc"), 0x00011D45u);
    EXPECT_EQ(hashText("abc"), "0x451D0100");
    EXPECT_EQ(hashValue("SKYLINE"), 0xBE48375Eu);
    EXPECT_EQ(hashString("SKYLINE"), "5E3748BE");
}

// A step takes a whole code point, not a UTF-8 byte or a UTF-16 unit. U+1F600 is one step, 0x1F600
// - 33 = 0x1F5DF; split into parts it would give another value.
TEST(XnameHash, NamesBeyondAsciiCountOneStepPerCharacter) {
    struct Case {
        const char* name;
        std::uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {"\xC3\xA9", 0x000000C8u, "0xC8000000"},              // U+00E9, two bytes
        {"CAF\xC3\xA9", 0x0013C352u, "0x52C31300"},           // letters, then U+00E9
        {"\xE2\x82\xAC\xC3\xA9", 0x000432D4u, "0xD4320400"},  // U+20AC, three bytes, then U+00E9
        {"\xF0\x9F\x98\x80", 0x0001F5DFu, "0xDFF50100"},      // U+1F600, four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hashValue(c.name), c.value) << c.text;
        EXPECT_EQ(hashText(c.name), c.text);
    }
}

// A preset's car field that reads as a hash text stands for that hash; anything else is a name to look up.
TEST(XnameHash, AHashTextIsThePrefixAndExactlyEightHexadecimalDigits) {
    const std::pair<std::string_view, bool> cases[] = {
        {"0x5E3748BE", true},  {"0X5E3748BE", true},  {"0x5e3748be", true},  {"0x00000000", true},
        {"0x12", false},       {"0x", false},         {"0x5E3748B", false},  {"0x5E3748BE0", false},
        {"5E3748BE", false},   {"5E3748BE00", false}, {"0x5E3748BG", false}, {"0x 5E3748B", false},
        {"0x-5E3748B", false}, {"", false},           {"SKYLINE", false},
    };
    for (const auto& [text, isHash] : cases) {
        EXPECT_EQ(isHashText(text), isHash) << text;
    }
}

TEST(XnameHash, EveryBuiltInCarCarriesTheHashOfItsOwnName) {
    for (const BuiltInXname& entry : kBuiltInXnames) {
        // The empty-slot entry is the exception: it carries the zero marker, not the hash of its
        // own text.
        if (entry.xname == kEmptySlotName) {
            EXPECT_EQ(entry.hashText, "0x00000000");
            continue;
        }
        EXPECT_EQ(hashText(entry.xname), entry.hashText) << entry.xname;
    }
}

TEST(XnameHash, LetterCaseChangesTheHash) {
    EXPECT_EQ(hashText("RX7"), "0x00DC0000");
    EXPECT_NE(hashText("rx7"), "0x00DC0000");
}

TEST(XnameHash, HashTextOfStoredBytesKeepsTheirOrder) {
    EXPECT_EQ(hashTextOfBytes({0x5E, 0x37, 0x48, 0xBE}), "0x5E3748BE");
    EXPECT_EQ(hashTextOfBytes({0x0a, 0x00, 0xff, 0x01}), "0x0A00FF01");
}

TEST(XnameHash, NormalisesTypedHashes) {
    // The prefix is optional in either case, and short input is padded on the left, so 1 becomes
    // 0x00000001. A bare prefix, a sign, a non-hex digit or a ninth digit gives no value.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"0x5e3748be", "0x5E3748BE"}, {"5E3748BE", "0x5E3748BE"},  {"0XdC0000", "0x00DC0000"},
        {"1", "0x00000001"},          {"0x", std::nullopt},        {"", std::nullopt},
        {"0xG1", std::nullopt},       {"123456789", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(normalisedHashText(typed), expected) << typed;
    }
}

TEST(XnameHash, HashTextGivesTheStoredBytesInItsOrder) {
    const std::pair<const char*, std::optional<HashBytes>> cases[] = {
        {"0x5E3748BE", HashBytes{0x5E, 0x37, 0x48, 0xBE}},
        {"0x00DC0000", HashBytes{0x00, 0xDC, 0x00, 0x00}},
        {"0xe7060000", HashBytes{0xE7, 0x06, 0x00, 0x00}},
        {"1", HashBytes{0x00, 0x00, 0x00, 0x01}},
        {"0x100000000", std::nullopt},
        {"0x5E3748BG", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(hashBytesOfText(text), bytes) << text;
    }
    // Going from text to bytes and back must return the same text.
    EXPECT_EQ(hashTextOfBytes(hashBytesOfText("0xF85844CF").value()), "0xF85844CF");
}

}  // namespace
}  // namespace pitvault::xname
