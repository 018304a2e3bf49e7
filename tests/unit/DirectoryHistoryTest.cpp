#include <gtest/gtest.h>

#include "support/FakeFileSystem.h"
#include "support/SettingsText.h"
#include "ui/logic/DirectoryHistory.h"

namespace pitvault::ui {
namespace {

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}
std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

const std::string kJson(kDirHistoryFile);
const std::string kLegacy(kDirHistoryLegacyFile);

TEST(DirectoryHistory, FolderPartOfAChosenFile) {
    const std::tuple<PathPlatform, const char*, const char*> cases[] = {
        {PathPlatform::Windows, "C:/Users/me/save1", "C:/Users/me"},
        {PathPlatform::Windows, "C:/save1", "C:/"},
        {PathPlatform::Windows, "C:\\games\\save1", "C:\\games"},
        {PathPlatform::Posix, "/save1", "/"},
        {PathPlatform::Posix, "/home/me/save1", "/home/me"},
        {PathPlatform::Posix, "/home/me\\x/save1", "/home/me\\x"},
        {PathPlatform::Posix, "save1", ""},
    };
    for (const auto& [platform, path, folder] : cases) {
        EXPECT_EQ(folderPart(path, platform), folder) << path;
    }
}

TEST(DirectoryHistory, NoFileRemembersNothingAndTheFirstSaveWritesAllFiveKeys) {
    test::FakeFileSystem fs;
    DirectoryHistory history;
    ASSERT_EQ(history.load(fs), std::nullopt);
    EXPECT_EQ(history.folder(DirKey::OpenProfile), "");
    history.remember(DirKey::OpenProfile,
                     "/home/z\xC3\xB6"
                     "e/save1",
                     PathPlatform::Posix);
    ASSERT_EQ(history.save(fs), std::nullopt);
    EXPECT_EQ(textOf(fs.contents(kJson)), test::withLineEnds("{\n"
                                                             "    \"openProfileDir\": \"/home/z\\u00f6e\",\n"
                                                             "    \"importPresetDir\": \"\",\n"
                                                             "    \"exportPresetDir\": \"\",\n"
                                                             "    \"importSlotDir\": \"\",\n"
                                                             "    \"exportSlotDir\": \"\"\n"
                                                             "}"));

    DirectoryHistory reread;
    ASSERT_EQ(reread.load(fs), std::nullopt);
    EXPECT_EQ(reread.folder(DirKey::OpenProfile),
              "/home/z\xC3\xB6"
              "e");
}

TEST(DirectoryHistory, LegacyFileIsReadOnlyWhileTheJsonIsMissing) {
    test::FakeFileSystem fs;
    fs.put(kLegacy, bytesOf("{\"importSlotDir\": \"/old\"}"));
    DirectoryHistory legacy;
    ASSERT_EQ(legacy.load(fs), std::nullopt);
    EXPECT_EQ(legacy.folder(DirKey::ImportSlot), "/old");

    fs.put(kJson, bytesOf("{\"importSlotDir\": \"/new\"}"));
    DirectoryHistory both;
    ASSERT_EQ(both.load(fs), std::nullopt);
    EXPECT_EQ(both.folder(DirKey::ImportSlot), "/new");
}

TEST(DirectoryHistory, KeepsUnknownMembersAndMendsMissingOrNonTextFolders) {
    test::FakeFileSystem fs;
    fs.put(kJson, bytesOf("{\"extra\": [1, 2], \"exportSlotDir\": 5, \"openProfileDir\": \"/p\"}"));
    DirectoryHistory history;
    ASSERT_EQ(history.load(fs), std::nullopt);
    EXPECT_EQ(history.folder(DirKey::ExportSlot), "");
    history.remember(DirKey::ImportPreset, "/q/preset.bin", PathPlatform::Posix);
    ASSERT_EQ(history.save(fs), std::nullopt);
    EXPECT_EQ(textOf(fs.contents(kJson)), test::withLineEnds("{\n"
                                                             "    \"extra\": [\n        1,\n        2\n    ],\n"
                                                             "    \"exportSlotDir\": \"\",\n"
                                                             "    \"openProfileDir\": \"/p\",\n"
                                                             "    \"importPresetDir\": \"/q\",\n"
                                                             "    \"exportPresetDir\": \"\",\n"
                                                             "    \"importSlotDir\": \"\"\n"
                                                             "}"));
}

TEST(DirectoryHistory, DamagedFilesAreNamedInTheMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {kJson, ""}, {kJson, "{\"openProfileDir\": \"/p"}, {kJson, "[\"/p\"]"}, {kLegacy, "nonsense"}};
    for (const auto& [file, content] : cases) {
        test::FakeFileSystem fs;
        fs.put(file, bytesOf(content));
        DirectoryHistory history;
        EXPECT_EQ(history.load(fs), file + " is corrupted or misconfigured.") << content;
    }
}

}  // namespace
}  // namespace pitvault::ui
