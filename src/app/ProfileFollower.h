#pragma once

#include <optional>
#include <string>

#include "CommandContext.h"
#include "FileWatcher.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Timers.h"
#include "files/FileSystem.h"
#include "files/PathPlatform.h"

namespace pitvault::app {

class Selection;
class SettingsTables;
class StatusLine;

// Follows the open profile on disk, where the game saves it while Pitvault has it open. When the
// file becomes another whole profile, the garages are read again at once if nothing here is
// unsaved, and the user is asked first if something is; a file that is no whole profile any more is
// only told of, and Save goes on refusing to write into it. Pitvault's own writes leave the file
// holding the bytes it knows, so they are never taken for a change. While the profile's folder is
// gone, the nearest folder above it that is there is watched, so that a profile made again under
// its name is followed like any save.
class ProfileFollower {
public:
    // Long enough for a save made in several writes, or a new file renamed over the name, to count
    // as one change.
    static constexpr int kSettleMs = 500;
    // The longest a change waits from its first notice: another program that keeps making or renaming files in
    // the profile's folder must not keep the game's save from being shown.
    static constexpr int kLongestSettleMs = 2000;

    ProfileFollower(const CommandContext& context, Timers& timers)
        : m_fs(context.fs),
          m_prompts(context.prompts),
          m_timers(timers),
          m_profile(context.profile),
          m_settings(context.settings),
          m_selection(context.selection),
          m_statusLine(context.statusLine) {}

    void attachWatcher(FileWatcher& watcher) { m_watcher = &watcher; }
    // The rules by which a folder above the profile is found.
    void setPathPlatform(files::PathPlatform platform) { m_pathPlatform = platform; }

    // A command's dialogs and questions run the event loop, where a change may be seen: it waits
    // until the command ends, so that nothing reads the garages in again under a command.
    void commandStarted() { ++m_commandsRunning; }
    // Watches the profile that is open now, and looks at a change that waited.
    void commandEnded();
    // The window closes: nothing is looked at or asked any more.
    void stop();

private:
    // The watcher's call: the change is looked at once the file has been still for kSettleMs, or
    // kLongestSettleMs after the first notice, whichever comes first.
    void changed();
    void settled();
    void cancelSettling();
    void lookAtFile();
    // The system drops a watch whose folder is removed: every look watches again, the profile while
    // its folder is there, or else the nearest folder above it that is, whose notice tells when the
    // way back to the profile is made.
    void watchAgain();
    // Reads the garages in from `bytes`, the file as it is now, with the same slots selected.
    void readIn(files::Bytes bytes);
    void tellNotWhole(DiskState::Kind kind);

    const files::FileSystem& m_fs;
    Prompts& m_prompts;
    Timers& m_timers;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
    FileWatcher* m_watcher = nullptr;
    files::PathPlatform m_pathPlatform = files::hostPlatform();
    std::string m_watchedPath;
    std::optional<TimerHandle> m_settleTimer;
    std::optional<TimerHandle> m_deadlineTimer;
    int m_commandsRunning = 0;
    bool m_lookWaiting = false;
    bool m_stopped = false;
};

}  // namespace pitvault::app
