/*
 * Checks how the folder last used for each kind of file choice is kept in memory and in a JSON
 * file. The tests run on a fake file system: they seed or load the file, pass remember the path of
 * a chosen file, and compare the returned failure, the folder in memory and the bytes in the file.
 * Other windows share that file, so some tests replace it between two calls on the same object.
 * Where a second DirectoryHistory loads the result, it proves that the folder reached the file and
 * not just the first object.
 */
#include <gtest/gtest.h>

#include "app/DirectoryHistory.h"
#include "files/PathText.h"
#include "settings/SettingsFile.h"
#include "support/FakeFileSystem.h"
#include "support/ResultText.h"

// The history file ends its lines the platform's way.
#ifdef _WIN32
#define EOL "\r\n"
#else
// EOL has to be a string literal, since the expected texts below are built by the compiler joining
// neighbouring literals.
#define EOL "\n"
#endif

namespace pitvault::app {
namespace {

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}
std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Held as std::string so that the expected messages can be put together with +.
const std::string kJson(kDirHistoryFile);
const std::string kLegacy(kDirHistoryLegacyFile);

TEST(DirectoryHistory, FolderPartOfAChosenFile) {
    // A root keeps its final separator: "C:/save1" gives "C:/", because "C:" alone would mean the
    // current folder of that drive. "//srv/share/" is such a root on Windows, but an ordinary
    // folder on Posix, where it loses the slash. A backslash separates only on Windows; on Posix
    // it is part of a name. A bare file name gives an empty folder.
    const std::tuple<files::PathPlatform, const char*, const char*> cases[] = {
        {files::PathPlatform::Windows, "C:/Users/me/save1", "C:/Users/me"},
        {files::PathPlatform::Windows, "C:/save1", "C:/"},
        {files::PathPlatform::Windows, "C:\\games\\save1", "C:\\games"},
        {files::PathPlatform::Windows, "//srv/share/save1", "//srv/share/"},
        {files::PathPlatform::Windows, "\\\\srv\\share\\save1", "\\\\srv\\share\\"},
        {files::PathPlatform::Windows, "//srv/share/games/save1", "//srv/share/games"},
        {files::PathPlatform::Posix, "//srv/share/save1", "//srv/share"},
        {files::PathPlatform::Posix, "/save1", "/"},
        {files::PathPlatform::Posix, "/home/me/save1", "/home/me"},
        {files::PathPlatform::Posix, "/home/me\\x/save1", "/home/me\\x"},
        {files::PathPlatform::Posix, "save1", ""},
    };
    for (const auto& [platform, path, folder] : cases) {
        EXPECT_EQ(files::folderPart(path, platform), folder) << path;
    }
}

TEST(DirectoryHistory, NoFileRemembersNothingAndTheFirstChoiceWritesAllFiveKeys) {
    test::FakeFileSystem fs;
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    EXPECT_EQ(history.folder(DirKey::OpenProfile), "");
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile,
                                                 "/home/z\xC3\xB6"
                                                 "e/save1",
                                                 files::PathPlatform::Posix)),
              std::nullopt);
    // clang-format off
    EXPECT_EQ(textOf(fs.contents(kJson)),
              "{" EOL
              "    \"openProfileDir\": \"/home/z\\u00f6e\"," EOL
              "    \"importPresetDir\": \"\"," EOL
              "    \"exportPresetDir\": \"\"," EOL
              "    \"importSlotDir\": \"\"," EOL
              "    \"exportSlotDir\": \"\"" EOL
              "}");
    // clang-format on

    DirectoryHistory reread;
    // Reading with a new object shows that the escape turns back into the same two UTF-8 bytes.
    ASSERT_EQ(test::failureText(reread.load(fs)), std::nullopt);
    EXPECT_EQ(reread.folder(DirKey::OpenProfile),
              "/home/z\xC3\xB6"
              "e");
}

TEST(DirectoryHistory, TheFileIsWrittenWhenTheFolderChangesOrTheFileIsGone) {
    test::FakeFileSystem fs;
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::ImportSlot, "/p/a.u2cc", files::PathPlatform::Posix)),
              std::nullopt);
    // The count is taken after the first write, so the next check sees only what the second call
    // adds.
    const int writes = fs.writeCalls();
    // Another file, but the same folder "/p": what counts as a change is the folder, not the path
    // that was passed in.
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::ImportSlot, "/p/b.u2cc", files::PathPlatform::Posix)),
              std::nullopt);
    EXPECT_EQ(fs.writeCalls(), writes);

    // The object still holds "/p" here, so comparing with memory alone would skip the write and
    // leave the file missing.
    ASSERT_TRUE(fs.remove(kJson).ok());
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::ImportSlot, "/p/c.u2cc", files::PathPlatform::Posix)),
              std::nullopt);
    ASSERT_TRUE(fs.has(kJson));
    DirectoryHistory reread;
    ASSERT_EQ(test::failureText(reread.load(fs)), std::nullopt);
    EXPECT_EQ(reread.folder(DirKey::ImportSlot), "/p");
}

