#include "SettingsSource.h"

#include <string>
#include <string_view>

namespace pitvault::settings {

namespace {

// Both names of every settings file lie in the working folder.
constexpr const char* kWorkingFolder = ".";

// Nothing at all holds the name, not even a link: a link that leads nowhere may come to lead to a
// file made in another folder, which the working folder would never show.
bool nothingAt(const files::FileSystem& fs, std::string_view name) {
    const Result<files::FileStatus> status = fs.status(std::string(name));
    return status && status->kind == files::FileKind::Missing && !status->link;
}

}  // namespace

std::optional<files::FileVersion> WorkingFolderLook::version(const files::FileSystem& fs) const {
    if (!m_seen) {
        m_seen = fs.folderVersion(kWorkingFolder);
    }
    return *m_seen;
}

std::optional<SettingsSource::Mark> SettingsSource::look(const files::FileSystem& fs) const {
    if (const std::optional<files::FileVersion> file = fs.version(std::string(m_names.current))) {
        return Mark{true, *file};
    }
    const std::optional<files::FileVersion> folder = fs.folderVersion(kWorkingFolder);
    if (folder && nothingAt(fs, m_names.current) && nothingAt(fs, m_names.legacy)) {
        return Mark{false, *folder};
    }
    return std::nullopt;
}

bool SettingsSource::unchanged(const files::FileSystem& fs, const WorkingFolderLook& folder) const {
    if (!m_loaded) {
        return false;
    }
    const std::optional<files::FileVersion> now =
        m_loaded->currentFile ? fs.version(std::string(m_names.current)) : folder.version(fs);
    return now == m_loaded->version;
}

Result<SettingsRead> SettingsSource::read(const files::FileSystem& fs) {
    m_loaded.reset();
    // Looked at before the read: a write or a new file landing during it changes what was looked at.
    m_read = look(fs);
    Result<SettingsRead> read = readSettingsFile(fs, m_names);
    const bool tookWhatWasSeen =
        read && m_read && (m_read->currentFile ? read->fileName == m_names.current : !read->found());
    if (!tookWhatWasSeen) {
        m_read.reset();
    }
    return read;
}

}  // namespace pitvault::settings
