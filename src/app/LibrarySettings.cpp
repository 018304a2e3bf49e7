#include "LibrarySettings.h"

#include "settings/SettingsFile.h"

namespace pitvault::app {

namespace {

// No folder chosen, and the panel hidden: the window opens as it always has until the player asks for the library,
// which is found where it is kept at first.
nlohmann::ordered_json defaults() {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    settings::appendNewMember(table, std::string(kLibraryFolderMember), "");
    settings::appendNewMember(table, std::string(kPanelShownMember), false);
    return table;
}

}  // namespace

Result<nlohmann::ordered_json> LibrarySettingsFile::parse(nlohmann::ordered_json object, std::string_view) {
    if (auto& folder = object[std::string(kLibraryFolderMember)]; !folder.is_string()) {
        folder = "";
    }
    if (auto& shown = object[std::string(kPanelShownMember)]; !shown.is_boolean()) {
        shown = false;
    }
    return object;
}

std::string LibrarySettingsFile::format(const nlohmann::ordered_json& table) {
    return settings::formatSettingsText(table, settings::platformLineEnding(), settings::MemberValues::Compact);
}

LibrarySettings::LibrarySettings() : m_file(defaults()) {}

Result<void> LibrarySettings::load(const files::FileSystem& fs) {
    if (const Result<settings::Loaded> loaded = m_file.load(fs); !loaded) {
        return fail(loaded.error());
    }
    return {};
}

std::string LibrarySettings::folder() const {
    const std::string chosen = m_file.table().at(std::string(kLibraryFolderMember)).get<std::string>();
    return chosen.empty() ? std::string(kDefaultLibraryFolder) : chosen;
}

bool LibrarySettings::panelShown() const {
    return m_file.table().at(std::string(kPanelShownMember)).get<bool>();
}

Result<void> LibrarySettings::setFolder(files::FileSystem& fs, const std::string& folder) {
    return set(fs, kLibraryFolderMember, folder);
}

Result<void> LibrarySettings::setPanelShown(files::FileSystem& fs, bool shown) {
    return set(fs, kPanelShownMember, shown);
}

Result<void> LibrarySettings::set(files::FileSystem& fs, std::string_view member, const nlohmann::ordered_json& value) {
    const std::string name(member);
    // A value that the table and the file already hold needs no write, nor the lock.
    if (m_file.currentFileHolds(fs, [&](const nlohmann::ordered_json& table) { return table.at(name) == value; })) {
        return {};
    }
    return m_file.update(fs, [&](nlohmann::ordered_json& table) {
        auto& stored = table[name];
        if (stored == value) {
            return false;
        }
        stored = value;
        return true;
    });
}

}  // namespace pitvault::app
