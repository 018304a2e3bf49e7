/*
 * Checks which folders gameProfileFolders gives for a platform and a set of environment variables,
 * and which folder the chooser of OpenProfile starts in. Both tests walk a table of cases. The
 * first hands the function a lookup backed by a map, so the real environment plays no part. The
 * second builds a fresh AppHarness for each case, prepares its disk and history, runs the command
 * once and reads the chooser request that the fake prompts recorded.
 */
#include <gtest/gtest.h>
#include <map>

#include "app/GameProfileFolders.h"
#include "support/AppHarness.h"

namespace pitvault::app {
namespace {

TEST(GameProfileFolders, AreWhereTheGameKeepsProfilesOnEachPlatform) {
    using Environment = std::map<std::string, std::string>;
    // The expected folders are compared in order, so AppData/Local has to come before Local
    // Settings. The Windows row also sets HOME and USER, to show that the platform alone decides
    // which variables count.
    const struct {
        const char* what;
        files::PathPlatform platform;
        Environment environment;
        std::vector<std::string> folders;
    } cases[] = {
        {"Windows",
         files::PathPlatform::Windows,
         {{"LOCALAPPDATA", "C:\\Users\\Zoë\\AppData\\Local"}, {"HOME", "/home/zoe"}, {"USER", "zoe"}},
         {"C:\\Users\\Zoë\\AppData\\Local\\NFS Underground 2"}},
        {"Windows without its variable", files::PathPlatform::Windows, {}, {}},
        {"Linux, the default Wine prefix",
         files::PathPlatform::Posix,
         {{"HOME", "/home/zoe"}, {"USER", "zoe"}},
         {"/home/zoe/.wine/drive_c/users/zoe/AppData/Local/NFS Underground 2",
          "/home/zoe/.wine/drive_c/users/zoe/Local Settings/Application Data/NFS Underground 2"}},
        {"Linux, a prefix of the player's choice",
         files::PathPlatform::Posix,
         {{"HOME", "/home/zoe"}, {"USER", "zoe"}, {"WINEPREFIX", "/games/nfs"}},
         {"/games/nfs/drive_c/users/zoe/AppData/Local/NFS Underground 2",
          "/games/nfs/drive_c/users/zoe/Local Settings/Application Data/NFS Underground 2"}},
        {"Linux without a user name", files::PathPlatform::Posix, {{"HOME", "/home/zoe"}}, {}},
        {"Linux without a home", files::PathPlatform::Posix, {{"USER", "zoe"}}, {}},
    };
    for (const auto& c : cases) {
        // A variable the case leaves out reads as an empty string, so gameProfileFolders can't
        // tell an unset variable from an empty one.
        const auto lookup = [&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        };
        EXPECT_EQ(gameProfileFolders(c.platform, lookup), c.folders) << c.what;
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
        h.app.setGameProfileFolders({"/w/new", "/w/old"});
        for (const std::string& folder : c.existing) {
            ASSERT_TRUE(h.fs.createDirectory(folder));
        }
        if (c.remembered) {
            const std::string history = R"({"openProfileDir": "/p"})";
            // The history has to be on the disk before startUp, which is what loads it here.
            h.fs.put("Pitvault_userDirHistory.json", files::Bytes(history.begin(), history.end()));
            ASSERT_TRUE(h.app.startUp());
        }
        h.app.run(Command::OpenProfile);
        // An assertion, because the next line indexes the first request.
        ASSERT_EQ(h.prompts.chooserRequests.size(), 1u) << c.what;
        EXPECT_EQ(h.prompts.chooserRequests[0].startFolder, c.startFolder) << c.what;
    }
}

}  // namespace
}  // namespace pitvault::app
