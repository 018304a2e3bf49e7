/*
 * Loads and writes the user XNAMEs, the preset history and the choosers' folders and, except for a
 * failed addition, tells failures in the error box. The user XNAMEs are held twice, in their own
 * table and in the catalogue, so a load or an addition that changes the table copies it over. At
 * start-up a damaged file can be renamed and the load tried again; later loads only report.
 */
#include "SettingsTables.h"

#include <functional>
#include <utility>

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
    return reportFailure(m_prompts, readUserXnames(folder));
}

Result<void> SettingsTables::readUserXnames(const settings::WorkingFolderLook& folder) {
    const Result<settings::Loaded> loaded = m_userXnames.load(m_fs, folder);
    if (!loaded) {
        return fail(loaded.error());
    }
    // Only a load that replaced the table calls for a new copy in the catalogue; after any other
    // outcome the catalogue keeps the user XNAMEs it has.
    if (*loaded == settings::Loaded::Replaced) {
        m_catalogue.replaceUserXnames(m_userXnames.table());
    }
    return {};
}

Reported SettingsTables::loadPresetHistory(const settings::WorkingFolderLook& folder) {
    return reportFailure(m_prompts, m_presetHistory.load(m_fs, folder));
}

Reported SettingsTables::loadStartupSettings(const WallClock& clock) {
    // The first entry calls readUserXnames, not loadUserXnames: a failure here must first be
    // checked for damage, and loadUserXnames would show its error box at once.
    const std::pair<settings::SettingsFileNames, std::function<Result<void>()>> files[] = {
        {xname::UserXnameFile::kNames, [this] { return readUserXnames(settings::WorkingFolderLook{}); }},
        {DirectoryHistoryFile::kNames, [this] { return m_directoryHistory.load(m_fs); }},
    };
    for (const auto& [names, load] : files) {
        Result<void> loaded = load();
        // Each round moves one file away: the current one, then perhaps the legacy one it leaves to be read.
        while (!loaded) {
            // The loop ends when a load succeeds or the file stays where it is. Two damaged files,
            // the current and the legacy one, take two questions and three loads.
            if (!movedAsideAtStart(names, loaded, clock)) {
                return fail(Told{});
            }
            loaded = load();
        }
    }
    return {};
}

bool SettingsTables::movedAsideAtStart(settings::SettingsFileNames names, const Result<void>& failed,
                                       const WallClock& clock) {
    const std::optional<settings::SettingsDamage> damage = settings::settingsDamage(m_fs, names);
    // A file that can't be read isn't damaged: moving it would not help.
    if (!damage) {
        reportError(m_prompts, failed.error());
        return false;
    }
    const std::optional<LocalDateTime> now = clock();
    // Without a time the name has no stamp: a.txt becomes a.txt.damaged, and with a time
    // a.txt.damaged- followed by the stamp.
    const std::string aside = damage->fileName + ".damaged" + (now ? "-" + stampText(*now) : std::string());
    const std::string text =
        failed.error() + "\n\n" + m_fs.absolutePath(damage->fileName) + ": " + damage->problem +
        ".\n\nMend it in a text editor and start Pitvault again, or move it aside: it is renamed " + aside +
        ", and Pitvault starts without what it holds.";
    if (!m_prompts.askMoveAsideOrQuit("Error", text)) {
        return false;
    }
    // A file that already holds the new name is not written over: the rename fails instead, and
    // start-up stops with the damaged file unmoved.
    if (const files::IoStatus moved = m_fs.renameNoReplace(damage->fileName, aside); !moved) {
        reportError(m_prompts, damage->fileName + " could not be moved aside as " + aside + " (" +
                                   moved.error().reason + "), and is as it was. Pitvault ends.");
        return false;
    }
    return true;
}

Result<void> SettingsTables::addUserXnameToFile(const std::string& xname, const std::string& hashText) {
    // The file as written holds the XNAMEs other windows added meanwhile too.
    if (Result<void> stored = xname::addUserXname(m_userXnames, m_fs, xname, hashText); !stored) {
        return stored;
    }
    m_catalogue.replaceUserXnames(m_userXnames.table());
    return {};
}

void SettingsTables::slotPresetNameHash(std::span<const std::uint8_t> presetData, std::string presetName,
                                        const std::string& filePath) {
    // The result is dropped on purpose: reportFailure has already told it, and the calling command
    // goes on either way.
    static_cast<void>(
        reportFailure(m_prompts, m_presetHistory.registerBuild(m_fs, presetData, std::move(presetName), filePath)));
}

void SettingsTables::saveUserDirPaths(DirKey key, const std::string& chosenPath) {
    static_cast<void>(reportFailure(m_prompts, m_directoryHistory.remember(m_fs, key, chosenPath, m_pathPlatform)));
}

}  // namespace pitvault::app
