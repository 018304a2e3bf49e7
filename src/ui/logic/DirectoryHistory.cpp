/*
 * Keeps one folder text per key in a JSON object that has the shape of its settings file. Loading
 * replaces that object, and remembering a chosen path changes it in memory alone, so a new folder
 * reaches the file only through a save.
 */
#include "DirectoryHistory.h"

#include "settings/SettingsFile.h"

namespace pitvault::ui {

namespace {

std::string keyName(DirKey key) {
    return std::string(kDirKeyNames[static_cast<std::size_t>(key)]);
}

}  // namespace

// Cuts the path at its last separator, which on Windows may be either slash. The separator itself
// is dropped unless a root would be lost with it: "/a/b.x" gives "/a", but "/b.x" gives "/" and,
// on Windows, "C:\b.x" gives "C:\". A bare "b.x" gives empty text.
std::string folderPart(std::string_view path, PathPlatform platform) {
    const std::string_view separators = platform == PathPlatform::Windows ? "/\\" : "/";
    const std::size_t cut = path.find_last_of(separators);
    if (cut == std::string_view::npos) {
        return {};
    }
    const std::string_view head = path.substr(0, cut);
    const bool driveRoot = platform == PathPlatform::Windows && head.size() == 2 && head[1] == ':';
    return std::string(head.empty() || driveRoot ? path.substr(0, cut + 1) : head);
}

// Every key starts out as text, which folder() counts on: at() throws for an absent name and get()
// for another type.
DirectoryHistory::DirectoryHistory() : m_table(nlohmann::ordered_json::object()) {
    for (std::string_view name : kDirKeyNames) {
        m_table[std::string(name)] = "";
    }
}

std::optional<std::string> DirectoryHistory::load(const files::FileSystem& fs) {
    settings::SettingsRead read = settings::readSettingsFile(fs, {kDirHistoryFile, kDirHistoryLegacyFile});
    if (read.status == settings::SettingsStatus::Missing) {
        return std::nullopt;
    }
    if (read.status == settings::SettingsStatus::Failed) {
        return read.message;
    }
    if (!read.value.is_object()) {
        return settings::damagedSettingsMessage(read.fileName);
    }
    // Members of the file beyond the five folders are kept and written back; a folder that is
    // missing or not text counts as none remembered.
    for (std::string_view name : kDirKeyNames) {
        // Indexing adds an absent name with a null value, so the one check for text covers both
        // cases.
        auto& value = read.value[std::string(name)];
        if (!value.is_string()) {
            value = "";
        }
    }
    // Replaced only after the checks, so a failed load leaves the remembered folders standing.
    m_table = std::move(read.value);
    return std::nullopt;
}

std::string DirectoryHistory::folder(DirKey key) const {
    return m_table.at(keyName(key)).get<std::string>();
}

bool DirectoryHistory::remember(DirKey key, std::string_view chosenPath, PathPlatform platform) {
    auto& folder = m_table[keyName(key)];
    std::string chosenFolder = folderPart(chosenPath, platform);
    if (folder == chosenFolder) {
        return false;
    }
    folder = std::move(chosenFolder);
    return true;
}

std::optional<std::string> DirectoryHistory::save(files::FileSystem& fs) const {
    return settings::writeSettingsFile(fs, kDirHistoryFile, m_table);
}

}  // namespace pitvault::ui