// Only a write needs the lock that keeps two windows apart.
TEST(DirectoryHistory, AFolderTheFileHoldsAlreadyTakesNoLockAndTheFileStillGivesTheTable) {
    test::FakeFileSystem fs;
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile, "/p/save1", files::PathPlatform::Posix)),
              std::nullopt);
    // Another window remembered a folder of its own, and holds the lock now.
    fs.put(kJson, bytesOf("{\"openProfileDir\": \"/p\", \"importSlotDir\": \"/other\"}"));
    // From here on a call that tries to lock the file fails, so a call that succeeds shows it
    // never needed the lock.
    fs.failLock(kJson, "another Pitvault window holds " + kJson + ".lock");
    const int writes = fs.writeCalls();

    EXPECT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile, "/p/save2", files::PathPlatform::Posix)),
              std::nullopt);
    EXPECT_EQ(fs.writeCalls(), writes);
    // The call wrote nothing, yet it took over the other window's "/other": the table comes from
    // the file even when the folder being remembered is already there.
    EXPECT_EQ(history.folder(DirKey::ImportSlot), "/other");

    // The other window has since put a folder of its own in place of this one, which must be written back.
    fs.put(kJson, bytesOf("{\"openProfileDir\": \"/elsewhere\"}"));
    // Now the file says "/elsewhere", so "/p" needs a write, the write needs the lock, and the
    // refusal comes back as a message.
    EXPECT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile, "/p/save3", files::PathPlatform::Posix)),
              kJson + " was not changed: another Pitvault window holds " + kJson + ".lock.");
    // The failed call leaves both sides alone: this object keeps "/p" and does not adopt
    // "/elsewhere", and the other window's file stays as it was.
    EXPECT_EQ(history.folder(DirKey::OpenProfile), "/p");
    EXPECT_EQ(textOf(fs.contents(kJson)), "{\"openProfileDir\": \"/elsewhere\"}");
}

TEST(DirectoryHistory, AFileUnchangedSinceItWasReadIsNotReadAgainButAChangedOneIs) {
    test::FakeFileSystem fs;
    fs.put(kJson, bytesOf("{\"openProfileDir\": \"/p\"}"));
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    // Any further read would now fail, so success below means that the unchanged file was not
    // opened again.
    fs.failRead(kJson, "Input/output error");

    EXPECT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile, "/p/save2", files::PathPlatform::Posix)),
              std::nullopt);

    // Another window has put a folder of its own in place of this one, which must be written back.
    fs.mendRead(kJson);
    fs.put(kJson, bytesOf("{\"openProfileDir\": \"/elsewhere\"}"));
    // The object already holds "/p". Trusting that without noticing the new content would leave
    // "/elsewhere" in the file.
    EXPECT_EQ(test::failureText(history.remember(fs, DirKey::OpenProfile, "/p/save3", files::PathPlatform::Posix)),
              std::nullopt);
    EXPECT_EQ(textOf(fs.contents(kJson)).find("/elsewhere"), std::string::npos);
    EXPECT_EQ(history.folder(DirKey::OpenProfile), "/p");
}

TEST(DirectoryHistory, AFolderThatCouldNotBeWrittenIsNotRememberedAndIsTriedAgain) {
    test::FakeFileSystem fs;
    fs.put(kJson, bytesOf("{\"exportSlotDir\": \"/old\"}"));
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    // This failure hits one attempt: the same call succeeds further down with nothing mended in
    // between.
    fs.failWrite({1, 0, "No space left on device"});

    EXPECT_EQ(test::failureText(history.remember(fs, DirKey::ExportSlot, "/new/car.u2cc", files::PathPlatform::Posix)),
              "Could not write Pitvault_userDirHistory.json: No space left on device.");
    // Memory must not run ahead of the file, so after the failed write both still say "/old".
    EXPECT_EQ(history.folder(DirKey::ExportSlot), "/old");
    EXPECT_EQ(textOf(fs.contents(kJson)), "{\"exportSlotDir\": \"/old\"}");

    // The very same choice has to count as a change again. Had the failed call kept "/new" in
    // memory, the retry could pass for nothing to do.
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::ExportSlot, "/new/car.u2cc", files::PathPlatform::Posix)),
              std::nullopt);
    // In the text below the member that was in the file keeps its first place, and the four
    // missing keys follow it with empty folders.
    EXPECT_EQ(history.folder(DirKey::ExportSlot), "/new");
    // clang-format off
    EXPECT_EQ(textOf(fs.contents(kJson)),
              "{" EOL
              "    \"exportSlotDir\": \"/new\"," EOL
              "    \"openProfileDir\": \"\"," EOL
              "    \"importPresetDir\": \"\"," EOL
              "    \"exportPresetDir\": \"\"," EOL
              "    \"importSlotDir\": \"\"" EOL
              "}");
    // clang-format on
}

