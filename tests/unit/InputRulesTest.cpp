/*
 * Checks the rules that accept or refuse an edit of a text field, and the code that works out what
 * the edit was. inputCallback and inputCallbackHex each judge one inserted or deleted text.
 * fieldChange compares the field before and after with the help of the cursor, and changeAllowed
 * puts both halves of that change to a rule.
 */
#include <gtest/gtest.h>
#include <string>

#include "uirules/FieldChange.h"
#include "uirules/InputRules.h"

namespace pitvault::uirules {
namespace {

// Stands in for the toolkit's Unicode tables: ASCII letters and digits, and the few others the tables use.
bool letterOrNumber(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'é' || c == U'٣';
}

// One edit as the field offers it: the inserted or deleted text, and the field's text after the edit.
FieldEdit edit(std::u32string_view text, std::u32string_view after) {
    // Nothing in a FieldEdit says whether the text came in or went out, so a rule treats deletions
    // like insertions. An empty text has no first character and is passed as zero, not a letter or
    // number.
    return {text.size(), after.size(), text.empty() ? U'\0' : text.front(),
            !text.empty() && letterOrNumber(text.front())};
}

struct RuleCase {
    const char* what;
    std::u32string text;
    std::u32string after;
    bool accepted;
};

// The two sides of the name limit: 32 characters still fit, 33 do not.
const std::u32string k32(32, U'A');
const std::u32string k33(33, U'A');

TEST(InputRules, NameRule) {
    // Both the edited text and the text after the edit are held to 32 characters: deleting 33 at
    // once is refused although the field ends up empty. An edit with no text is accepted even when
    // the field already holds 33.
    const RuleCase cases[] = {
        {"letter typed", U"r", U"r", true},
        {"digit typed", U"7", U"rx7", true},
        {"underscore typed", U"_", U"RX_", true},
        {"accented letter typed", U"é", U"é", true},
        {"digit of another script typed", U"٣", U"٣", true},
        {"blank typed", U" ", U"RX ", false},
        {"hyphen typed", U"-", U"RX-", false},
        {"32nd character typed", U"A", k32, true},
        {"33rd character typed", U"A", k33, false},
        {"paste judged by its first character", U"A-B C", U"A-B C", true},
        {"paste starting with a hyphen", U"-AB", U"-AB", false},
        {"paste of 33 characters into an empty field", k33, k33, false},
        {"deleting a letter", U"R", U"X7", true},
        {"deleting a blank that came in with a paste", U" ", U"A-BC", false},
        {"deleting the 33 characters of a default name", k33, U"", false},
        {"nothing inserted or deleted", U"", k33, true},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(inputCallback(edit(c.text, c.after)), c.accepted) << c.what;
    }
}

TEST(InputRules, HashRule) {
    // The limit is ten characters, the length of 0x5E3748BE. The rule looks at the first character
    // and the lengths, not at whether the result reads as a hash, so deleting the x to leave 05E
    // is accepted.
    const RuleCase cases[] = {
        {"digit typed", U"0", U"0", true},
        {"lower-case x typed", U"x", U"0x", true},
        {"capital X typed", U"X", U"0X", false},
        {"lower-case hex letter typed", U"e", U"0x5e", true},
        {"upper-case hex letter typed", U"E", U"0x5E", true},
        {"g typed", U"g", U"0x5g", false},
        {"tenth character typed", U"E", U"0x5E3748BE", true},
        {"eleventh character typed", U"1", U"0x5E3748BE1", false},
        {"paste judged by its first character", U"5 E", U"0x5 E", true},
        {"paste of eleven characters", U"12345678901", U"12345678901", false},
        {"deleting the x", U"x", U"05E", true},
        {"deleting a blank that came in with a paste", U" ", U"0x5E", false},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(inputCallbackHex(edit(c.text, c.after)), c.accepted) << c.what;
    }
}

// An insertion ends at the cursor, which settles cases the texts alone leave open. From "a-" to
// "a-a-" with the cursor at 3, the two new characters are those at 1 and 2, so "-a" was pasted and
// not "a-".
TEST(FieldChange, FindsTheEditAtTheCursor) {
    const struct {
        const char* what;
        std::u32string before;
        std::u32string after;
        std::size_t cursor;
        std::u32string removed;
        std::u32string inserted;
        std::size_t start;
    } cases[] = {
        {"typed at the end", U"RX", U"RX7", 3, U"", U"7", 2},
        {"typed into a run of the same letter", U"AA", U"AAA", 1, U"", U"A", 0},
        {"pasted where the text repeats itself", U"a-", U"a-a-", 3, U"", U"-a", 1},
        {"backspace", U"a-b", U"ab", 1, U"-", U"", 1},
        {"selection replaced", U"ab-cd", U"aXd", 2, U"b-c", U"X", 1},
        {"everything cut", U"RX7", U"", 0, U"RX7", U"", 0},
        {"nothing changed", U"RX7", U"RX7", 1, U"", U"", 1},
    };
    for (const auto& c : cases) {
        const FieldChange change = fieldChange(c.before, c.after, c.cursor);
        EXPECT_EQ(change.removed, c.removed) << c.what;
        EXPECT_EQ(change.inserted, c.inserted) << c.what;
        EXPECT_EQ(change.start, c.start) << c.what;
        // The length between the two halves of the edit: replacing "b-c" in "ab-cd" leaves 5 - 3 =
        // 2 characters before the X goes in.
        EXPECT_EQ(change.lengthAfterRemoval, c.before.size() - c.removed.size()) << c.what;
        EXPECT_EQ(change.lengthAfter, c.after.size()) << c.what;
    }
}

// A replacement passes only if the rule accepts the removed text and the inserted text. In "A C"
// the removal of the blank already fails, although the X would be fine. In the last case the X in
// front leaves no common start, so 33 characters count as inserted.
TEST(FieldChange, ReplacementNeedsBothTheRemovalAndTheInsertion) {
    const struct {
        const char* what;
        std::u32string before;
        std::u32string after;
        std::size_t cursor;
        bool allowed;
    } cases[] = {
        {"letters replaced by a letter", U"ABC", U"AXC", 2, true},
        {"letter replaced by a hyphen", U"ABC", U"A-C", 2, false},
        {"blank replaced by a letter", U"A C", U"AXC", 2, false},
        {"hyphen pasted after the first of two equal texts", U"a-", U"a-a-", 3, false},
        {"full field replaced by a 33-character paste", k32, U"X" + k32, 33, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(changeAllowed(fieldChange(c.before, c.after, c.cursor), inputCallback, letterOrNumber), c.allowed)
            << c.what;
    }
}

}  // namespace
}  // namespace pitvault::uirules
