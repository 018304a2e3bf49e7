/*
 * Checks which saved profiles are found on a fake disk, and in which folder the open dialog
 * starts. Each search case builds its own disk and returns the paths it expects; the test then
 * passes the case's variables through gameProfilePlaces, gameProfileFolders and findGameProfiles
 * and compares paths, order and save times. The helpers lay out folders as the cases need them, so
 * a case names only what sets it apart. The dialog test runs the whole application through
 * AppHarness and looks at the chooser request it made.
 */
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "app/GameProfileFolders.h"
#include "support/AppHarness.h"

namespace pitvault::app {
namespace {

using Environment = std::map<std::string, std::string>;
using std::chrono::seconds;
using std::chrono::system_clock;

// The two times are 86400 seconds, one day, apart. Cases that pass neither give their profiles
// kOlder, so their expected order can't come from the save times.
const system_clock::time_point kOlder{seconds(1767323045)};
const system_clock::time_point kNewer{seconds(1767409445)};

const std::string kWineGame = "/home/zoe/.wine/drive_c/users/zoe/AppData/Local/NFS Underground 2";
const std::string kSteam = "/home/zoe/.local/share/Steam/steamapps/compatdata";

// The lookup holds a reference, so the environment must outlive it. An unset variable reads as an
// empty string, the same as one set to nothing.
EnvironmentLookup lookupIn(const Environment& environment) {
    return [&environment](const char* name) {
        const auto found = environment.find(name);
        return found == environment.end() ? std::string() : found->second;
    };
}

// Every folder on the way to `path`, as a disk has them.
void makeFolders(test::FakeFileSystem& fs, const std::string& path, char separator = '/') {
    // The search starts at 1 so that a leading separator doesn't yield an empty folder name.
    // "/home/zoe/.wine" gives "/home" and "/home/zoe" here, and the full path after the loop.
    // Cases call this for paths with shared parents, so createDirectory has to succeed for a
    // folder that exists already.
    for (std::size_t end = path.find(separator, 1); end != std::string::npos; end = path.find(separator, end + 1)) {
        ASSERT_TRUE(fs.createDirectory(path.substr(0, end)));
    }
    ASSERT_TRUE(fs.createDirectory(path));
}

// The profile `name` in the game folder, as the game keeps it: a folder holding a file of its name.
std::string putProfile(test::FakeFileSystem& fs, const std::string& gameFolder, const std::string& name,
                       system_clock::time_point saved = kOlder, char separator = '/', std::size_t size = 54966) {
    // The name appears twice in the result: "save1" ends up at gameFolder/save1/save1. The file
    // holds only zeros, so a case can make it count as a profile or not by its place, name and
    // size alone.
    const std::string folder = gameFolder + separator + name;
    makeFolders(fs, folder, separator);
    const std::string path = folder + separator + name;
    fs.put(path, files::Bytes(size, 0));
    fs.setModificationTime(path, saved);
    return path;
}

// The user folder is "steamuser" whatever USER says, unlike the other prefixes here, which use the
// player's own name.
std::string protonGame(const std::string& compatdata, const std::string& game) {
    return compatdata + "/" + game + "/pfx/drive_c/users/steamuser/AppData/Local/NFS Underground 2";
}

TEST(GameProfileFolders, AreFoundInEveryPlaceTheGameKeepsProfilesAndNowhereElse) {
    const Environment zoe{{"HOME", "/home/zoe"}, {"USER", "zoe"}};
    const struct {
        const char* what;
        files::PathPlatform platform;
        Environment environment;
        // Makes the disk; gives the profiles expected, in order.
        std::function<std::vector<std::string>(test::FakeFileSystem&)> disk;
    } cases[] = {
        {"Windows",
         files::PathPlatform::Windows,
         {{"LOCALAPPDATA", "C:\\Users\\Zo\xC3\xAB\\AppData\\Local"}, {"HOME", "/home/zoe"}},
         [](test::FakeFileSystem& fs) {
             return std::vector{
                 putProfile(fs, "C:\\Users\\Zo\xC3\xAB\\AppData\\Local\\NFS Underground 2", "save1", kOlder, '\\')};
         }},
        {"Windows without its variable",
         files::PathPlatform::Windows,
         {},
         [](test::FakeFileSystem&) { return std::vector<std::string>{}; }},
        {"the default Wine prefix, newest first, in both of Wine's names", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             const std::string older =
                 "/home/zoe/.wine/drive_c/users/zoe/Local Settings/Application Data/NFS Underground 2";
             // The profile under the older folder name carries the newer time and is expected
             // first, so the save time decides before the order of the places does.
             return std::vector{putProfile(fs, older, "old", kNewer), putProfile(fs, kWineGame, "save1", kOlder)};
         }},
        {"a prefix of the player's choice first, then the default one",
         files::PathPlatform::Posix,
         {{"HOME", "/home/zoe"}, {"WINEPREFIX", "/games/nfs"}},
         [](test::FakeFileSystem& fs) {
             // Both files have the same time, so here the order of the places decides: the one
             // from WINEPREFIX comes before the default.
             return std::vector{
                 putProfile(fs, "/games/nfs/drive_c/users/zoe/AppData/Local/NFS Underground 2", "chosen"),
                 putProfile(fs, kWineGame, "save1")};
         }},
        {"Steam's Proton prefix, reached by its link too, found once", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             makeFolders(fs, "/home/zoe/.steam");
             fs.putLink("/home/zoe/.steam/steam", "/home/zoe/.local/share/Steam");
             putProfile(fs, protonGame(kSteam, "3489700001"), "deck");
             // The file was put under .local/share/Steam, but the expected path goes through the
             // .steam link. putProfile's return value is therefore dropped and the path spelled
             // out.
             return std::vector<std::string>{protonGame("/home/zoe/.steam/steam/steamapps/compatdata", "3489700001") +
                                             "/deck/deck"};
         }},
        {"Flatpak Steam's Proton prefix", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             return std::vector{putProfile(
                 fs,
                 protonGame("/home/zoe/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata", "7"),
                 "flat")};
         }},
        {"a Lutris game, its games folder a link to another disk", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             putProfile(fs, "/disk/Games/nfsu2/drive_c/users/zoe/AppData/Local/NFS Underground 2", "lutris");
             makeFolders(fs, "/home/zoe");
             fs.putLink("/home/zoe/Games", "/disk/Games");
             // The result keeps the path through the home folder's link and isn't resolved to
             // /disk/Games.
             return std::vector<std::string>{
                 "/home/zoe/Games/nfsu2/drive_c/users/zoe/AppData/Local/NFS Underground 2/lutris/lutris"};
         }},
        {"Bottles, Flatpak and native", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             return std::vector{
                 putProfile(fs,
                            "/home/zoe/.var/app/com.usebottles.bottles/data/bottles/bottles/NFS/drive_c/users/zoe/"
                            "AppData/Local/NFS Underground 2",
                            "flatpak", kNewer),
                 putProfile(fs,
                            "/home/zoe/.local/share/bottles/bottles/Games/drive_c/users/zoe/AppData/Local/NFS "
                            "Underground 2",
                            "native", kOlder)};
         }},
        {"prefixes without the game, and folders that are no profiles", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             makeFolders(fs, kSteam + "/220/pfx/drive_c/users/steamuser/AppData/Local/Valve");
             makeFolders(fs, "/home/zoe/Games/other/drive_c/users/zoe");
             // One byte short of the 54966 a profile has, so the size must match exactly.
             putProfile(fs, kWineGame, "short", kOlder, '/', 54965);
             // The file inside is called save1, not renamed as its folder is, so it doesn't count.
             makeFolders(fs, kWineGame + "/renamed");
             fs.put(kWineGame + "/renamed/save1", files::Bytes(54966, 0));
             // The inner entry has the right name but is a folder, not a file.
             makeFolders(fs, kWineGame + "/folder/folder");
             // This has the right size but lies directly in the game folder, without a folder of
             // its own name around it.
             fs.put(kWineGame + "/loose", files::Bytes(54966, 0));
             return std::vector<std::string>{};
         }},
        {"links in loops, and an unreadable folder",
         files::PathPlatform::Posix,
         {{"HOME", "/home/zoe"}, {"WINEPREFIX", "/loop/a"}},
         [](test::FakeFileSystem& fs) {
             // The two links lead only to each other, so the chosen prefix never resolves to a
             // folder. The search has to pass over it and go on to the default prefix.
             fs.putLink("/loop/a", "/loop/b");
             fs.putLink("/loop/b", "/loop/a");
             makeFolders(fs, "/home/zoe/Games");
             // Following this link leads back to the folder that holds it, so a search without a
             // bound would go down through round/round/round for ever.
             fs.putLink("/home/zoe/Games/round", "/home/zoe/Games");
             fs.putLink(kWineGame + "/linked", kWineGame);
             // The profile put below this folder can't be reached once listing fails. The failure
             // must not stop the search, as save1 in the Wine prefix is still expected.
             fs.failListing("/home/zoe/.local/share/bottles/bottles", "Permission denied");
             putProfile(
                 fs, "/home/zoe/.local/share/bottles/bottles/hidden/drive_c/users/zoe/AppData/Local/NFS Underground 2",
                 "hidden");
             return std::vector{putProfile(fs, kWineGame, "save1")};
         }},
        {"a thousand prefixes, of which only the first few hundred are looked into", files::PathPlatform::Posix, zoe,
         [](test::FakeFileSystem& fs) {
             for (int game = 0; game < 1000; ++game) {
                 std::string id = std::to_string(game);
                 // Padding to four digits makes 7 into "0007", so sorting the folders by name
                 // gives the same order as by number, and "0999" comes last.
                 id.insert(0, 4 - id.size(), '0');
                 makeFolders(fs, kSteam + "/" + id + "/pfx/drive_c/users/steamuser");
             }
             // This profile lies beyond the bound on prefixes, so its path is left out of the
             // expected list; only the one in "0000" is within it.
             putProfile(fs, protonGame(kSteam, "0999"), "last");
             return std::vector{putProfile(fs, protonGame(kSteam, "0000"), "first")};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        const std::vector<std::string> expected = c.disk(fs);
        const GameProfilePlaces places = gameProfilePlaces(c.platform, lookupIn(c.environment));
        std::vector<std::string> found;
        for (const FoundProfile& profile : findGameProfiles(fs, gameProfileFolders(fs, places), c.platform)) {
            found.push_back(profile.path);
            // The time is asked for again through the reported path, which also shows that a path
            // leading through a link can be used as it stands.
            const Result<system_clock::time_point> saved = fs.modificationTime(profile.path);
            ASSERT_TRUE(saved) << profile.path;
            EXPECT_EQ(profile.saved, *saved);
        }
        EXPECT_EQ(found, expected);
        // Profiles have to be recognised from listings, names and sizes; opening files just to
        // look for candidates would fail here.
        EXPECT_EQ(fs.readCalls(), 0) << "a file was read";
    }
}

