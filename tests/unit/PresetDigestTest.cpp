/*
 * Pins presetDigest to the plain MD5 of the bytes in lowercase hex, for empty input, three letters
 * and a full-size build of 748 zeros.
 */
#include <gtest/gtest.h>
#include <vector>

#include "presets/PresetDigest.h"

namespace pitvault::presets {
namespace {

TEST(PresetDigest, IsTheMd5OfTheBuild) {
    const std::string abc = "abc";
    const std::vector<std::uint8_t> abcBytes(abc.begin(), abc.end());
    EXPECT_EQ(presetDigest({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(presetDigest(abcBytes), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(presetDigest(std::vector<std::uint8_t>(748, 0)), "9adddd55865dc2c75e2e191c84de5979");
}

}  // namespace
}  // namespace pitvault::presets
