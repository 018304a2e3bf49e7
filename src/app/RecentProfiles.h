#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "settings/SettingsTable.h"

namespace pitvault::app {

inline constexpr std::string_view kRecentProfilesFile = "Pitvault_recentProfiles.json";
// As many as a menu shows at a glance.
inline constexpr std::size_t kMostRecentProfiles = 10;

// The recent profiles file: an object whose member "recentProfiles" lists the profiles opened last, newest first.
// A list entry that is not text is left out, and so is any past the tenth; the file never had another name, and no
// file is an empty list.
struct RecentProfilesFile {
    using Table = std::vector<std::string>;
    static constexpr settings::SettingsFileNames kNames{kRecentProfilesFile, kRecentProfilesFile};
    static constexpr settings::MissingFile kMissingFile = settings::MissingFile::EmptiesTable;

    // The paths in the file's order; a member "recentProfiles" that is no list is damaged.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName);
    // The one member, its list spread one path a line.
    static std::string format(const Table& table);
};

// The profiles opened last, which every window of the program shares.
class RecentProfiles {
public:
    // Replaces the list from the file; a file that stands as it did at the last load is not read again. Fails with
    // the error box's text for a file that can't be read or used, and the list stays as it was.
    Result<void> load(const files::FileSystem& fs);
    // Newest first; a path may lead to nothing by now.
    const std::vector<std::string>& paths() const { return m_file.table(); }
    // Puts the profile just opened first. Under the file's lock the file is read again, loses every entry that names
    // the same file (by this spelling, or by another that the disk tells leads to it) and keeps the newest ten; it
    // is written whole when that changed it. The list then is the file as it is now, other windows' profiles
    // included. When nothing could be written, the list stays as it was and the failure is the error box's text.
    Result<void> remember(files::FileSystem& fs, const std::string& path);

private:
    settings::SettingsTable<RecentProfilesFile> m_file;
};

}  // namespace pitvault::app
