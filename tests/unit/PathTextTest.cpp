#include <gtest/gtest.h>

#include "files/PathText.h"

namespace pitvault::files {
namespace {

TEST(PathText, ACarsNameBecomesAFileNameThatNamesNothingElse) {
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

TEST(PathText, ANameJoinsItsFolderWithOneSeparator) {
    EXPECT_EQ(joinPath("/tmp/drag/1", "RX7.u2cc", PathPlatform::Posix), "/tmp/drag/1/RX7.u2cc");
    EXPECT_EQ(joinPath("/tmp/drag/1/", "RX7.u2cc", PathPlatform::Posix), "/tmp/drag/1/RX7.u2cc");
    EXPECT_EQ(joinPath("", "RX7.u2cc", PathPlatform::Posix), "RX7.u2cc");
}

}  // namespace
}  // namespace pitvault::files
