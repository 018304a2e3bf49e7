/*
 * Checks how settings are turned into JSON text, written to a file and read back. Formatting keeps
 * the order of the members and escapes non-ASCII characters, with a choice of line ending and of
 * indented or compact member values. Writing must leave the old file whole when it fails, and it
 * refuses text that the reader would not take. Reading is bounded in size and nesting depth and
 * settles repeated names. The file tests run on a FakeFileSystem, which can be told to fail at a
 * given step.
 */
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

#include "settings/SettingsFile.h"
#include "support/FakeFileSystem.h"
#include "support/ResultText.h"

namespace pitvault::settings {
namespace {

using nlohmann::ordered_json;

TEST(SettingsFile, WritesTheFileFormatByteForByte) {
    // The names are out of alphabetical order on purpose: the output must follow insertion order,
    // not sort them.
    ordered_json value = ordered_json::object();
    value["zFirst"] = "C:/Users/Zo\xC3\xABl/NFSU2";
    // These four UTF-8 bytes are U+1F697, which lies beyond the 16-bit range, so the JSON escape
    // needs the surrogate pair d83d de97.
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
    // No line break follows the closing brace, with either line ending.
    EXPECT_EQ(formatSettingsText(value, LineEnding::Lf), expected);

    EXPECT_EQ(formatSettingsText(value, LineEnding::CrLf),
              "{\r\n"
              "    \"zFirst\": \"C:/Users/Zo\\u00ebl/NFSU2\",\r\n"
              "    \"aSecond\": \"\\ud83d\\ude97\",\r\n"
              "    \"nested\": {\r\n"
              "        \"presetName\": \"X\"\r\n"
              "    }\r\n"
              "}");
    // An empty object has no lines to separate, so the chosen line ending doesn't appear at all.
    EXPECT_EQ(formatSettingsText(ordered_json::object(), LineEnding::CrLf), "{}");
}

TEST(SettingsFile, CompactLayoutPutsEachValueWholeOnItsMembersLine) {
    // Only the top level is spread over lines here. Nested arrays and objects are written without
    // any spaces or breaks, and non-ASCII text inside them is still escaped.
    const ordered_json value = ordered_json::parse(
        R"({"text": "Zo\u00ebl", "number": 1.5, "list": [1, [2, {"a": "\u00e9"}]], "empty": {}, "object": {"k": null}})");
    EXPECT_EQ(formatSettingsText(value, LineEnding::CrLf, MemberValues::Compact),
              "{\r\n"
              "    \"text\": \"Zo\\u00ebl\",\r\n"
              "    \"number\": 1.5,\r\n"
              "    \"list\": [1,[2,{\"a\":\"\\u00e9\"}]],\r\n"
              "    \"empty\": {},\r\n"
              "    \"object\": {\"k\":null}\r\n"
              "}");
    EXPECT_EQ(formatSettingsText(ordered_json::object(), LineEnding::Lf, MemberValues::Compact), "{}");
    // Text and numbers look the same in both layouts.
    const ordered_json flat = {{"a", "x"}, {"b", 2}};
    EXPECT_EQ(formatSettingsText(flat, LineEnding::Lf, MemberValues::Compact),
              formatSettingsText(flat, LineEnding::Lf, MemberValues::Indented));
}

TEST(SettingsFile, WrittenFilesReadBackUnchanged) {
    test::FakeFileSystem fs;
    // The name holds a two-byte UTF-8 character, and the value holds a backslash, a quote and a
    // line break, all of which must be escaped in the text and restored by the reader.
    ordered_json value = {{"k\xC3\xA9y", "v\\al\"ue\n"}};
    ASSERT_EQ(
        test::failureText(writeSettingsText(fs, "Pitvault_x.json", formatSettingsText(value, platformLineEnding()))),
        std::nullopt);
    const Result<SettingsRead> read = readSettingsFile(fs, {"Pitvault_x.json", "Pitvault_x.txt"});
    ASSERT_TRUE(read.ok() && read->found());
    EXPECT_EQ(read->value, value);
    // The escapes must leave pure ASCII in the file, so its bytes mean the same in any encoding
    // that extends ASCII.
    for (std::uint8_t byte : fs.contents("Pitvault_x.json")) {
        EXPECT_LT(byte, 0x80);
    }
}

TEST(SettingsFile, AFailedWriteNamesTheReasonAndLeavesTheOldFile) {
    const std::string old = "{\"kept\": \"yes\"}";
    // The faults hit three successive steps: opening a file to write, writing its bytes, and
    // renaming it to the final name. Each must put its own reason into the message.
    const std::pair<const char*, std::function<void(test::FakeFileSystem&)>> faults[] = {
        {"the working folder can't take a new file (Read-only file system)",
         [](auto& fs) { fs.failOpen("Pitvault_x.json", "Read-only file system"); }},
        {"No space left on device",
         [](auto& fs) {
             fs.failWrite({1, 3, "No space left on device"});
         }},
        {"Permission denied", [](auto& fs) { fs.failRename("Pitvault_x.json", "Permission denied"); }},
    };
    for (const auto& [reason, arrange] : faults) {
        test::FakeFileSystem fs;
        fs.put("Pitvault_x.json", files::Bytes(old.begin(), old.end()));
        arrange(fs);
        EXPECT_EQ(test::failureText(writeSettingsText(fs, "Pitvault_x.json", "{\"new\": \"value\"}")),
                  "Could not write Pitvault_x.json: " + std::string(reason) + ".");
        // The new text may reach the real name only through the rename, so the old bytes must
        // stand after a fault at any of the three steps.
        EXPECT_EQ(fs.contents("Pitvault_x.json"), files::Bytes(old.begin(), old.end())) << reason;
        // The old file must be the only one left, with no partly written file beside it.
        EXPECT_EQ(fs.files().size(), 1U) << reason;
    }
}

// What the program writes, it can read back: the reader's limit is the writer's.
TEST(SettingsFile, TextLargerThanTheReaderTakesIsNotWritten) {
    // 16777216 is 16 * 1024 * 1024, the largest size accepted, and the second case is one byte
    // more. Trailing spaces bring "{}" to the exact size without changing its meaning.
    for (const auto& [size, written] : {std::pair<std::size_t, bool>{16777216, true}, {16777217, false}}) {
        test::FakeFileSystem fs;
        const auto result =
            test::failureText(writeSettingsText(fs, "Pitvault_x.json", "{}" + std::string(size - 2, ' ')));
        if (written) {
            EXPECT_EQ(result, std::nullopt);
            EXPECT_TRUE(readSettingsFile(fs, {"Pitvault_x.json", "Pitvault_x.txt"}).ok());
        } else {
            EXPECT_EQ(result,
                      "Pitvault_x.json was not changed: it would grow beyond what Pitvault can read back (16 MiB).");
            // The refusal comes without creating the file.
            EXPECT_FALSE(fs.has("Pitvault_x.json"));
        }
    }
}

// Opens depth - 1 containers, puts an empty one inside and closes them again, so nested(3, false)
// gives "[[[]]]" and nested(2, true) gives an object in an object. The depth must be at least 1,
// since the count of closing characters is depth - 1 converted to an unsigned type.
std::string nested(int depth, bool objects) {
    std::string text;
    for (int level = 1; level < depth; ++level) {
        text += objects ? "{\"a\":" : "[";
    }
    text += objects ? "{}" : "[]";
    text.append(static_cast<std::size_t>(depth - 1), objects ? '}' : ']');
    return text;
}

TEST(SettingsFile, FilesTooLargeOrNestedTooDeepAreDamaged) {
    // Size and depth are separate bounds. 100000 arrays take only 200000 bytes, far below 16 MiB,
    // so the depth alone refuses them. The limit of 64 counts the outermost container and is the
    // same for arrays and objects.
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"16 MiB", "{}" + std::string(16777214, ' '), true},
        {"one byte over 16 MiB", "{}" + std::string(16777215, ' '), false},
        {"a string of 100 MB", "{\"a\": \"" + std::string(100000000, 'x') + "\"}", false},
        {"64 arrays", nested(64, false), true},
        {"65 arrays", nested(65, false), false},
        {"100000 arrays", nested(100000, false), false},
        {"64 objects", nested(64, true), true},
        {"65 objects", nested(65, true), false},
        {"100000 objects", nested(100000, true), false},
    };
    for (const auto& [what, text, loaded] : cases) {
        test::FakeFileSystem fs;
        fs.put("Pitvault_x.json", files::Bytes(text.begin(), text.end()));
        const Result<SettingsRead> read = readSettingsFile(fs, {"Pitvault_x.json", "Pitvault_x.txt"});
        EXPECT_EQ(read.ok(), loaded) << what;
        if (!loaded) {
            // failureText is given a Result<void>, so the error is moved into one. The check of
            // ok() keeps error() from being called on a read that succeeded against expectation.
            EXPECT_EQ(test::failureText(read.ok() ? Result<void>() : fail(read.error())),
                      "Pitvault_x.json is corrupted or misconfigured.")
                << what;
        }
        // One byte more than the bound tells a file that is too large, whatever its real size.
        EXPECT_EQ(fs.largestReadLimit(), 16777217u) << what;
    }
}

