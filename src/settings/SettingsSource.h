#pragma once

#include <optional>

#include "SettingsFile.h"
#include "files/FileSystem.h"

namespace pitvault::settings {

// The working folder's version as first looked at through this object. Loads that run back to back,
// with nothing asked or written between them, share one: for them one look at the folder is as good
// as one each.
class WorkingFolderLook {
public:
    std::optional<files::FileVersion> version(const files::FileSystem& fs) const;

private:
    mutable std::optional<std::optional<files::FileVersion>> m_seen;
};

// What a settings table in memory was last loaded from: the current file at a version, or neither
// name while the working folder stood at a version. Every Open loads the tables again, since another
// window may have written their files; while the files stand as they did, the table is kept after one
// look at the file or the folder instead of a read. A legacy file, a read that failed, or a version
// the system can't vouch for leaves nothing to go by, and the next load reads again.
class SettingsSource {
public:
    explicit SettingsSource(SettingsFileNames names) : m_names(names) {}

    // Whether the files stand as they did when the table took its last read; the working folder, when
    // there is need to, is looked at through `folder`.
    bool unchanged(const files::FileSystem& fs, const WorkingFolderLook& folder = {}) const;
    // Whether the table took its last read from the current file, which still stands as it was then. A table
    // taken while neither name held a file doesn't count: a file it stands in for is yet to be written.
    bool unchangedCurrentFile(const files::FileSystem& fs) const {
        return m_loaded && m_loaded->currentFile && unchanged(fs);
    }
    // readSettingsFile, with a look before it at what it is about to read.
    Result<SettingsRead> read(const files::FileSystem& fs);
    // The table now holds what the last read gave.
    void taken() { m_loaded = m_read; }
    // The table changed otherwise, or refused the read.
    void forget() { m_loaded.reset(); }

private:
    struct Mark {
        bool currentFile = false;
        files::FileVersion version;

        bool operator==(const Mark&) const = default;
    };

    std::optional<Mark> look(const files::FileSystem& fs) const;

    SettingsFileNames m_names;
    std::optional<Mark> m_loaded;
    std::optional<Mark> m_read;
};

}  // namespace pitvault::settings
