#include <gtest/gtest.h>
#include <string>

#include "text/ShownText.h"

namespace pitvault::text {
namespace {

TEST(ShownText, HiddenCharactersAndStrayBytesAreWrittenOut) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "/home/me/save1", "/home/me/save1"},
        {"letters beyond ASCII", "/p/Jos\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC", "/p/Jos\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC"},
        {"a Windows path keeps its backslashes", "C:\\Saves\\sav\xC3\xA9", "C:\\Saves\\sav\xC3\xA9"},
        // Cc: C0, DEL and C1 (U+0085, the next-line character, is two bytes).
        {"a line feed", "/p/two\nlines", "/p/two\\u000Alines"},
        {"a carriage return and an escape", "a\r\x1B[2J", "a\\u000D\\u001B[2J"},
        {"DEL and U+0085",
         "a\x7F"
         "b\xC2\x85",
         "a\\u007Fb\\u0085"},
        // Zl and Zp.
        {"a line separator",
         "a\xE2\x80\xA8"
         "b",
         "a\\u2028b"},
        {"a paragraph separator",
         "a\xE2\x80\xA9"
         "b",
         "a\\u2029b"},
        // Cf, from the first plane to the last.
        {"right-to-left override", "/p/\xE2\x80\xAEtxt.exe", "/p/\\u202Etxt.exe"},
        {"soft hyphen, zero width space, byte order mark", "\xC2\xAD\xE2\x80\x8B\xEF\xBB\xBF", "\\u00AD\\u200B\\uFEFF"},
        {"Arabic number sign", "\xD8\x80", "\\u0600"},
        {"an Egyptian hieroglyph format control", "\xF0\x93\x90\xBF", "\\U0001343F"},
        {"a language tag", "\xF3\xA0\x80\x81", "\\U000E0001"},
        {"a tag letter", "\xF3\xA0\x81\xBF", "\\U000E007F"},
        // Next to hidden ones, but seen: no-break space U+00A0, U+2027, narrow no-break space U+202F, U+E0080.
        {"the neighbours of hidden characters", "\xC2\xA0\xE2\x80\xA7\xE2\x80\xAF\xF3\xA0\x82\x80",
         "\xC2\xA0\xE2\x80\xA7\xE2\x80\xAF\xF3\xA0\x82\x80"},
        {"a mix", "C:\\\xE6\x97\xA5\xE2\x80\xA8\xC3\xA9", "C:\\\\\xE6\x97\xA5\\u2028\xC3\xA9"},
        // Bytes that are not UTF-8, as they have always been shown.
        {"a stray byte", "/p/save\xFF.bin", "/p/save\\xFF.bin"},
        {"a backslash beside it", "/p/a\\xFF\xFF", "/p/a\\\\xFF\\xFF"},
        {"a character cut short", "/p/sav\xC3", "/p/sav\\xC3"},
        {"a stray byte and a line break", "\xFF\n", "\\xFF\\u000A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownText(c.text), c.shown) << c.what;
        // What is shown has nothing left to write out.
        EXPECT_EQ(shownText(c.shown), c.shown) << c.what;
    }
}

TEST(ShownText, AMessageKeepsItsLineFeedsOnly) {
    EXPECT_EQ(shownText("Could not write /p/a\r\xE2\x80\xA8"
                        "b.\n\nNothing was exported.",
                        LineBreaks::Kept),
              "Could not write /p/a\\u000D\\u2028b.\n\nNothing was exported.");
    EXPECT_EQ(shownText("C:\\p\nx", LineBreaks::Kept), "C:\\p\nx");
}

}  // namespace
}  // namespace pitvault::text
