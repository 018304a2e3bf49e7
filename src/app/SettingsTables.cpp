#include "SettingsTables.h"

namespace pitvault::app {

bool SettingsTables::loadUserXnames() {
    xname::UserXnamesLoad load = xname::loadUserXnames(m_fs);
    if (!load.ok) {
        reportError(m_prompts, load.message);
        return false;
    }
    m_catalogue.replaceUserXnames(std::move(load.table));
    return true;
}

bool SettingsTables::loadPresetHistory() {
    if (const auto error = m_presetHistory.load(m_fs)) {
        reportError(m_prompts, *error);
        return false;
    }
    return true;
}

bool SettingsTables::loadDirectoryHistory() {
    if (const auto error = m_directoryHistory.load(m_fs)) {
        reportError(m_prompts, *error);
        return false;
    }
    return true;
}

std::optional<std::string> SettingsTables::addUserXnameToFile(const std::string& xname, const std::string& hashText) {
    // The file as written holds the XNAMEs other windows added meanwhile too.
    xname::UserXnamesLoad stored = xname::addUserXname(m_fs, xname, hashText);
    if (!stored.ok) {
        return stored.message;
    }
    m_catalogue.replaceUserXnames(std::move(stored.table));
    return std::nullopt;
}

void SettingsTables::registerBuildInHistoryFile(std::span<const std::uint8_t> presetData, std::string presetName,
                                                const std::string& filePath) {
    if (const auto error = m_presetHistory.registerBuild(m_fs, presetData, std::move(presetName), filePath)) {
        reportError(m_prompts, *error);
    }
}

void SettingsTables::rememberFolderInHistoryFile(ui::DirKey key, const std::string& chosenPath) {
    if (const auto error = m_directoryHistory.remember(m_fs, key, chosenPath, ui::hostPlatform())) {
        reportError(m_prompts, *error);
    }
}

}  // namespace pitvault::app