TEST(SettingsFile, ARepeatedNameKeepsItsFirstPlaceAndTakesItsLastValue) {
    // The last value replaces the earlier one whole and isn't merged with it: in the second case
    // {"x": 1} disappears. The rule also holds inside arrays and nested objects.
    const std::tuple<const char*, std::string, ordered_json> cases[] = {
        {"text", R"({"a": "1", "b": "2", "a": "3"})", ordered_json{{"a", "3"}, {"b", "2"}}},
        {"containers", R"({"a": {"x": 1}, "b": [], "a": [2, {"a": 1, "a": 4}]})",
         ordered_json{{"a", {2, {{"a", 4}}}}, {"b", ordered_json::array()}}},
        {"nested", R"({"o": {"k": 1, "k": {"k": 2, "k": 3}}})", ordered_json{{"o", {{"k", {{"k", 3}}}}}}},
    };
    for (const auto& [what, text, expected] : cases) {
        test::FakeFileSystem fs;
        fs.put("Pitvault_x.json", files::Bytes(text.begin(), text.end()));
        const Result<SettingsRead> read = readSettingsFile(fs, {"Pitvault_x.json", "Pitvault_x.txt"});
        ASSERT_TRUE(read.ok()) << what;
        EXPECT_EQ(read->value, expected) << what;
        // The dumped text also shows the order of the members, so "a" must still stand before "b"
        // although its last value came after.
        EXPECT_EQ(read->value.dump(), expected.dump()) << what;
    }
}

TEST(SettingsFile, AppendedMembersFollowTheLastOne) {
    // "a" would sort before "b", so the result shows that the new member goes to the end.
    ordered_json value = {{"b", 1}};
    appendNewMember(value, "a", "2");
    EXPECT_EQ(value.dump(), R"({"b":1,"a":"2"})");
}

}  // namespace
}  // namespace pitvault::settings
