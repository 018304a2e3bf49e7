#include "ProfileFollower.h"

#include "DirectoryHistory.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "files/PathText.h"
#include "text/ShownText.h"

namespace pitvault::app {

void ProfileFollower::commandEnded() {
    if (--m_commandsRunning > 0 || m_stopped) {
        return;
    }
    if (m_watcher && m_profile.isOpen() && m_profile.path() != m_watchedPath) {
        m_watchedPath = m_profile.path();
        m_watcher->watch(m_watchedPath, [this] { changed(); });
    }
    if (m_lookWaiting) {
        m_lookWaiting = false;
        lookAtFile();
    }
}

void ProfileFollower::stop() {
    m_stopped = true;
    m_lookWaiting = false;
    cancelSettling();
    if (m_watcher) {
        m_watcher->watch({}, {});
    }
}

void ProfileFollower::changed() {
    if (m_stopped) {
        return;
    }
    if (m_settleTimer) {
        m_timers.cancel(*m_settleTimer);
    }
    m_settleTimer = m_timers.startOneShot(kSettleMs, [this] { settled(); });
    // Set by the first notice of a burst and not moved by later ones. With notices at 0, 400, 800,
    // 1200 and 1600 ms the settle timer would fire at 2100, so this one fires first, at 2000.
    if (!m_deadlineTimer) {
        m_deadlineTimer = m_timers.startOneShot(kLongestSettleMs, [this] { settled(); });
    }
}

void ProfileFollower::cancelSettling() {
    for (std::optional<TimerHandle>* timer : {&m_settleTimer, &m_deadlineTimer}) {
        if (*timer) {
            m_timers.cancel(**timer);
            timer->reset();
        }
    }
}

void ProfileFollower::settled() {
    // Whichever of the two timers fired, the change is looked at once; the next notice starts a new wait.
    cancelSettling();
    if (m_commandsRunning > 0) {
        m_lookWaiting = true;
        return;
    }
    lookAtFile();
}

void ProfileFollower::lookAtFile() {
    if (!m_profile.isOpen()) {
        return;
    }
    watchAgain();
    // The question below runs the event loop too: a change seen under it waits like one under a command.
    commandStarted();
    if (std::optional<DiskState> change = m_profile.newChangeOnDisk(); change) {
        if (change->kind != DiskState::Kind::WholeProfile) {
            tellNotWhole(change->kind);
        } else if (!m_profile.isDirty()) {
            readIn(std::move(change->bytes));
        } else if (m_prompts.askReloadOrKeep("File changed on disk",
                                             text::shownText(m_profile.path()) +
                                                 " was changed by another program. Reload it and lose your changes "
                                                 "here?")) {
            // The file as it is after the question, which may have taken long.
            DiskState now = m_profile.readDiskState();
            if (now.kind == DiskState::Kind::WholeProfile) {
                readIn(std::move(now.bytes));
            } else {
                tellNotWhole(now.kind);
            }
        }
    }
    commandEnded();
}

void ProfileFollower::watchAgain() {
    if (!m_watcher) {
        return;
    }
    const auto isFolder = [this](const std::string& folder) {
        const Result<files::FileStatus> found = m_fs.status(folder);
        return found && found->kind == files::FileKind::Folder;
    };
    const std::string& path = m_profile.path();
    std::string folder = files::folderPart(path, m_pathPlatform);
    for (bool profilesOwn = true;; profilesOwn = false) {
        if (isFolder(folder)) {
            if (profilesOwn) {
                m_watcher->watch(path, [this] { changed(); });
            } else {
                m_watcher->watchFolder(folder, [this] { changed(); });
            }
            // Windows keeps a removed folder that a watch holds until the watch ends, so ending the
            // one before may be what made the folder go: it counts as there only if it still is.
            if (isFolder(folder)) {
                return;
            }
        }
        std::string above = files::folderPart(folder, m_pathPlatform);
        if (above.empty() || above == folder) {
            break;
        }
        folder = std::move(above);
    }
    // No folder on the way is there, as when its whole drive is gone: the profile's own name is all
    // that is left to watch.
    m_watcher->watch(path, [this] { changed(); });
}

void ProfileFollower::readIn(files::Bytes bytes) {
    // The rows name cars and builds by the settings files, which the other program may have changed too.
    if (!m_settings.loadPresetHistoryAndUserXnames()) {
        return;
    }
    const std::string path = m_profile.path();
    m_profile.open(path, std::move(bytes));
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("", std::string(files::lastPathComponent(path, m_pathPlatform)),
                                  " changed on disk: reloaded");
}

void ProfileFollower::tellNotWhole(DiskState::Kind kind) {
    const std::string name(files::lastPathComponent(m_profile.path(), m_pathPlatform));
    if (kind == DiskState::Kind::Gone) {
        m_statusLine.showTimedMessage("", name, " is no longer on disk: not reloaded");
    } else if (kind == DiskState::Kind::Unreadable) {
        m_statusLine.showTimedMessage("", name, " changed on disk and can't be read: not reloaded");
    } else {
        m_statusLine.showTimedMessage("", name, " changed on disk and is no longer a whole profile: not reloaded");
    }
}

}  // namespace pitvault::app
