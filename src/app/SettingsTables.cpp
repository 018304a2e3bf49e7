#include "SettingsTables.h"

namespace pitvault::app {

Reported SettingsTables::loadUserXnames() {
    return loadUserXnames(settings::WorkingFolderLook{});
}

Reported SettingsTables::loadPresetHistory() {
    return loadPresetHistory(settings::WorkingFolderLook{});
}

Reported SettingsTables::loadPresetHistoryAndUserXnames() {
    const settings::WorkingFolderLook folder;
    if (Reported loaded = loadPresetHistory(folder); !loaded) {
        return loaded;
    }
    return loadUserXnames(folder);
}

Reported SettingsTables::loadUserXnames(const settings::WorkingFolderLook& folder) {
    if (m_userXnamesSource.unchanged(m_fs, folder)) {
        return {};
    }
    Result<xname::UserXnames> table = xname::userXnamesOf(m_userXnamesSource.read(m_fs));
    if (!table) {
        return reportFailure(m_prompts, fail(table.error()));
    }
    m_catalogue.replaceUserXnames(std::move(table).value());
    m_userXnamesSource.taken();
    return {};
}

Reported SettingsTables::loadPresetHistory(const settings::WorkingFolderLook& folder) {
    return reportFailure(m_prompts, m_presetHistory.load(m_fs, folder));
}

Reported SettingsTables::loadDirectoryHistory() {
    return reportFailure(m_prompts, m_directoryHistory.load(m_fs));
}

Result<void> SettingsTables::addUserXnameToFile(const std::string& xname, const std::string& hashText) {
    // The file as written holds the XNAMEs other windows added meanwhile too.
    Result<xname::UserXnames> stored = xname::addUserXname(m_fs, xname, hashText);
    if (!stored) {
        return fail(stored.error());
    }
    m_catalogue.replaceUserXnames(std::move(stored).value());
    m_userXnamesSource.forget();
    return {};
}

void SettingsTables::registerBuildInHistoryFile(std::span<const std::uint8_t> presetData, std::string presetName,
                                                const std::string& filePath) {
    static_cast<void>(
        reportFailure(m_prompts, m_presetHistory.registerBuild(m_fs, presetData, std::move(presetName), filePath)));
}

void SettingsTables::rememberFolderInHistoryFile(ui::DirKey key, const std::string& chosenPath) {
    static_cast<void>(reportFailure(m_prompts, m_directoryHistory.remember(m_fs, key, chosenPath, m_pathPlatform)));
}

}  // namespace pitvault::app