TEST(DirectoryHistory, LegacyFileIsReadOnlyWhileTheJsonIsMissing) {
    test::FakeFileSystem fs;
    fs.put(kLegacy, bytesOf("{\"importSlotDir\": \"/old\"}"));
    DirectoryHistory legacy;
    ASSERT_EQ(test::failureText(legacy.load(fs)), std::nullopt);
    EXPECT_EQ(legacy.folder(DirKey::ImportSlot), "/old");

    // The two files name different folders, so the result tells which one was read: with both
    // present the JSON file wins.
    fs.put(kJson, bytesOf("{\"importSlotDir\": \"/new\"}"));
    DirectoryHistory both;
    ASSERT_EQ(test::failureText(both.load(fs)), std::nullopt);
    EXPECT_EQ(both.folder(DirKey::ImportSlot), "/new");
}

TEST(DirectoryHistory, KeepsUnknownMembersAndMendsMissingOrNonTextFolders) {
    test::FakeFileSystem fs;
    fs.put(kJson, bytesOf("{\"extra\": [1, 2], \"exportSlotDir\": 5, \"openProfileDir\": \"/p\"}"));
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    // A number where a folder belongs reads as no folder instead of failing the load; the next
    // write then replaces the 5 with an empty text.
    EXPECT_EQ(history.folder(DirKey::ExportSlot), "");
    // The write starts from what the file held: "extra" survives in its place with its array on
    // one line, and the keys that were missing are appended.
    ASSERT_EQ(
        test::failureText(history.remember(fs, DirKey::ImportPreset, "/q/preset.bin", files::PathPlatform::Posix)),
        std::nullopt);
    // clang-format off
    EXPECT_EQ(textOf(fs.contents(kJson)),
              "{" EOL
              "    \"extra\": [1,2]," EOL
              "    \"exportSlotDir\": \"\"," EOL
              "    \"openProfileDir\": \"/p\"," EOL
              "    \"importPresetDir\": \"/q\"," EOL
              "    \"exportPresetDir\": \"\"," EOL
              "    \"importSlotDir\": \"\"" EOL
              "}");
    // clang-format on
}

// Indented, a value that came in compact could grow past what the next start reads.
TEST(DirectoryHistory, ALargeCompactMemberIsWrittenBackAtAboutItsSizeAndReadsBackEqual) {
    std::string extra = "[";
    // Each element takes 17 characters, so 40000 of them with commas and brackets come to 720001.
    for (int i = 0; i < 40000; ++i) {
        extra += i == 0 ? "" : ",";
        extra += "[1,{\"b\":[2,[3]]}]";
    }
    extra += "]";
    const std::string original = "{\"openProfileDir\": \"/p\", \"extra\": " + extra + "}";
    // Guards the test itself: a smaller member would not show the growth this is about.
    ASSERT_GT(original.size(), 700000u);
    test::FakeFileSystem fs;
    fs.put(kJson, bytesOf(original));
    DirectoryHistory history;
    ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
    ASSERT_EQ(test::failureText(history.remember(fs, DirKey::ExportSlot, "/q/car.u2cc", files::PathPlatform::Posix)),
              std::nullopt);

    const std::size_t written = fs.contents(kJson).size();
    // The 200 bytes leave room for the added keys, their indentation and line ends. A single extra
    // byte per element would already add 40000.
    EXPECT_LT(written, original.size() + 200);
    // Read through the settings reader, since DirectoryHistory gives out folders only and "extra"
    // has to be compared too.
    const Result<settings::SettingsRead> read =
        settings::readSettingsFile(fs, {kDirHistoryFile, kDirHistoryLegacyFile});
    ASSERT_TRUE(read.ok() && read->found());
    EXPECT_EQ(read->value.at("extra"), nlohmann::ordered_json::parse(extra));
    EXPECT_EQ(read->value.at("exportSlotDir"), "/q");
}

TEST(DirectoryHistory, DamagedFilesAreNamedInTheMessage) {
    // An empty file counts as damaged, unlike a missing one. The others are a text cut off midway,
    // valid JSON that is not an object, and a legacy file that is not JSON, which must be named
    // itself in the message.
    const std::pair<std::string, std::string> cases[] = {
        {kJson, ""}, {kJson, "{\"openProfileDir\": \"/p"}, {kJson, "[\"/p\"]"}, {kLegacy, "nonsense"}};
    for (const auto& [file, content] : cases) {
        test::FakeFileSystem fs;
        fs.put(file, bytesOf(content));
        DirectoryHistory history;
        EXPECT_EQ(test::failureText(history.load(fs)), file + " is corrupted or misconfigured.") << content;
    }
}

}  // namespace
}  // namespace pitvault::app
