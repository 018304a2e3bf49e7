/*
 * Turns a folder path into scans of the car library, one worker thread at a time. A request,
 * whether from a caller or from a directory notice that has settled, ends in startReading, which
 * either starts the thread or marks that one more read is due. When the thread finishes, its
 * result is reported only if it is still current, and the scan's own folder list decides what is
 * watched next.
 */
#include "LibraryWatch.h"

#include <QStringList>
#include <QThread>
#include <utility>

#include "PathBytes.h"
#include "files/LocalFileSystem.h"
#include "files/PathText.h"

namespace pitvault::ui {

LibraryWatch::LibraryWatch() {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { startReading(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Notices at 0, 300 and 600 ms give one read at 700: restarting a running timer would let
        // a steady stream of changes postpone it.
        if (!m_settle.isActive()) {
            m_settle.start();
        }
    });
}

LibraryWatch::~LibraryWatch() {
    if (m_reading != nullptr) {
        m_reading->wait();
        delete m_reading;
    }
}

void LibraryWatch::follow(const std::string& folder) {
    m_folder = folder;
    // The coming read covers any change still settling.
    m_settle.stop();
    if (m_folder.empty()) {
        if (const QStringList watched = m_watcher.directories(); !watched.isEmpty()) {
            m_watcher.removePaths(watched);
        }
        return;
    }
    startReading();
}

void LibraryWatch::readAgain() {
    m_settle.stop();
    startReading();
}

void LibraryWatch::startReading() {
    if (m_folder.empty()) {
        return;
    }
    // Any number of requests during a read add up to one more.
    if (m_reading != nullptr) {
        m_readAgain = true;
        return;
    }
    m_readingFolder = m_folder;
    auto result = std::make_shared<library::LibraryScan>();
    m_result = result;
    // The thread works on its own copy of the folder and shares ownership of the result, so follow
    // can change m_folder meanwhile.
    m_reading = QThread::create([folder = m_readingFolder, result] {
        const files::LocalFileSystem fs;
        *result = library::scanLibrary(fs, folder);
    });
    // Emitted by the reading thread once its work is done, and taken here on the user-interface thread.
    connect(
        m_reading, &QThread::finished, this, [this] { readingEnded(); }, Qt::QueuedConnection);
    m_reading->start();
}

void LibraryWatch::readingEnded() {
    // finished is emitted just before the thread really ends, and a QThread must not be deleted
    // while running.
    m_reading->wait();
    delete m_reading;
    // Cleared before read is emitted, so a receiver that calls follow or readAgain starts a new
    // read at once.
    m_reading = nullptr;
    const std::shared_ptr<library::LibraryScan> result = std::move(m_result);
    if (m_readingFolder == m_folder && !m_readAgain) {
        watchFoldersOf(*result);
        emit read(*result);
    }
    if (std::exchange(m_readAgain, false)) {
        startReading();
    }
}

void LibraryWatch::watchFoldersOf(const library::LibraryScan& scan) {
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty()) {
        m_watcher.removePaths(watched);
    }
    QStringList folders;
    for (const std::string& name : scan.folders) {
        // The empty name stands for the library folder itself; with "/cars", "gt" gives
        // "/cars/gt".
        folders.append(pathToQt(name.empty() ? m_folder : m_folder + "/" + name));
    }
    if (const std::string above = files::folderPart(m_folder, files::hostPlatform()); scan.failure && !above.empty()) {
        folders.append(pathToQt(above));
    }
    if (!folders.isEmpty()) {
        m_watcher.addPaths(folders);
    }
}

}  // namespace pitvault::ui
