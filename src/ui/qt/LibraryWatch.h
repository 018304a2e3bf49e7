#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "library/LibraryScan.h"

class QThread;

namespace pitvault::ui {

// Reads the car library on a thread of its own, so that a large folder read for the first time leaves the window
// answering, and reads it again when a name in one of its folders changes: a file a file manager, a download or
// another Pitvault window added, changed or removed shows without a restart.
class LibraryWatch final : public QObject {
    Q_OBJECT

public:
    // From the first notice of a change to the new read: long enough for a copy of many files to count as one
    // change, short enough that a change shows within two seconds. Later notices don't put the read off.
    static constexpr int kSettleMs = 700;

    LibraryWatch();
    // Waits for a read under way: its thread must not outlive what it reports to.
    ~LibraryWatch() override;
    LibraryWatch(const LibraryWatch&) = delete;
    LibraryWatch& operator=(const LibraryWatch&) = delete;

    // Reads `folder` now and follows it from then on, in place of the folder followed before; an empty one follows
    // nothing.
    void follow(const std::string& folder);
    // Reads the followed folder again, as after a change Pitvault made there itself.
    void readAgain();

signals:
    // The library as it was read, on the user-interface thread; a read of a folder no longer followed is dropped.
    void read(const library::LibraryScan& scan);

private:
    void startReading();
    void readingEnded();
    // The folders the last read listed, and the one above the library while it is not there, so that it is seen
    // when it is made.
    void watchFoldersOf(const library::LibraryScan& scan);

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    std::string m_folder;
    // The read under way, its folder and what it gives; none between reads.
    QThread* m_reading = nullptr;
    std::string m_readingFolder;
    std::shared_ptr<library::LibraryScan> m_result;
    // A change, or another folder, came while a read was under way: one more read follows it.
    bool m_readAgain = false;
};

}  // namespace pitvault::ui

Q_DECLARE_METATYPE(pitvault::library::LibraryScan)
