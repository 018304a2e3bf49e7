#include "RecentProfiles.h"

#include <algorithm>
#include <utility>

#include "settings/SettingsFile.h"

namespace pitvault::app {

namespace {

constexpr const char* kListMember = "recentProfiles";

}  // namespace

Result<std::vector<std::string>> RecentProfilesFile::parse(nlohmann::ordered_json object, std::string_view fileName) {
    std::vector<std::string> paths;
    const auto list = object.find(kListMember);
    if (list == object.end()) {
        return paths;
    }
    if (!list->is_array()) {
        return fail(settings::damagedSettingsMessage(fileName));
    }
    for (auto& entry : *list) {
        if (paths.size() == kMostRecentProfiles) {
            break;
        }
        if (entry.is_string()) {
            paths.push_back(std::move(entry.get_ref<std::string&>()));
        }
    }
    return paths;
}

std::string RecentProfilesFile::format(const std::vector<std::string>& table) {
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    settings::appendNewMember(file, kListMember, table);
    return settings::formatSettingsText(file, settings::platformLineEnding());
}

Result<void> RecentProfiles::load(const files::FileSystem& fs) {
    const Result<settings::Loaded> loaded = m_file.load(fs);
    if (!loaded) {
        return fail(loaded.error());
    }
    return {};
}

Result<void> RecentProfiles::remember(files::FileSystem& fs, const std::string& path) {
    // Reopening the newest profile, as Reload and every save of the game read in do, changes nothing: a plain look
    // at the file, whole since every writer puts it in place at once, saves the lock file's making and removing.
    if (m_file.currentFileHolds(
            fs, [&](const std::vector<std::string>& paths) { return !paths.empty() && paths.front() == path; })) {
        return {};
    }
    return m_file.update(fs, [&](std::vector<std::string>& paths) {
        std::vector<std::string> newest{path};
        for (const std::string& older : paths) {
            if (newest.size() == kMostRecentProfiles) {
                break;
            }
            // The same spelling needs no look at the disk.
            if (older != path && !fs.sameFile(older, path)) {
                newest.push_back(older);
            }
        }
        const bool changed = newest != paths;
        paths = std::move(newest);
        return changed;
    });
}

}  // namespace pitvault::app
