/*
 * Checks the path helpers on plain strings, without making a file. One group turns a car's name
 * into a file name, the others compare an extension, join folder and name, and take the last
 * component. The platform is an argument where separators matter, so Windows' rules can be tested
 * on a POSIX system as well.
 */
#include <gtest/gtest.h>

#include "files/PathText.h"

namespace pitvault::files {
namespace {

TEST(PathText, ACarsNameBecomesAFileNameThatNamesNothingElse) {
    // Trailing dots and spaces are dropped, so ".." is left empty and becomes "car" as "" does.
    // CON and COM1 are device names under Windows, even with an extension, and get an underscore;
    // COM10 is not one.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"RX7", "RX7"},
        {"SKYLINE (my)", "SKYLINE (my)"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"A\\B:C*D?E\"F<G>H|I", "A_B_C_D_E_F_G_H_I"},
        {"TAB\tNEW\nLINE", "TAB_NEW_LINE"},
        {"..", "car"},
        {"CAR. . ", "CAR"},
        {"", "car"},
        {"CON", "_CON"},
        {"com1.old", "_com1.old"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(c.name), c.file) << c.name;
    }
    EXPECT_EQ(safeFileName(std::string(300, 'A')).size(), 200u);
}

TEST(PathText, AnExtensionMatchesInEitherCaseOfItsLetters) {
    EXPECT_TRUE(endsWithIgnoringCase("/x/car.u2cc", ".u2cc"));
    EXPECT_TRUE(endsWithIgnoringCase("/x/CAR.U2Cc", ".u2cc"));
    EXPECT_TRUE(endsWithIgnoringCase(".bin", ".bin"));
    EXPECT_FALSE(endsWithIgnoringCase("/x/car.u2ccx", ".u2cc"));
    // The suffix is longer than the text.
    EXPECT_FALSE(endsWithIgnoringCase("bin", ".bin"));
    EXPECT_FALSE(endsWithIgnoringCase("/x/car.bi\xC3\x91", ".bin"));
}

TEST(PathText, ANameJoinsItsFolderWithOneSeparator) {
    EXPECT_EQ(joinPath("/tmp/drag/1", "RX7.u2cc", PathPlatform::Posix), "/tmp/drag/1/RX7.u2cc");
    EXPECT_EQ(joinPath("/tmp/drag/1/", "RX7.u2cc", PathPlatform::Posix), "/tmp/drag/1/RX7.u2cc");
    EXPECT_EQ(joinPath("", "RX7.u2cc", PathPlatform::Posix), "RX7.u2cc");
    EXPECT_EQ(joinPath("C:\\drag\\", "RX7.u2cc", PathPlatform::Windows), "C:\\drag\\RX7.u2cc");
    // Under POSIX a backslash is an ordinary character of a name, so the slash is still needed.
    EXPECT_EQ(joinPath("/tmp/a\\", "RX7.u2cc", PathPlatform::Posix), "/tmp/a\\/RX7.u2cc");
}

// A backslash separates only under Windows' rules, whatever system the program runs on.
TEST(PathText, ThePathsLastComponentFollowsTheRulesItIsGiven) {
    const struct {
        const char* path;
        PathPlatform platform;
        const char* last;
    } cases[] = {
        {"/p/save1", PathPlatform::Posix, "save1"},
        {"/p/a\\save1", PathPlatform::Posix, "a\\save1"},
        {"C:\\NFSU2\\save1", PathPlatform::Windows, "save1"},
        {"C:/NFSU2/save1", PathPlatform::Windows, "save1"},
        {"save1", PathPlatform::Windows, "save1"},
        {"/p/", PathPlatform::Posix, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastPathComponent(c.path, c.platform), c.last) << c.path;
    }
}

}  // namespace
}  // namespace pitvault::files
