/*
 * Checks how a path is cut down to fit a status line of a given pixel width. The checks climb from
 * the parts to the whole: the shortened forms, the normalised full form, the pixels-per-character
 * rule, the character count of UTF-8 text, and last fitPathText, which joins them with a prefix
 * and a suffix. The platform is an argument, so Windows and POSIX rules are both tested on
 * whichever host runs the tests. Every test loops over its own table of cases, and no state passes
 * between them.
 */
#include <gtest/gtest.h>
#include <string>

#include "uirules/StatusLineText.h"

namespace pitvault::uirules {
namespace {

constexpr files::PathPlatform kWin = files::PathPlatform::Windows;
constexpr files::PathPlatform kPosix = files::PathPlatform::Posix;

// The forms first, second and third keep the last three, two and one components behind the
// ellipsis. With fewer components the longer forms coincide: C:/a/b has two, so first and second
// are both C:\...\a\b.
TEST(StatusLineText, ExamplePathsInAllFourForms) {
    struct Case {
        files::PathPlatform platform;
        std::string path;
        std::string full;
        std::string first;
        std::string second;
        std::string third;
    };
    const Case cases[] = {
        {kWin, "C:/Users/me/Documents/NFSU2/save1", "C:\\Users\\me\\Documents\\NFSU2\\save1",
         "C:\\...\\Documents\\NFSU2\\save1", "C:\\...\\NFSU2\\save1", "C:\\...\\save1"},
        {kWin, "C:/a/b", "C:\\a\\b", "C:\\...\\a\\b", "C:\\...\\a\\b", "C:\\...\\b"},
        {kPosix, "/home/me/games/nfsu2/save1", "/home/me/games/nfsu2/save1", ".../games/nfsu2/save1", ".../nfsu2/save1",
         ".../save1"},
        // Mixed separators all separate on Windows and come out as backslashes.
        {kWin, "D:\\games/nfsu2\\save1", "D:\\games\\nfsu2\\save1", "D:\\...\\games\\nfsu2\\save1",
         "D:\\...\\nfsu2\\save1", "D:\\...\\save1"},
        // The network prefix is the drive part, kept as written in the shortened forms.
        {kWin, "//srv/share/saves/save1", "\\\\srv\\share\\saves\\save1", "//srv/share\\...\\saves\\save1",
         "//srv/share\\...\\saves\\save1", "//srv/share\\...\\save1"},
        // A backslash is part of a name on POSIX.
        {kPosix, "/a/b\\c", "/a/b\\c", ".../a/b\\c", ".../a/b\\c", ".../b\\c"},
        // Missing components add no separator.
        {kPosix, "/save1", "/save1", ".../save1", ".../save1", ".../save1"},
    };
    for (const Case& c : cases) {
        // Adds the path to each failure below, which would otherwise not tell which row failed.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fullPathForm(c.path, c.platform), c.full);
        const ShortPathForms forms = splitPath(c.path, c.platform);
        EXPECT_EQ(forms.first, c.first);
        EXPECT_EQ(forms.second, c.second);
        EXPECT_EQ(forms.third, c.third);
    }
}

// A parent step removes the name before it but can't climb above a root: C:\..\a gives C:\a, and
// in \\srv\share\..\x the share itself is the root. A relative path has no such floor, so
// ..\a\..\..\b loses only the a and keeps two parent steps. A path that cancels out entirely
// becomes a single dot.
TEST(StatusLineText, FullFormNormalisation) {
    struct Case {
        files::PathPlatform platform;
        std::string path;
        std::string full;
    };
    const Case cases[] = {
        {kWin, "C:/a/./b//c\\", "C:\\a\\b\\c"},
        {kWin, "C:\\a\\..\\b", "C:\\b"},
        {kWin, "C:\\..\\a", "C:\\a"},
        {kWin, "C:\\a\\..", "C:\\"},
        {kWin, "C:/", "C:\\"},
        {kWin, "..\\a\\..\\..\\b", "..\\..\\b"},
        {kWin, "\\\\srv\\share\\..\\x", "\\\\srv\\share\\x"},
        {kPosix, "/a/./b//c/", "/a/b/c"},
        {kPosix, "/a/../../b", "/b"},
        {kPosix, "//srv/a", "//srv/a"},
        {kPosix, "///srv/a", "/srv/a"},
        {kPosix, "../a/../../b", "../../b"},
        {kPosix, "/", "/"},
        {kPosix, "a/..", "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fullPathForm(c.path, c.platform), c.full) << c.path;
    }
}

// Equality counts as fitting, so on Windows 600 px takes 96 characters but not 97.
TEST(StatusLineText, FitRuleAtTheRatio) {
    struct Case {
        files::PathPlatform platform;
        int width;
        std::size_t characters;
        bool fits;
    };
    const Case cases[] = {
        {kWin, 600, 96, true},     // 600 / 96 is exactly 6.25
        {kWin, 600, 97, false},    // about 6.19
        {kPosix, 600, 82, true},   // about 7.32
        {kPosix, 600, 83, false},  // about 7.23
        {kPosix, 600, 0, true},    // nothing to show always fits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textFits(c.width, c.characters, pixelsPerCharacter(c.platform)), c.fits)
            << c.width << " px, " << c.characters << " characters";
    }
}

// /home/José/save1 is 17 bytes but 16 characters, as the é takes two. Broken UTF-8 must still give
// a count: C3 wants a continuation byte and meets a bracket, so C3, the bracket and FF count one
// each, 3 in all.
TEST(StatusLineText, CharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t characters;
    };
    const Case cases[] = {
        {"/home/Jos\xC3\xA9/save1", 16},
        {"a\xE2\x80\xA6z\xF0\x9F\x98\x80", 4},
        {"\xC3(\xFF", 3},  // a sequence cut short and a stray byte each show as one character
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.characters) << c.text;
    }
}

// The longest form that fits wins, and the third is used even when it doesn't fit, as the rows at
// 20 and 0 px show. Prefix and suffix stay whole but count towards the width. For the second form
// on Windows 24 * 6.25 is exactly 150, so 150 px keeps it and 149 px drops to the third.
TEST(StatusLineText, FitPathTextShortensAsTheWindowNarrows) {
    struct Case {
        files::PathPlatform platform;
        std::string prefix;
        std::string path;
        std::string suffix;
        int width;
        std::string text;
    };
    const std::string winPath = "C:/Users/me/Documents/NFSU2/save1";
    const std::string posixPath = "/home/me/games/nfsu2/save1";
    // Windows texts are 39, 34, 24 and 18 characters at 6.25 px; POSIX ones 45, 40, 34 and 28 at 7.29 px.
    const Case cases[] = {
        {kWin, "File: ", winPath, "", 244, "File: C:\\Users\\me\\Documents\\NFSU2\\save1"},
        {kWin, "File: ", winPath, "", 243, "File: C:\\...\\Documents\\NFSU2\\save1"},
        {kWin, "File: ", winPath, "", 212, "File: C:\\...\\NFSU2\\save1"},
        {kWin, "File: ", winPath, "", 150, "File: C:\\...\\NFSU2\\save1"},
        {kWin, "File: ", winPath, "", 149, "File: C:\\...\\save1"},
        {kWin, "File: ", winPath, "", 20, "File: C:\\...\\save1"},
        {kPosix, "Imported ", posixPath, " to slot 3", 329, "Imported /home/me/games/nfsu2/save1 to slot 3"},
        {kPosix, "Imported ", posixPath, " to slot 3", 328, "Imported .../games/nfsu2/save1 to slot 3"},
        {kPosix, "Imported ", posixPath, " to slot 3", 291, "Imported .../nfsu2/save1 to slot 3"},
        {kPosix, "Imported ", posixPath, " to slot 3", 247, "Imported .../save1 to slot 3"},
        {kPosix, "Imported ", posixPath, " to slot 3", 0, "Imported .../save1 to slot 3"},
        // 22 characters but 23 bytes: 161 px fits only when characters are counted.
        {kPosix, "File: ", "/home/Jos\xC3\xA9/save1", "", 161, "File: /home/Jos\xC3\xA9/save1"},
        // 17 characters, shown as 22 ("\u202E" for the one): what is shown is what must fit.
        {kPosix, "File: ", "/p/a\xE2\x80\xAE/save1", "", 161, "File: /p/a\xE2\x80\xAE/save1"},
        {kPosix, "File: ", "/p/a\xE2\x80\xAE/save1", "", 160, "File: .../save1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPathText(c.prefix, c.path, c.suffix, c.width, c.platform), c.text) << c.width << " px";
    }
}

}  // namespace
}  // namespace pitvault::uirules
