/*
 * Checks how the table of user XNAMEs is read from its JSON file or the legacy file, and how an
 * added entry is written back. A fake file system holds the files, so damage and read errors can
 * be set up exactly. Loading prefers the JSON file and turns to the legacy one when it is missing;
 * adding writes JSON and leaves the legacy file alone.
 */
#include <gtest/gtest.h>

#include "support/FakeFileSystem.h"
#include "xname/UserXnameFile.h"

namespace pitvault::xname {
namespace {

files::Bytes text(std::string_view s) {
    return files::Bytes(s.begin(), s.end());
}

// Loads into a fresh table, so nothing carries over between tests, and passes a load error on
// unchanged.
Result<UserXnames> loadUserXnames(const files::FileSystem& fs) {
    UserXnameTable table;
    if (const Result<settings::Loaded> loaded = table.load(fs); !loaded) {
        return fail(loaded.error());
    }
    return table.table();
}

const std::string kJson(kUserXnamesFile);
const std::string kLegacy(kUserXnamesLegacyFile);

TEST(UserXnameFile, JsonWinsOverLegacyAndKeepsFileOrder) {
    test::FakeFileSystem fs;
    fs.put(kJson, text("{\"ZED\": \"0x00000001\",\r\n \"ABC\": \"0x00000002\"}"));
    fs.put(kLegacy, text("{\"OLD\": \"0x00000003\"}"));
    const Result<UserXnames> load = loadUserXnames(fs);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(*load, (UserXnames{{"ZED", "0x00000001"}, {"ABC", "0x00000002"}}));
}

// Names differing in case are separate entries: OLD and old both survive with their own values.
TEST(UserXnameFile, LegacyIsReadOnlyWhileJsonIsMissing) {
    test::FakeFileSystem fs;
    fs.put(kLegacy, text("{\"OLD\": \"0x00000003\", \"old\": \"0x00000004\"}"));
    const Result<UserXnames> load = loadUserXnames(fs);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(*load, (UserXnames{{"OLD", "0x00000003"}, {"old", "0x00000004"}}));
}

TEST(UserXnameFile, NoFileGivesAnEmptyTable) {
    test::FakeFileSystem fs;
    const Result<UserXnames> load = loadUserXnames(fs);
    EXPECT_TRUE(load.ok());
    EXPECT_TRUE(load->empty());
}

// An empty file is refused, while a missing one gives an empty table. The message names whichever
// file was read, and it is the same for broken JSON and for a value of the wrong kind.
TEST(UserXnameFile, DamagedOrMisshapenFilesAreRefusedByName) {
    const std::pair<std::string, std::string> cases[] = {
        {kJson, "{\"CAR\": \"0x00000001\""},  // cut off
        {kJson, ""},
        {kJson, "[\"CAR\"]"},
        {kJson, "{\"CAR\": 12}"},
        {kLegacy, "{\"CAR\": null}"},
        {kLegacy, "not json"},
    };
    for (const auto& [file, content] : cases) {
        test::FakeFileSystem fs;
        fs.put(file, text(content));
        const Result<UserXnames> load = loadUserXnames(fs);
        EXPECT_FALSE(load.ok()) << content;
        EXPECT_EQ(load.error(), file + " is corrupted or misconfigured.") << content;
    }
}

// A read error must not be reported as damage: the content was never seen, so the message carries
// the system's reason.
TEST(UserXnameFile, UnreadableFileNamesTheSystemReason) {
    test::FakeFileSystem fs;
    fs.failRead(kJson, "Permission denied");
    const Result<UserXnames> load = loadUserXnames(fs);
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(load.error(), kJson + " could not be read: Permission denied.");
}

// The table isn't loaded here before the first add, yet the legacy entries must reach the new
// file. ZED exists there and gets the new value instead of a second entry, and MID is new. Sorting
// goes by character code, so ABC, MID and ZED come before abc.
TEST(UserXnameFile, AddedEntriesAreWrittenSortedWithEachNameOnce) {
    test::FakeFileSystem fs;
    const std::string legacy = "{\"ZED\": \"0x00000001\", \"abc\": \"0x00000002\", \"ABC\": \"0x00000005\"}";
    fs.put(kLegacy, text(legacy));
    UserXnameTable table;
    ASSERT_TRUE(addUserXname(table, fs, "ZED", "0x5E3748BE").ok());
    const Result<void> added = addUserXname(table, fs, "MID", "0x00DC0000");
    ASSERT_TRUE(added.ok()) << added.error();
#ifdef _WIN32
    // Line breaks follow the platform, and none comes after the closing brace.
    const std::string expected =
        "{\r\n    \"ABC\": \"0x00000005\",\r\n    \"MID\": \"0x00DC0000\",\r\n    \"ZED\": \"0x5E3748BE\",\r\n"
        "    \"abc\": \"0x00000002\"\r\n}";
#else
    const std::string expected =
        "{\n    \"ABC\": \"0x00000005\",\n    \"MID\": \"0x00DC0000\",\n    \"ZED\": \"0x5E3748BE\",\n"
        "    \"abc\": \"0x00000002\"\n}";
#endif
    EXPECT_EQ(fs.contents(kJson), text(expected));
    EXPECT_EQ(table.table(),
              (UserXnames{{"ABC", "0x00000005"}, {"MID", "0x00DC0000"}, {"ZED", "0x5E3748BE"}, {"abc", "0x00000002"}}));
    EXPECT_EQ(fs.contents(kLegacy), text(legacy));
}

}  // namespace
}  // namespace pitvault::xname
