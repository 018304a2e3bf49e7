#include "DirectoryHistory.h"

#include <utility>

#include "files/PathText.h"
#include "settings/SettingsFile.h"

namespace pitvault::app {

namespace {

std::string keyName(DirKey key) {
    return std::string(kDirKeyNames[static_cast<std::size_t>(key)]);
}

// The five folders, none remembered yet.
nlohmann::ordered_json noFolders() {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (std::string_view name : kDirKeyNames) {
        settings::appendNewMember(table, std::string(name), "");
    }
    return table;
}

}  // namespace

Result<nlohmann::ordered_json> DirectoryHistoryFile::parse(nlohmann::ordered_json object, std::string_view) {
    for (std::string_view name : kDirKeyNames) {
        auto& value = object[std::string(name)];
        if (!value.is_string()) {
            value = "";
        }
    }
    return object;
}

std::string DirectoryHistoryFile::format(const nlohmann::ordered_json& table) {
    return settings::formatSettingsText(table, settings::platformLineEnding(), settings::MemberValues::Compact);
}

DirectoryHistory::DirectoryHistory() : m_file(noFolders()) {}

Result<void> DirectoryHistory::load(const files::FileSystem& fs) {
    const Result<settings::Loaded> loaded = m_file.load(fs);
    if (!loaded) {
        return fail(loaded.error());
    }
    return {};
}

std::string DirectoryHistory::folder(DirKey key) const {
    return m_file.table().at(keyName(key)).get<std::string>();
}

Result<void> DirectoryHistory::remember(files::FileSystem& fs, DirKey key, std::string_view chosenPath,
                                        files::PathPlatform platform) {
    std::string chosenFolder = files::folderPart(chosenPath, platform);
    const std::string name = keyName(key);
    // The lock only keeps two windows' writes apart. A folder that the table and the file already hold needs no
    // write, so a plain read of the file, whole since every writer puts it in place at once, takes in the other
    // windows' folders without the lock file being made and removed on every Open.
    if (m_file.currentFileHolds(fs,
                                [&](const nlohmann::ordered_json& table) { return table.at(name) == chosenFolder; })) {
        return {};
    }
    return m_file.update(fs, [&](nlohmann::ordered_json& table) {
        auto& folder = table[name];
        if (folder == chosenFolder) {
            return false;
        }
        folder = std::move(chosenFolder);
        return true;
    });
}

}  // namespace pitvault::app