TEST(GameProfileFolders, OpenStartsInTheRememberedFolderElseTheFirstGameFolderThere) {
    const struct {
        const char* what;
        bool remembered;
        std::vector<std::string> existing;
        std::string startFolder;
    } cases[] = {
        {"the remembered folder wins", true, {"/w/new", "/w/old"}, "/p"},
        {"the newer Wine name first", false, {"/w/new", "/w/old"}, "/w/new"},
        {"the older Wine name", false, {"/w/old"}, "/w/old"},
        {"no game folder: the chooser's own", false, {}, ""},
    };
    for (const auto& c : cases) {
        test::AppHarness h;
        // The places are set directly, so the result doesn't hang on the environment of the
        // machine running the test. Their order is the order of preference when both folders
        // exist.
        h.app.setGameProfilePlaces({.gameFolders = {"/w/new", "/w/old"}, .platform = files::PathPlatform::Posix});
        for (const std::string& folder : c.existing) {
            ASSERT_TRUE(h.fs.createDirectory(folder));
        }
        if (c.remembered) {
            // The history file must be on disk before startUp, which loads it. The test itself
            // makes no folder /p, and both game folders exist in this case, so only the history
            // can bring /p up.
            const std::string history = R"({"openProfileDir": "/p"})";
            h.fs.put("Pitvault_userDirHistory.json", files::Bytes(history.begin(), history.end()));
            ASSERT_TRUE(h.app.startUp());
        }
        h.app.run(Command::OpenProfile);
        // An assertion that ends the test, since the next line reads the first request and would
        // run past an empty list.
        ASSERT_EQ(h.prompts.chooserRequests.size(), 1u) << c.what;
        EXPECT_EQ(h.prompts.chooserRequests[0].startFolder, c.startFolder) << c.what;
    }
}

}  // namespace
}  // namespace pitvault::app
