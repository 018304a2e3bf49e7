// Each settings file with 200000 members, read and written back the way the program does: every step
// must stay linear in the file's size.
#include <cstdio>
#include <gtest/gtest.h>

#include "app/DirectoryHistory.h"
#include "presets/PresetHistory.h"
#include "settings/SettingsFile.h"
#include "support/FakeFileSystem.h"
#include "support/ResultText.h"
#include "xname/UserXnameFile.h"

namespace pitvault {
namespace {

// Changing this number means changing the expected values below, which are worked out from it, and
// the six-digit names, whose sorting relies on equal width.
constexpr int kMembers = 200000;

// "{\n    \"name(0)\": value(0),\n ... }" as the program writes its files.
template <typename Name, typename Value>
files::Bytes members(Name name, Value value) {
    // Neither the names nor the values are escaped or quoted as a value: a callback that gives a
    // string has to bring its own quotes.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        // Only the first member goes without a comma. The name has to come as a std::string, since
        // it is added to a plain character pointer.
        text += (i == 0 ? "\n    \"" : ",\n    \"") + name(i) + "\": " + value(i);
    }
    text += "\n}";
    return files::Bytes(text.begin(), text.end());
}

// The format must take exactly one int. The longest text made here is the 32-digit key, which fits
// in 40 bytes with its closing zero; anything longer would be cut.
std::string numbered(const char* format, int i) {
    char text[40];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

TEST(LargeSettingsFiles, UserXnamesLoadInFileOrderAndAreWrittenSorted) {
    test::FakeFileSystem fs;
    // Names in falling order, so the save has to sort them all.
    fs.put("Pitvault_userXnames.txt", members([](int i) { return numbered("CAR%06d", kMembers - 1 - i); },
                                              [](int i) { return numbered("\"0x%08X\"", i); }));
    xname::UserXnameTable table;
    const Result<settings::Loaded> loaded = table.load(fs);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // A copy, because the table is changed below and the order as loaded is still needed for
    // comparison.
    const xname::UserXnames load = table.table();
    ASSERT_EQ(load.size(), 200000u);
    // Member 0 is named 199999 - 0 and holds 0. The last member is named 000000 and holds 199999,
    // which is 0x00030D3F.
    EXPECT_EQ(load.front(), (std::pair<std::string, std::string>{"CAR199999", "0x00000000"}));
    EXPECT_EQ(load.back(), (std::pair<std::string, std::string>{"CAR000000", "0x00030D3F"}));

    ASSERT_TRUE(xname::addUserXname(table, fs, "ZZZ", "0x00000001").ok());
    // A second table reads the file afresh, so the checks see what was written and not what the
    // first table holds in memory.
    xname::UserXnameTable reread;
    const Result<settings::Loaded> reloaded = reread.load(fs);
    ASSERT_TRUE(reloaded.ok()) << reloaded.error();
    const xname::UserXnames& again = reread.table();
    ASSERT_EQ(again.size(), 200001u);
    EXPECT_EQ(again.back().first, "ZZZ");
    EXPECT_EQ(again.front(), load.back());
    // Sorting turns the falling order round: index 100000 is now CAR100000, which was loaded at
    // 199999 - 100000 = 99999.
    EXPECT_EQ(again[100000], load[99999]);
}

TEST(LargeSettingsFiles, PresetHistoryOfRecordsAndPlainNamesLoadsInFileOrder) {
    test::FakeFileSystem fs;
    // Records and plain names by turns: the program's records alone would not fit in 16 MiB.
    fs.put("Pitvault_presetHistory.json",
           members([](int i) { return numbered("%032x", i); },
                   [](int i) {
                       // Even members are full records and odd ones just a name in quotes, so both
                       // forms go through one load.
                       return i % 2 == 0 ? R"({"presetName": "R", "lastPath": "/p", "lastDate": "n/a"})"
                                         : numbered("\"N%d\"", i);
                   }));
    presets::PresetHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    ASSERT_EQ(history.records().size(), 200000u);
    EXPECT_EQ(history.records().front().first, "00000000000000000000000000000000");
    EXPECT_EQ(history.records().back().second.presetName, "N199999");
    // The key is hexadecimal: 186a0 is 100000, an even member and so a full record. The next key,
    // 186a1, is a plain name, whose record must have "n/a" as its date although the file gives
    // none.
    const presets::PresetRecord* found = history.find("000000000000000000000000000186a0");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->lastPath, "/p");
    EXPECT_EQ(history.find("000000000000000000000000000186a1")->lastDate, "n/a");
}

TEST(LargeSettingsFiles, DirectoryHistoryKeepsEveryMemberAndWritesThemBack) {
    test::FakeFileSystem fs;
    // The one known key sits in the middle of unknown ones, which must survive too. The members
    // are put under the .txt name, while the result is read back from the .json name below.
    fs.put("Pitvault_userDirPaths.txt",
           members([](int i) { return i == 100000 ? std::string("openProfileDir") : numbered("extra%d", i); },
                   [](int i) { return i == 100000 ? "\"/saves\"" : "\"\""; }));

    app::DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    EXPECT_EQ(history.folder(app::DirKey::OpenProfile), "/saves");
    // The file's own name is dropped and the folder kept: "/slots/a.u2cc" is remembered as
    // "/slots".
    ASSERT_EQ(
        test::failureText(history.remember(fs, app::DirKey::ExportSlot, "/slots/a.u2cc", files::PathPlatform::Posix)),
        std::nullopt);

    // With no second name to fall back on, this read succeeds only if remember wrote the .json
    // file.
    const Result<settings::SettingsRead> read = settings::readSettingsFile(fs, {"Pitvault_userDirHistory.json", ""});
    ASSERT_TRUE(read.ok() && read->found());
    const settings::SettingsRead& written = *read;
    // The four folders the file lacked are added after its members.
    ASSERT_EQ(written.value.size(), 200004u);
    // The members keep the order of the old file, so the first is still extra0.
    EXPECT_EQ(written.value.begin().key(), "extra0");
    EXPECT_EQ(written.value["exportSlotDir"], "/slots");
    app::DirectoryHistory again;
    ASSERT_EQ(test::failureText(again.load(fs)), std::nullopt);
    EXPECT_EQ(again.folder(app::DirKey::OpenProfile), "/saves");
    // This folder was never in the .txt file, so finding it shows that the new load took the .json
    // file.
    EXPECT_EQ(again.folder(app::DirKey::ExportSlot), "/slots");
}

}  // namespace
}  // namespace pitvault
