/*
 * Holds md5Hex to the lower-case hexadecimal digests of no bytes, of "abc" and of 748 zero bytes,
 * and expects checkMd5 to succeed on this system.
 */
#include <gtest/gtest.h>
#include <vector>

#include "files/Md5.h"

namespace pitvault::files {
namespace {

TEST(Md5, IsTheDigestOfTheBytes) {
    const std::string abc = "abc";
    const std::vector<std::uint8_t> abcBytes(abc.begin(), abc.end());
    EXPECT_EQ(md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex(abcBytes), "900150983cd24fb0d6963f7d28e17f72");
    // At 64 bytes a block, this input fills eleven blocks and leaves 44 bytes over.
    EXPECT_EQ(md5Hex(std::vector<std::uint8_t>(748, 0)), "9adddd55865dc2c75e2e191c84de5979");
}

TEST(Md5, TheSystemsMd5PassesTheStartUpCheck) {
    EXPECT_TRUE(checkMd5().ok());
}

}  // namespace
}  // namespace pitvault::files
