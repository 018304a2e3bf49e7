#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LoadedProfile.h"
#include "ProfileBackups.h"
#include "ProfileOverwrite.h"
#include "Prompts.h"
#include "SecondWindow.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "WallClock.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// openProfile, saveProfile, saveProfileAs and reloadProfile: moving the garages between the
// profile file and the model.
class ProfileCommands {
public:
    ProfileCommands(files::FileSystem& fs, Prompts& prompts, LoadedProfile& profile, SettingsTables& settings,
                    Selection& selection, StatusLine& statusLine, const WallClock& wallClock, const Pause& pause)
        : m_fs(fs),
          m_prompts(prompts),
          m_profile(profile),
          m_settings(settings),
          m_selection(selection),
          m_statusLine(statusLine),
          m_backups(fs, wallClock, pause) {}

    void openProfile();
    // Open with the chooser's answer given: a path from the command line or a file dropped on the window. The
    // file is judged first: one that is no profile is refused before the unsaved-changes question.
    void openProfileAt(const std::string& path);
    void reloadProfile();
    // A chosen profile opens in a second Pitvault; this window and its profile stay as they are.
    void openProfileInNewWindow(SecondWindow* secondWindow);
    // Succeeds when the garages were written into the open profile file; the caller's next step (an
    // open, the end of the program) waits for that. After a Reload chosen instead, the user first
    // sees the profile as the other program left it.
    Reported saveProfile();
    void saveProfileAs();

    // The one question about unsaved changes, for Open, Reload and exit: Yes saves, No discards,
    // Cancel or closing the question stops. True when the caller may go on.
    bool maybeSave(const std::string& title, const std::string& text);
    // Reload without the unsaved-changes question: the user chose to lose the changes made here.
    void rereadOpenProfile();
    // The backups that every write over a profile makes, shared with Restore backup.
    ProfileBackups& backups() { return m_backups; }
    // Where Open's chooser starts while no folder is remembered: the first of these that is a folder.
    void setGameProfileFolders(std::vector<std::string> folders) { m_gameProfileFolders = std::move(folders); }

private:
    // The remembered folder of Open's chooser, else the game's profile folder where there is one.
    std::string openStartFolder() const;
    // Open's steps before it asks for a path: a failure when the open stops there.
    Reported prepareOpen();
    // Open's steps once the path is known; an empty path is a cancelled chooser.
    void openPath(const std::string& path);
    // The whole profile at `path`; none when it is refused, which has been told with what stays open.
    std::optional<files::Bytes> acceptedProfile(const std::string& path);
    // Before a write over the open profile, given what reading it gave just now: when the file no
    // longer holds what Pitvault last read or wrote there, another program (the game) saved it, and
    // the user decides whose version wins. True when the write may go on.
    // `askedBefore`: this write asked about another save of the file a moment ago; set once this asks.
    bool goAheadOverChanges(const files::Bytes& onDisk, bool& askedBefore);
    // Writes the regions into the open profile, guarded against another program's save, and on success marks the
    // garages saved and says so.
    Reported writeIntoOpenProfile(const std::vector<files::Region>& regions);
    // Tells that another program's save met Pitvault's write at `path`, and what the user can do; `backedUp`: the
    // file as it was before the write is in the backups.
    void reportOvertaken(const std::string& path, OverwriteEnd end, bool backedUp);
    void reportWriteFailure(const std::string& path, const files::WriteFailure& outcome, bool saveWorks);

    // What becomes of the bytes a write is about to replace.
    enum class OldBytes { Kept, LostByChoice, Stop };
    // Before a write into the profile file at `path`: the file backed up or needing no backup, the
    // user choosing to save without one, or the write stopped.
    OldBytes backUpOrAsk(const std::string& path, const Result<files::Bytes>& onDisk);
    // A write into the open profile that failed part-way left Pitvault's own bytes in it: they are
    // what the file now holds, and no other program's save to ask about at the next write.
    void adoptPartWrite(const std::string& path, const files::WriteFailure& failure, OldBytes oldBytes);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    LoadedProfile& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
    ProfileBackups m_backups;
    std::vector<std::string> m_gameProfileFolders;
};

}  // namespace pitvault::app
