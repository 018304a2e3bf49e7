#include <gtest/gtest.h>

#include "settings/SettingsFile.h"
#include "support/FakeFileSystem.h"
#include "support/SettingsText.h"

namespace pitvault::settings {
namespace {

using nlohmann::ordered_json;

TEST(SettingsFile, WritesTheFileFormatByteForByte) {
    ordered_json value = ordered_json::object();
    value["zFirst"] = "C:/Users/Zo\xC3\xABl/NFSU2";
    value["aSecond"] = "\xF0\x9F\x9A\x97";
    value["nested"] = {{"presetName", "X"}};
    const std::string expected =
        "{\n"
        "    \"zFirst\": \"C:/Users/Zo\\u00ebl/NFSU2\",\n"
        "    \"aSecond\": \"\\ud83d\\ude97\",\n"
        "    \"nested\": {\n"
        "        \"presetName\": \"X\"\n"
        "    }\n"
        "}";
    EXPECT_EQ(formatSettingsText(value, LineEnding::Lf), expected);

    EXPECT_EQ(formatSettingsText(value, LineEnding::CrLf), test::withLineEnds(expected, LineEnding::CrLf));
    EXPECT_EQ(formatSettingsText(ordered_json::object(), LineEnding::CrLf), "{}");
}

TEST(SettingsFile, WrittenFilesReadBackUnchanged) {
    test::FakeFileSystem fs;
    ordered_json value = {{"k\xC3\xA9y", "v\\al\"ue\n"}};
    ASSERT_EQ(writeSettingsFile(fs, "Pitvault_x.json", value), std::nullopt);
    const SettingsRead read = readSettingsFile(fs, {"Pitvault_x.json", "Pitvault_x.txt"});
    ASSERT_EQ(read.status, SettingsStatus::Loaded);
    EXPECT_EQ(read.value, value);
    for (std::uint8_t byte : fs.contents("Pitvault_x.json")) {
        EXPECT_LT(byte, 0x80);
    }
}

TEST(SettingsFile, AFileThatCantBeWrittenNamesTheReason) {
    test::FakeFileSystem fs;
    fs.failOpen("Pitvault_x.json", "Read-only file system");
    EXPECT_EQ(writeSettingsFile(fs, "Pitvault_x.json", ordered_json::object()),
              "Could not write Pitvault_x.json: Read-only file system.");
}

}  // namespace
}  // namespace pitvault::settings
