#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

#include "app/FileWatcher.h"

namespace pitvault::ui {

// The system's change notices for one file and its folder. A file watch follows the file itself, so
// when a save renames a new file over the name, the folder's notice moves the watch to it.
class QtFileWatcher final : public QObject, public app::FileWatcher {
    Q_OBJECT

public:
    QtFileWatcher();
    void watch(const std::string& path, std::function<void()> changed) override;

private:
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
