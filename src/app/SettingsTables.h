#pragma once

#include <optional>
#include <span>
#include <string>

#include "DirectoryHistory.h"
#include "LibrarySettings.h"
#include "Prompts.h"
#include "RecentProfiles.h"
#include "WallClock.h"
#include "core/GarageSlot.h"
#include "files/FileSystem.h"
#include "presets/PresetHistory.h"
#include "xname/UserXnameFile.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

// The four settings tables and their files in the working folder: the user's XNAMEs, the preset
// history, the folders the choosers start in, the profiles opened last and the car library's place. A failure to read
// or write one is told in the error box here; the loads say whether the command that asked may go on.
class SettingsTables {
public:
    SettingsTables(files::FileSystem& fs, Prompts& prompts) : m_fs(fs), m_prompts(prompts) {}

    const xname::XnameCatalogue& catalogue() const { return m_catalogue; }
    // The name the lists give the slot's car now, from its hash bytes and the XNAME tables as they are.
    std::string slotName(const core::GarageSlot& slot) const {
        return m_catalogue.checkSlotXname(slot.record.hashBytes());
    }
    const presets::PresetHistory& presetHistory() const { return m_presetHistory; }
    const RecentProfiles& recentProfiles() const { return m_recentProfiles; }
    // Goes up whenever the XNAME tables or the preset history may have changed, so that what is named after them
    // is named again only then.
    std::size_t namesChanges() const { return m_namesChanges; }

    // The user XNAMEs, the choosers' folders, the profiles opened last, then the library's: what the window needs
    // before its controls exist. A damaged file is told with where it is and what is wrong, and may be moved aside as
    // "{name}.damaged-{stamp}" so that Pitvault starts without it. A file that another window changed while the
    // question was up is not moved: what it holds now is loaded and that is told, or, damaged otherwise, asked about
    // again. Any other failure is told; then the program must end.
    Reported loadStartupSettings(const WallClock& clock);
    // loadUserXnames and the preset history's load: a failure is told, and the table stays as it was.
    Reported loadUserXnames();
    Reported loadPresetHistory();
    // The preset history's load, then, unless it failed, loadUserXnames: back to back, with one look at
    // the working folder for both.
    Reported loadPresetHistoryAndUserXnames();

    // Adds an XNAME to the user XNAME file and takes the table as written; fails with the error box's text
    // when it could not, for the add-XNAME dialog to show while it stays open.
    Result<void> addUserXnameToFile(const std::string& xname, const std::string& hashText);
    // Registers a build that just went through `filePath` and writes the preset
    // history file. A history that can't be written is told, and the command's own work stands.
    void slotPresetNameHash(std::span<const std::uint8_t> presetData, std::string presetName,
                            const std::string& filePath);
    // Stores the folder of a chosen file for the next chooser of its kind and writes the directory
    // history file. The memory is a convenience: a failure is told, and the command
    // that chose the file has already done its own work.
    void saveUserDirPaths(DirKey key, const std::string& chosenPath);
    std::string rememberedFolder(DirKey key) const { return m_directoryHistory.folder(key); }
    // Puts a profile just opened first among the recent ones and writes the file, which other windows share. Like the
    // folders, a convenience: a failure is told, and the profile is open all the same.
    void rememberRecentProfile(const std::string& path);
    // The recent profiles as another window may have written them since; a file that can't be read or used now
    // leaves the list as it was, and is told by the next change of it.
    void lookAtRecentProfiles();
    // The car library's folder: the one the user chose, else kDefaultLibraryFolder in the working folder.
    std::string libraryFolder() const { return m_library.folder(); }
    bool libraryPanelShown() const { return m_library.panelShown(); }
    // Store a chosen library folder, or whether the panel is shown, in the library settings file; a failure is told,
    // and the window goes on as it was.
    Reported storeLibraryFolder(const std::string& folder);
    void storeLibraryPanelShown(bool shown);
    // The path rules a chosen file's folder is cut by.
    void setPathPlatform(files::PathPlatform platform) { m_pathPlatform = platform; }

private:
    Reported loadUserXnames(const settings::WorkingFolderLook& folder);
    Result<void> readUserXnames(const settings::WorkingFolderLook& folder);
    // Asks about a damaged file found at start-up and moves it aside when the player says so; none when the player
    // quit or it could not be moved, which is told. `changedBefore`: the last question about this file found it
    // changed, which this one says first.
    std::optional<settings::DamagedFileMove> moveAsideAtStart(settings::SettingsFileNames names,
                                                              const settings::SettingsDamage& damage,
                                                              const std::string& failure, const WallClock& clock,
                                                              bool changedBefore);
    // Tells that a damaged file changed while its question was up, most likely in another window, and what
    // Pitvault starts with instead.
    void tellChangedMeanwhile(const std::string& damagedFile, const std::string& fileNow);
    Reported loadPresetHistory(const settings::WorkingFolderLook& folder);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    xname::XnameCatalogue m_catalogue;
    // The user XNAME file's table, which the catalogue's user table copies.
    xname::UserXnameTable m_userXnames;
    presets::PresetHistory m_presetHistory;
    DirectoryHistory m_directoryHistory;
    RecentProfiles m_recentProfiles;
    LibrarySettings m_library;
    std::size_t m_namesChanges = 0;
    files::PathPlatform m_pathPlatform = files::hostPlatform();
};

}  // namespace pitvault::app
