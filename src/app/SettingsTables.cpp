/*
 * Loads and stores the settings tables and turns their failures into error boxes, so that most
 * callers need only know whether to go on. The user XNAMEs are held twice, in their file's table
 * and in the catalogue, and are copied across after a load that replaced them or a successful
 * addition. A counter goes up wherever names may have changed, for others to compare. At start-up
 * each file is loaded in turn, and a damaged one goes through a loop of question, move and new
 * load until it loads or the start is given up.
 */
#include "SettingsTables.h"

#include <functional>
#include <utility>

#include "text/ShownText.h"

namespace pitvault::app {

Reported SettingsTables::loadUserXnames() {
    return loadUserXnames(settings::WorkingFolderLook{});
}

Reported SettingsTables::loadPresetHistory() {
    return loadPresetHistory(settings::WorkingFolderLook{});
}

Reported SettingsTables::loadPresetHistoryAndUserXnames() {
    const settings::WorkingFolderLook folder;
    // A history that fails to load ends the pair here, so the user XNAMEs are then not read at
    // all.
    if (Reported loaded = loadPresetHistory(folder); !loaded) {
        return loaded;
    }
    return loadUserXnames(folder);
}

Reported SettingsTables::loadUserXnames(const settings::WorkingFolderLook& folder) {
    return reportFailure(m_prompts, readUserXnames(folder));
}

// Returns the failure untold, because loadStartupSettings must first find out whether the file is
// damaged and can be moved aside; loadUserXnames adds the error box for the other callers.
Result<void> SettingsTables::readUserXnames(const settings::WorkingFolderLook& folder) {
    const Result<settings::Loaded> loaded = m_userXnames.load(m_fs, folder);
    if (!loaded) {
        return fail(loaded.error());
    }
    // A load that replaced nothing leaves the catalogue and the counter alone, so nothing is named
    // again for it.
    if (*loaded == settings::Loaded::Replaced) {
        m_catalogue.replaceUserXnames(m_userXnames.table());
        ++m_namesChanges;
    }
    return {};
}

Reported SettingsTables::loadPresetHistory(const settings::WorkingFolderLook& folder) {
    // Counted before the load and whatever comes of it: the cost is at most one needless renaming,
    // while a missed count would leave old names standing.
    ++m_namesChanges;
    return reportFailure(m_prompts, m_presetHistory.load(m_fs, folder));
}

Reported SettingsTables::loadStartupSettings(const WallClock& clock) {
    // Wrapping each load in a function of one type lets a single loop treat the four tables alike.
    // They are loaded in this order, and the first one given up ends the start, with the later
    // ones unread.
    const std::pair<settings::SettingsFileNames, std::function<Result<void>()>> files[] = {
        {xname::UserXnameFile::kNames, [this] { return readUserXnames(settings::WorkingFolderLook{}); }},
        {DirectoryHistoryFile::kNames, [this] { return m_directoryHistory.load(m_fs); }},
        {RecentProfilesFile::kNames, [this] { return m_recentProfiles.load(m_fs); }},
        {LibrarySettingsFile::kNames, [this] { return m_library.load(m_fs); }},
    };
    for (const auto& [names, load] : files) {
        Result<void> loaded = load();
        // Set while the last question found the file changed: the name it was damaged under, the name read now.
        std::string changed;
        std::string fileNow;
        // Each round moves one file away, the current one, then perhaps the legacy one it leaves to be read; or
        // finds that another window changed it meanwhile, and takes what it holds now.
        while (!loaded) {
            const std::optional<settings::SettingsDamage> damage = settings::settingsDamage(m_fs, names);
            // A file that can't be read isn't damaged: moving it would not help.
            if (!damage) {
                reportError(m_prompts, loaded.error());
                return fail(Told{});
            }
            const std::optional<settings::DamagedFileMove> move =
                moveAsideAtStart(names, *damage, loaded.error(), clock, !changed.empty());
            if (!move) {
                return fail(Told{});
            }
            // Decides what the next question or the closing notice says. If another window
            // rewrites the file during the question, nothing is moved and its name is kept here:
            // should the new load work, the loop ends and the change is told; should it fail, the
            // next question opens with the change. A later move that succeeds empties the name
            // again, and no notice follows.
            changed = move->moved ? std::string() : damage->fileName;
            fileNow = move->fileNow;
            loaded = load();
        }
        if (!changed.empty()) {
            tellChangedMeanwhile(changed, fileNow);
        }
    }
    return {};
}

std::optional<settings::DamagedFileMove> SettingsTables::moveAsideAtStart(settings::SettingsFileNames names,
                                                                          const settings::SettingsDamage& damage,
                                                                          const std::string& failure,
                                                                          const WallClock& clock, bool changedBefore) {
    const std::optional<LocalDateTime> now = clock();
    // With a stamp S, "a.json" goes to "a.json.damaged-S"; when the clock gives no time, the name
    // ends at ".damaged".
    const std::string aside = damage.fileToMove + ".damaged" + (now ? "-" + stampText(*now) : std::string());
    // The two names differ when the settings file is a link: the question then says that the file
    // behind it is renamed.
    const bool link = damage.fileToMove != damage.fileName;
    const std::string changedNote =
        changedBefore ? text::shownText(damage.fileName) +
                            " changed while the last question was up, most likely in another Pitvault window, and "
                            "was not moved aside. This is what it holds now.\n\n"
                      : std::string();
    const std::string text = changedNote + failure + "\n\n" + text::shownText(m_fs.absolutePath(damage.fileName)) +
                             ": " + damage.problem +
                             ".\n\nMend it in a text editor and start Pitvault again, or move it aside: " +
                             (link ? "the file it links to is renamed " : "it is renamed ") + text::shownText(aside) +
                             ", and Pitvault starts without what it holds.";
    // None means the start is over, by the player's choice here or by the failed move below, and
    // the caller shows no further box for it.
    if (!m_prompts.askMoveAsideOrQuit("Error", text)) {
        return std::nullopt;
    }
    Result<settings::DamagedFileMove> move = settings::moveDamagedAside(m_fs, names, damage, aside);
    if (!move) {
        reportError(m_prompts, text::shownText(damage.fileName) + " could not be moved aside as " +
                                   text::shownText(aside) + " (" + move.error() +
                                   "), and is as it was. Pitvault ends.");
        return std::nullopt;
    }
    return std::move(move).value();
}

void SettingsTables::tellChangedMeanwhile(const std::string& damagedFile, const std::string& fileNow) {
    // Three outcomes: no file is read now, the same file is read with new content, or another file
    // has taken its place and is named.
    const std::string what = fileNow.empty() ? "Pitvault starts without it."
                             : fileNow == damagedFile
                                 ? "Pitvault starts with what it holds now."
                                 : "Pitvault starts with what " + text::shownText(fileNow) + " holds.";
    m_prompts.showInformation("Attention", text::shownText(damagedFile) +
                                               " was not moved aside: it changed while the question was up, most "
                                               "likely in another Pitvault window. " +
                                               what);
}

Result<void> SettingsTables::addUserXnameToFile(const std::string& xname, const std::string& hashText) {
    // The file as written holds the XNAMEs other windows added meanwhile too.
    if (Result<void> stored = xname::addUserXname(m_userXnames, m_fs, xname, hashText); !stored) {
        return stored;
    }
    // Reached only once the file is stored, so a failed addition leaves the catalogue and the
    // counter as they were. The failure goes back without an error box, since the dialog shows it.
    m_catalogue.replaceUserXnames(m_userXnames.table());
    ++m_namesChanges;
    return {};
}

void SettingsTables::slotPresetNameHash(std::span<const std::uint8_t> presetData, std::string presetName,
                                        const std::string& filePath) {
    // Counted even if the write below fails, for the history may have changed by then.
    ++m_namesChanges;
    // The result is dropped on purpose: reportFailure has told the failure, and the calling
    // command does not depend on it.
    static_cast<void>(
        reportFailure(m_prompts, m_presetHistory.registerBuild(m_fs, presetData, std::move(presetName), filePath)));
}

void SettingsTables::saveUserDirPaths(DirKey key, const std::string& chosenPath) {
    static_cast<void>(reportFailure(m_prompts, m_directoryHistory.remember(m_fs, key, chosenPath, m_pathPlatform)));
}

void SettingsTables::rememberRecentProfile(const std::string& path) {
    static_cast<void>(reportFailure(m_prompts, m_recentProfiles.remember(m_fs, path)));
}

void SettingsTables::lookAtRecentProfiles() {
    // No reportFailure here, unlike the other loads: this is just a fresh look at the file, and a
    // failure must not put up a box.
    static_cast<void>(m_recentProfiles.load(m_fs));
}

Reported SettingsTables::storeLibraryFolder(const std::string& folder) {
    return reportFailure(m_prompts, m_library.setFolder(m_fs, folder));
}

void SettingsTables::storeLibraryPanelShown(bool shown) {
    static_cast<void>(reportFailure(m_prompts, m_library.setPanelShown(m_fs, shown)));
}

}  // namespace pitvault::app
