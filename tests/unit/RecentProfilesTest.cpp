// The profiles opened last: every way of opening one counts, newest first, each file once, ten at most, in one file
// that every window shares; the menu beside Open shows them and the game's profiles found on the machine.
#include <gtest/gtest.h>

#include "app/RecentProfiles.h"
#include "presets/DateText.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ResultText.h"
#include "support/SettingsText.h"

namespace pitvault::app {
namespace {

using test::AppHarness;

const std::string kFile = "Pitvault_recentProfiles.json";

std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A profile at /p/{name}/{name}, as the game keeps it.
std::string putProfile(AppHarness& h, const std::string& name) {
    const std::string path = "/p/" + name + "/" + name;
    h.fs.put(path, test::ProfileBuilder().build());
    return path;
}

// The profiles the menu beside Open lists as opened last.
std::vector<std::string> recentIn(AppHarness& h) {
    std::vector<std::string> paths;
    // The menu is asked for anew on each call, so the paths are those it would show at that
    // moment. The 600 is the room for its texts and has no bearing on the paths.
    for (const ProfileMenuEntry& entry : h.app.profileMenu(600).recent) {
        paths.push_back(entry.path);
    }
    return paths;
}

TEST(RecentProfiles, EveryWayOfOpeningCountsNewestFirstInTheFilesOwnForm) {
    AppHarness h;
    ASSERT_TRUE(h.app.startUp());
    const std::string chosen = putProfile(h, "chosen");
    const std::string named = putProfile(h, "named");
    const std::string dropped = putProfile(h, "dropped");
    const std::string fromMenu = putProfile(h, "menu");

    // Four profiles go in through three different calls. The order of opening, reversed, is the
    // order expected below.
    h.openProfileFrom(chosen);
    h.app.openProfileAt(named);
    h.app.dropFiles({dropped}, std::nullopt);
    h.app.openProfileAt(fromMenu);

    EXPECT_TRUE(h.prompts.boxes.empty());
    const std::vector<std::string> newestFirst{fromMenu, dropped, named, chosen};
    EXPECT_EQ(recentIn(h), newestFirst);
    // The file is compared as one whole text, so its indent and the order of its entries are held
    // fixed too.
    EXPECT_EQ(textOf(h.fs.contents(kFile)), test::withLineEnds("{\n"
                                                               "    \"recentProfiles\": [\n"
                                                               "        \"/p/menu/menu\",\n"
                                                               "        \"/p/dropped/dropped\",\n"
                                                               "        \"/p/named/named\",\n"
                                                               "        \"/p/chosen/chosen\"\n"
                                                               "    ]\n"
                                                               "}"));
}

TEST(RecentProfiles, EachFileCountsOnceAndOnlyTheNewestTenAreKept) {
    AppHarness h;
    ASSERT_TRUE(h.app.startUp());
    std::vector<std::string> opened;
    // save0 to save11, two more than the list holds.
    for (int i = 0; i < 12; ++i) {
        opened.push_back(putProfile(h, "save" + std::to_string(i)));
        h.app.openProfileAt(opened.back());
    }
    // After the loop the list runs from save11 down to save2; save0 and save1 have dropped out.
    // Opening save5 again moves it to the front and pushes no other out: 5, 11, 10, 9, 8, 7, 6, 4,
    // 3, 2.
    h.app.openProfileAt(opened[5]);

    const std::vector<std::string> expected{opened[5], opened[11], opened[10], opened[9], opened[8],
                                            opened[7], opened[6],  opened[4],  opened[3], opened[2]};
    EXPECT_EQ(recentIn(h), expected);
}

TEST(RecentProfiles, AnotherSpellingOfTheSameFileTakesTheOldOnesPlace) {
    test::FakeFileSystem fs;
    // Empty files will do: remember() takes them without needing a profile inside.
    fs.put("/p/save1/save1", {});
    fs.put("/p/save2/save2", {});
    // Makes /steam/save1/save1 and /p/save1/save1 one file under two paths. Comparing the paths as
    // text would list it twice.
    fs.putLink("/steam", "/p");
    RecentProfiles recent;
    ASSERT_EQ(test::failureText(recent.remember(fs, "/p/save1/save1")), std::nullopt);
    ASSERT_EQ(test::failureText(recent.remember(fs, "/p/save2/save2")), std::nullopt);
    ASSERT_EQ(test::failureText(recent.remember(fs, "/steam/save1/save1")), std::nullopt);

    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/steam/save1/save1", "/p/save2/save2"}));
}

TEST(RecentProfiles, TheFilesOtherEntriesAreLeftOutAndAnythingButAListIsDamaged) {
    const struct {
        const char* text;
        // No value means that loading has to fail; an empty list is a success.
        std::optional<std::vector<std::string>> paths;
    } cases[] = {
        {R"({"recentProfiles": ["/a", 7, null, "/b"], "other": 1})", std::vector<std::string>{"/a", "/b"}},
        {R"({"recentProfiles": ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"]})",
         std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {R"({})", std::vector<std::string>{}},
        {R"({"recentProfiles": "/a"})", std::nullopt},
        {R"(["/a"])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::FakeFileSystem fs;
        const std::string text = c.text;
        // The paths listed in the text are not put into the fake file system, so loading must take
        // them without checking that the files exist. The 7 and the null are skipped while the
        // strings around them keep their order, and of eleven paths the last is cut off.
        fs.put(kFile, files::Bytes(text.begin(), text.end()));
        RecentProfiles recent;
        const Result<void> loaded = recent.load(fs);
        if (c.paths) {
            ASSERT_EQ(test::failureText(loaded), std::nullopt);
            EXPECT_EQ(recent.paths(), *c.paths);
        } else {
            EXPECT_EQ(test::failureText(loaded), "Pitvault_recentProfiles.json is corrupted or misconfigured.");
        }
    }
}

TEST(RecentProfiles, TwoWindowsOpeningAtOnceKeepBothAndTheMenuShowsThem) {
    AppHarness first;
    // Works on the first harness's file system, so both windows read and write the same list.
    // Declared second, it is also destroyed first, while that file system is still there.
    AppHarness second(first.fs);
    ASSERT_TRUE(first.app.startUp());
    ASSERT_TRUE(second.app.startUp());
    const std::string mine = putProfile(first, "mine");
    const std::string theirs = putProfile(first, "theirs");
    const std::string later = putProfile(first, "later");

    first.app.openProfileAt(mine);
    // The other window took the list in before this one wrote it.
    second.app.openProfileAt(theirs);
    first.app.openProfileAt(later);

    // Three entries show that each window takes in the file's list again before writing its own.
    // Had the second window gone by the empty list it started with, mine would be missing here.
    EXPECT_EQ(textOf(first.fs.contents(kFile)), test::withLineEnds("{\n"
                                                                   "    \"recentProfiles\": [\n"
                                                                   "        \"/p/later/later\",\n"
                                                                   "        \"/p/theirs/theirs\",\n"
                                                                   "        \"/p/mine/mine\"\n"
                                                                   "    ]\n"
                                                                   "}"));
    // The second window has opened nothing since later was added by the first, so its menu has to
    // take the list from the file again.
    EXPECT_EQ(recentIn(second), (std::vector<std::string>{later, theirs, mine}));
}

TEST(RecentProfiles, TheMenuNamesEachProfileWithItsFolderAndOffersOnlyTheOnesStillThere) {
    AppHarness h;
    ASSERT_TRUE(h.app.startUp());
    const std::string gone = putProfile(h, "gone");
    const std::string kept = putProfile(h, "kept");
    h.app.openProfileAt(gone);
    h.app.openProfileAt(kept);
    // Removed after both were remembered, so the entry for it is already in the list.
    h.fs.removeFolder("/p/gone");
    const std::string game = "/home/zoe/.wine/drive_c/users/zoe/AppData/Local/NFS Underground 2";
    const std::string users = "/home/zoe/.wine/drive_c/users";
    for (const std::string& folder :
         {users, users + "/zoe", users + "/zoe/AppData", users + "/zoe/AppData/Local", game, game + "/zoe"}) {
        ASSERT_TRUE(h.fs.createDirectory(folder));
    }
    h.fs.put(game + "/zoe/zoe", test::ProfileBuilder().build());
    // The lookup answers for HOME and gives an empty text for other variables, so the environment
    // of the machine running the test plays no part in where profiles are looked for.
    h.app.setGameProfilePlaces(gameProfilePlaces(
        files::PathPlatform::Posix, [](const char* name) { return std::string(name) == "HOME" ? "/home/zoe" : ""; }));

    const ProfileMenu menu = h.app.profileMenu(600);

    // The last field tells whether the file is still there. A profile that has gone keeps its
    // place in the list and is marked false.
    EXPECT_EQ(menu.recent, (std::vector<ProfileMenuEntry>{{"kept \xE2\x80\x94 /p/kept", kept, true},
                                                          {"gone \xE2\x80\x94 /p/gone", gone, false}}));
    // Built with dateText() itself, cut to its first 16 characters, so the check follows the
    // function's form of the date and pins down how much of it the menu shows.
    const std::string saved =
        ", saved " + presets::dateText(test::FakeFileSystem::kDefaultModificationTime).substr(0, 16);
    // In a room 600 pixels wide the game folder's path is cut to its last components.
    EXPECT_EQ(menu.found, (std::vector<ProfileMenuEntry>{
                              {"zoe \xE2\x80\x94 .../Local/NFS Underground 2/zoe" + saved, game + "/zoe/zoe", true}}));
}

}  // namespace
}  // namespace pitvault::app
