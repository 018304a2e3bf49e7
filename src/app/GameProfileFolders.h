#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "files/PathPlatform.h"

namespace pitvault::app {

// An environment variable's value as UTF-8; empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// The folder the game keeps its profiles in, inside a Windows user's local application data.
inline constexpr std::string_view kGameFolderName = "NFS Underground 2";

// Steam keeps a prefix for every game it ever ran through Proton, and a few hundred is already a large library;
// past this many, the rest are left unlooked-at, so that a folder of thousands never holds up the menu that looks.
inline constexpr std::size_t kMostPrefixesLookedInto = 400;
// A prefix has a user or two (the player's, Public); a folder of users far beyond that is no Wine prefix's.
inline constexpr std::size_t kMostUsersLookedInto = 16;
// A folder of prefixes, of users or of profiles that holds more entries than this is none a player made; its listing
// stops there.
inline constexpr std::size_t kMostEntriesListed = 4096;
// The game makes one folder for each profile, and a player has a handful: a game folder of far more holds
// something else, and the menu that shows the profiles would outgrow the screen.
inline constexpr std::size_t kMostProfileFoldersLookedInto = 100;

// Wine prefixes that may hold the game: one prefix, or a folder with one in each subfolder (Steam's Proton prefixes,
// Lutris' games, Bottles' bottles).
struct WinePrefixes {
    std::string folder;
    // Each subfolder of `folder` holds a prefix, at `inEach` within it ("pfx" for Proton's; empty: the subfolder is
    // the prefix itself).
    bool eachSubfolder = false;
    std::string inEach = {};
    // The Windows user whose folders hold the game's, "steamuser" in a Proton prefix; empty: every user there.
    std::string user = {};
};

// Where the game may keep its profiles on this machine, most likely first: the game folders themselves (Windows'),
// and the Wine prefixes it may run in, in each of which a user's local application data holds the game folder
// under the names newer and older Wine give it.
struct GameProfilePlaces {
    std::vector<std::string> gameFolders = {};
    std::vector<WinePrefixes> prefixes = {};
    files::PathPlatform platform = files::hostPlatform();
};

// The places of the platform: on Windows the user's local application data; elsewhere Wine's prefixes (WINEPREFIX,
// ~/.wine), Steam's Proton prefixes (native and Flatpak), Lutris' games in ~/Games and Bottles' bottles (Flatpak and
// native).
GameProfilePlaces gameProfilePlaces(files::PathPlatform platform, const EnvironmentLookup& environment);

// The game folders of the places that are on the disk now, most likely first, each once however many ways lead to
// it. Only folder listings and the kinds of names are looked at, never a link that a listing gives, and at most
// kMostPrefixesLookedInto prefixes in all.
std::vector<std::string> gameProfileFolders(const files::FileSystem& fs, const GameProfilePlaces& places);

// A profile the game keeps, and when the game last saved it (the file's modification time).
struct FoundProfile {
    std::string path;
    std::chrono::system_clock::time_point saved;

    bool operator==(const FoundProfile&) const = default;
};

// The profiles in the game folders: each subfolder that holds a file of its own name and of a profile's size, the
// newest first. The files are never read, nor a link followed: only the listings, with their sizes and times.
std::vector<FoundProfile> findGameProfiles(const files::FileSystem& fs, const std::vector<std::string>& folders,
                                           files::PathPlatform platform);

}  // namespace pitvault::app
