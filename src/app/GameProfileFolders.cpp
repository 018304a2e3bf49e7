/*
 * Builds the candidate folders from environment variables alone, without checking that they exist.
 * When a variable the paths depend on is empty, the list is empty.
 */
#include "GameProfileFolders.h"

namespace pitvault::app {

namespace {

constexpr const char* kGameFolderName = "NFS Underground 2";

}  // namespace

std::vector<std::string> gameProfileFolders(files::PathPlatform platform, const EnvironmentLookup& environment) {
    if (platform == files::PathPlatform::Windows) {
        const std::string localData = environment("LOCALAPPDATA");
        return localData.empty() ? std::vector<std::string>{}
                                 : std::vector<std::string>{localData + "\\" + kGameFolderName};
    }
    const std::string user = environment("USER");
    std::string prefix = environment("WINEPREFIX");
    // HOME matters only without WINEPREFIX: with HOME "/h" and USER "u", the first folder lies
    // under "/h/.wine/drive_c/users/u/AppData/Local/".
    if (prefix.empty()) {
        const std::string home = environment("HOME");
        if (home.empty()) {
            return {};
        }
        prefix = home + "/.wine";
    }
    if (user.empty()) {
        return {};
    }
    const std::string userFolder = prefix + "/drive_c/users/" + user + "/";
    return {userFolder + "AppData/Local/" + kGameFolderName,
            userFolder + "Local Settings/Application Data/" + kGameFolderName};
}

}  // namespace pitvault::app
