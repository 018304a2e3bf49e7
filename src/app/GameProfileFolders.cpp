#include "GameProfileFolders.h"

#include <algorithm>
#include <array>

#include "core/ProfileLayout.h"
#include "files/PathText.h"

namespace pitvault::app {

namespace {

// Where the game folder lies inside a Windows user's folder, newer Wine's name first.
constexpr std::array<std::array<std::string_view, 2>, 2> kLocalDataFolders{
    {{"AppData", "Local"}, {"Local Settings", "Application Data"}}};

std::string joined(std::string_view folder, std::string_view name, files::PathPlatform platform) {
    std::string path(folder);
    path += files::pathSeparator(platform);
    path += name;
    return path;
}

bool isFolder(const files::FileSystem& fs, const std::string& path) {
    const Result<files::FileStatus> status = fs.status(path);
    return status && status->kind == files::FileKind::Folder;
}

// The entries of `folder` as its listing gives them, at most kMostEntriesListed; none when it can't be listed.
std::vector<files::FolderEntry> entriesOf(const files::FileSystem& fs, const std::string& folder) {
    Result<std::vector<files::FolderEntry>> listed = fs.listEntries(folder, kMostEntriesListed);
    return listed ? std::move(listed).value() : std::vector<files::FolderEntry>{};
}

// The folders in `folder`, in the order of their names, at most `most` of them; a link is none.
std::vector<std::string> subfolders(const files::FileSystem& fs, const std::string& folder, std::size_t most) {
    std::vector<std::string> names;
    for (files::FolderEntry& entry : entriesOf(fs, folder)) {
        if (entry.kind == files::EntryKind::Folder) {
            names.push_back(std::move(entry.name));
        }
    }
    std::ranges::sort(names);
    names.resize(std::min(names.size(), most));
    return names;
}

// A folder of the places, which the player may have made a link (~/.steam/steam, a ~/Games on another disk): the
// listing, which follows no link in the folder's own place, is given the folder it leads to.
std::string placeFolder(const files::FileSystem& fs, const std::string& folder) {
    const Result<files::FileStatus> status = fs.status(folder);
    if (!status || !status->link) {
        return folder;
    }
    Result<std::string> target = fs.linkTarget(folder);
    return target ? std::move(target).value() : folder;
}

// Collects the game folders of the prefixes, each once, within the bound of prefixes looked into.
class FolderSearch {
public:
    FolderSearch(const files::FileSystem& fs, files::PathPlatform platform) : m_fs(fs), m_platform(platform) {}

    // Steam's folder is most often reached by a link too (~/.steam/steam): a game folder is kept once, by the
    // spelling that reached it first.
    void addGameFolder(const std::string& folder) {
        const bool known = std::ranges::any_of(
            m_found, [&](const std::string& earlier) { return earlier == folder || m_fs.sameFile(earlier, folder); });
        if (!known && isFolder(m_fs, folder)) {
            m_found.push_back(folder);
        }
    }

    void lookInto(const WinePrefixes& prefixes) {
        if (!prefixes.eachSubfolder) {
            lookIntoPrefix(prefixes.folder, prefixes.user);
            return;
        }
        for (const std::string& name : subfolders(m_fs, placeFolder(m_fs, prefixes.folder), m_prefixesLeft)) {
            const std::string subfolder = joined(prefixes.folder, name, m_platform);
            lookIntoPrefix(prefixes.inEach.empty() ? subfolder : joined(subfolder, prefixes.inEach, m_platform),
                           prefixes.user);
        }
    }

    std::vector<std::string> found() && { return std::move(m_found); }

private:
    void lookIntoPrefix(const std::string& prefix, const std::string& user) {
        if (m_prefixesLeft == 0) {
            return;
        }
        --m_prefixesLeft;
        const std::string users = joined(joined(prefix, "drive_c", m_platform), "users", m_platform);
        const std::vector<std::string> names =
            user.empty() ? subfolders(m_fs, users, kMostUsersLookedInto) : std::vector<std::string>{user};
        for (const std::string& name : names) {
            for (const auto& [outer, inner] : kLocalDataFolders) {
                const std::string localData =
                    joined(joined(joined(users, name, m_platform), outer, m_platform), inner, m_platform);
                addGameFolder(joined(localData, kGameFolderName, m_platform));
            }
        }
    }

    const files::FileSystem& m_fs;
    files::PathPlatform m_platform;
    std::size_t m_prefixesLeft = kMostPrefixesLookedInto;
    std::vector<std::string> m_found;
};

}  // namespace

GameProfilePlaces gameProfilePlaces(files::PathPlatform platform, const EnvironmentLookup& environment) {
    GameProfilePlaces places{.platform = platform};
    if (platform == files::PathPlatform::Windows) {
        if (const std::string localData = environment("LOCALAPPDATA"); !localData.empty()) {
            places.gameFolders.push_back(joined(localData, kGameFolderName, platform));
        }
        return places;
    }
    if (std::string prefix = environment("WINEPREFIX"); !prefix.empty()) {
        places.prefixes.push_back({.folder = std::move(prefix)});
    }
    const std::string home = environment("HOME");
    if (home.empty()) {
        return places;
    }
    places.prefixes.push_back({.folder = home + "/.wine"});
    for (const char* steam :
         {"/.steam/steam", "/.local/share/Steam", "/.var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
        places.prefixes.push_back({.folder = home + steam + "/steamapps/compatdata",
                                   .eachSubfolder = true,
                                   .inEach = "pfx",
                                   .user = "steamuser"});
    }
    places.prefixes.push_back({.folder = home + "/Games", .eachSubfolder = true});
    for (const char* bottles :
         {"/.var/app/com.usebottles.bottles/data/bottles/bottles", "/.local/share/bottles/bottles"}) {
        places.prefixes.push_back({.folder = home + bottles, .eachSubfolder = true});
    }
    return places;
}

std::vector<std::string> gameProfileFolders(const files::FileSystem& fs, const GameProfilePlaces& places) {
    FolderSearch search(fs, places.platform);
    for (const std::string& folder : places.gameFolders) {
        search.addGameFolder(folder);
    }
    for (const WinePrefixes& prefixes : places.prefixes) {
        search.lookInto(prefixes);
    }
    return std::move(search).found();
}

std::vector<FoundProfile> findGameProfiles(const files::FileSystem& fs, const std::vector<std::string>& folders,
                                           files::PathPlatform platform) {
    std::vector<FoundProfile> found;
    for (const std::string& folder : folders) {
        for (const std::string& name : subfolders(fs, folder, kMostProfileFoldersLookedInto)) {
            const std::string profileFolder = joined(folder, name, platform);
            for (const files::FolderEntry& entry : entriesOf(fs, profileFolder)) {
                if (entry.name == name && entry.kind == files::EntryKind::Regular &&
                    entry.size == core::profile::kSize) {
                    found.push_back({joined(profileFolder, name, platform), entry.modified});
                }
            }
        }
    }
    std::ranges::stable_sort(found, std::ranges::greater{}, &FoundProfile::saved);
    return found;
}

}  // namespace pitvault::app
