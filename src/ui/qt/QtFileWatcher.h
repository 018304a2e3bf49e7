#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

#include "app/FileWatcher.h"

namespace pitvault::ui {

// The system's change notices for one file and its folder, or for a folder alone. A file watch
// follows the file itself, so when a save renames a new file over the name, the folder's notice
// moves the watch to it. The system drops a path once it is removed, and the notice that tells of
// it is passed on like any other.
class QtFileWatcher final : public QObject, public app::FileWatcher {
    Q_OBJECT

public:
    QtFileWatcher();
    void watch(const std::string& path, std::function<void()> changed) override;
    void watchFolder(const std::string& folder, std::function<void()> changed) override;

private:
    // Ends the watch there is and takes `changed` as the listener of the next.
    void restart(std::function<void()> changed);
    void fileChanged();
    void folderChanged();
    // Watches the file now under the name, if there is one.
    void rearm();

    QFileSystemWatcher m_watcher;
    QString m_file;
    QString m_folder;
    std::function<void()> m_changed;
};

}  // namespace pitvault::ui
