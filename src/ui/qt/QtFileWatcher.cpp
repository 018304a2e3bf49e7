#include "QtFileWatcher.h"

#include <QFileInfo>

#include "PathBytes.h"

namespace pitvault::ui {

QtFileWatcher::QtFileWatcher() {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &QtFileWatcher::fileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &QtFileWatcher::folderChanged);
}

void QtFileWatcher::watch(const std::string& path, std::function<void()> changed) {
    restart(std::move(changed));
    if (path.empty()) {
        return;
    }
    m_file = pathToQt(path);
    m_folder = QFileInfo(m_file).absolutePath();
    m_watcher.addPath(m_folder);
    rearm();
}

void QtFileWatcher::watchFolder(const std::string& folder, std::function<void()> changed) {
    restart(std::move(changed));
    m_folder = pathToQt(folder);
    m_watcher.addPath(m_folder);
}

void QtFileWatcher::restart(std::function<void()> changed) {
    if (const QStringList watched = m_watcher.files() + m_watcher.directories(); !watched.isEmpty()) {
        m_watcher.removePaths(watched);
    }
    m_changed = std::move(changed);
    m_file.clear();
    m_folder.clear();
}

void QtFileWatcher::fileChanged() {
    // A file removed or renamed away drops out of the watch; a new one may stand under its name already.
    if (!m_watcher.files().contains(m_file)) {
        rearm();
    }
    if (m_changed) {
        m_changed();
    }
}

// Any name in the folder may have changed, or the folder itself gone; the listener looks to know
// what became of the file it follows.
void QtFileWatcher::folderChanged() {
    rearm();
    if (m_changed) {
        m_changed();
    }
}

void QtFileWatcher::rearm() {
    if (m_watcher.files().contains(m_file)) {
        m_watcher.removePath(m_file);
    }
    if (QFileInfo::exists(m_file)) {
        m_watcher.addPath(m_file);
    }
}

}  // namespace pitvault::ui
