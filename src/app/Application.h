#pragma once

#include <array>
#include <functional>

#include "BackupCommands.h"
#include "Command.h"
#include "CommandContext.h"
#include "DropCommands.h"
#include "EditCommands.h"
#include "LibraryCommands.h"
#include "PresetCommands.h"
#include "ProfileCommands.h"
#include "ProfileDocument.h"
#include "ProfileFollower.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "SlotCommands.h"
#include "StatusLine.h"
#include "Trash.h"
#include "WindowCommands.h"
#include "XnameCommands.h"

namespace pitvault::app {

// The program behind the window: the open profile, the settings tables, the status line and the
// selection, one object per command family over just the parts it uses, and the table through which
// the window runs a command.
class Application {
public:
    Application(files::FileSystem& fs, Prompts& prompts, Timers& timers);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The system's MD5, then the user XNAMEs and the choosers' folders: what the window needs before its
    // controls exist; a failure, told already: the program must end.
    Reported startUp();
    void attachView(View& view);
    // From then on the open profile is followed on disk; without a watcher it is not.
    void attachWatcher(FileWatcher& watcher) { m_follower.attachWatcher(watcher); }
    // The local time that profile backups are named by.
    void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
    // How a short wait for another program's write passes; the system's own unless set.
    void setPause(Pause pause) { m_pause = std::move(pause); }
    // The path rules that the status line fits paths by, and the folder histories and the follower
    // cut folders by; the host's own unless set.
    void setPathPlatform(files::PathPlatform platform);
    // Where the game may keep its profiles (gameProfilePlaces), for Open's chooser to start in and the menu of
    // profiles to list.
    void setGameProfilePlaces(GameProfilePlaces places) { m_profileCommands.setGameProfilePlaces(std::move(places)); }

    // The program that Open profile in new window starts; without one that command does nothing.
    void attachSecondWindow(SecondWindow& secondWindow) { m_secondWindow = &secondWindow; }
    // Where the library's removed files go; without it none is removed.
    void attachTrash(Trash& trash) { m_libraryCommands.attachTrash(trash); }
    // The calendar the library's rows tell their files' times in; the system's local time unless set.
    void setLocalCalendar(library::LocalCalendar calendar) { m_libraryCommands.setLocalCalendar(std::move(calendar)); }

    void run(Command command);
    // Open with a path the user gave outside the chooser: on the command line, by dropping a file or from the menu
    // of profiles.
    void openProfileAt(const std::string& path);
    // The menu of profiles beside Open, as the disk is when it opens, its entries fitted to `roomWidth` pixels.
    ProfileMenu profileMenu(int roomWidth) { return m_profileCommands.profileMenu(roomWidth); }
    // How many profiles the game keeps on this machine now.
    std::size_t foundProfileCount() const { return m_profileCommands.foundProfiles().size(); }

    // The window's drags and drops, each run as the command it stands for (DropCommands).
    void dropFiles(const std::vector<std::string>& paths, std::optional<SlotRow> row);
    void dropSlot(SlotRow row, const core::SlotTransfer& transfer);
    void moveRow(Garage garage, std::size_t from, std::size_t to);
    std::optional<core::SlotTransfer> startDrag(SlotRow row);
    std::optional<std::string> writeDragFiles(SlotRow row, const std::string& folder);
    void dragFilesTaken(const core::SlotTransfer& slot, const std::string& path);

    // The car library (LibraryCommands). Its folder, absolute, and whether its panel is shown, which the window asks
    // when it starts and after View::rescanLibrary; a panel shown or hidden by the user is kept.
    std::string libraryFolder() const { return m_libraryCommands.folder(); }
    bool libraryShown() const { return m_libraryCommands.panelShown(); }
    void setLibraryShown(bool shown) { m_libraryCommands.setPanelShown(shown); }
    // "Choose library folder...": true when the library is another folder now, which the window scans.
    bool chooseLibraryFolder();
    // The window's scan of the library folder, made away from the window's thread and handed over on it: the rows
    // and the line under them go to View::setLibrary.
    void showLibrary(library::LibraryScan scan);
    // The user chose the library row of the file at `path`: what it holds goes on the status line.
    void chooseLibraryRow(const std::string& path) { m_libraryCommands.showDetails(path); }
    // The library rows of the files at `paths` taken into the shown garage's selected slot, or several from it on.
    void importLibraryRows(const std::vector<std::string>& paths);
    // The same, with the rows dragged onto a garage's row, which is picked first as a click picks it.
    void dropLibraryRows(const std::vector<std::string>& paths, SlotRow row);
    // A garage's row dragged onto the library: its slot kept there as Keep slot in library keeps it.
    void dropSlotOnLibrary(SlotRow row);
    // Files dropped onto the library from outside, copied into its folder.
    void copyIntoLibrary(const std::vector<std::string>& paths);
    // The library rows of the files at `paths` removed: their files moved to the trash.
    void removeLibraryRows(const std::vector<std::string>& paths);

    // The events of the window.
    void activeTab(Garage shown) { m_windowCommands.activeTab(shown); }
    // The user chose `row` in `garage`'s list: it becomes that garage's selected slot, and the selection runs.
    void chooseRow(Garage garage, std::size_t row) { m_selection.choose(garage, row); }
    void fileLabelResizeCheck() { m_windowCommands.fileLabelResizeCheck(); }
    // The user closes the window: true when it may close, after the question about unsaved changes.
    bool mayClose();
    // Restore backup can be chosen: a profile is open and has a whole backup to go back to. Worked
    // out from the backup folder as it is when asked, which the window does as its Tools menu opens
    // and as the entry's key is pressed, so a backup another window made meanwhile counts too.
    bool restoreBackupAvailable() const { return m_backupCommands.restoreAvailable(); }

private:
    // Runs `step` as a command runs: the profile on disk looked at when it ends, Undo and Redo following it.
    template <typename Step>
    auto asCommand(Step step);
    // What every command and drop ends with: the edit state shown, and the library's rows named anew.
    void commandEnded();

    Prompts& m_prompts;
    View* m_view = nullptr;
    SecondWindow* m_secondWindow = nullptr;
    WallClock m_wallClock = systemLocalNow;
    Pause m_pause = systemPause;
    ProfileDocument m_profile;
    SettingsTables m_settings;
    StatusLine m_statusLine;
    Selection m_selection;
    CommandContext m_context;
    ProfileCommands m_profileCommands;
    BackupCommands m_backupCommands;
    SlotCommands m_slotCommands;
    XnameCommands m_xnameCommands;
    PresetCommands m_presetCommands;
    LibraryCommands m_libraryCommands;
    WindowCommands m_windowCommands;
    EditCommands m_editCommands;
    DropCommands m_dropCommands;
    ProfileFollower m_follower;
    std::array<std::function<void()>, kCommandCount> m_commands;
};

}  // namespace pitvault::app
