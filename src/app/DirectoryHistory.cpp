#include "DirectoryHistory.h"

#include <utility>

#include "settings/SettingsFile.h"

namespace pitvault::app {

namespace {

std::string keyName(DirKey key) {
    return std::string(kDirKeyNames[static_cast<std::size_t>(key)]);
}

// "//server/share" with either separator: the root of a Windows network share.
bool isShareRoot(std::string_view head, std::string_view separators) {
    const auto isSeparator = [separators](char c) { return separators.find(c) != std::string_view::npos; };
    if (head.size() < 5 || !isSeparator(head[0]) || !isSeparator(head[1])) {
        return false;
    }
    const std::string_view serverAndShare = head.substr(2);
    const std::size_t split = serverAndShare.find_first_of(separators);
    return split != std::string_view::npos && split > 0 && split + 1 < serverAndShare.size() &&
           serverAndShare.find_first_of(separators, split + 1) == std::string_view::npos;
}

// Puts the table of a read in place of `table`; a read that found no file leaves it. A file that can't be read or
// isn't an object leaves it too and gives the error box's text. Members of the file beyond the five folders are
// kept; a folder that is missing or not text counts as none remembered.
Result<void> takeTable(Result<settings::SettingsRead> read, nlohmann::ordered_json& table) {
    const Result<nlohmann::ordered_json*> object = settings::settingsObject(read);
    if (!object) {
        return fail(object.error());
    }
    if (*object == nullptr) {
        return {};
    }
    for (std::string_view name : kDirKeyNames) {
        auto& value = (**object)[std::string(name)];
        if (!value.is_string()) {
            value = "";
        }
    }
    table = std::move(**object);
    return {};
}

}  // namespace

std::string folderPart(std::string_view path, files::PathPlatform platform) {
    const std::string_view separators = platform == files::PathPlatform::Windows ? "/\\" : "/";
    const std::size_t cut = path.find_last_of(separators);
    if (cut == std::string_view::npos) {
        return {};
    }
    const std::string_view head = path.substr(0, cut);
    const bool windowsRoot = platform == files::PathPlatform::Windows &&
                             ((head.size() == 2 && head[1] == ':') || isShareRoot(head, separators));
    return std::string(head.empty() || windowsRoot ? path.substr(0, cut + 1) : head);
}

DirectoryHistory::DirectoryHistory() : m_table(nlohmann::ordered_json::object()) {
    for (std::string_view name : kDirKeyNames) {
        m_table[std::string(name)] = "";
    }
}

Result<void> DirectoryHistory::load(const files::FileSystem& fs) {
    m_readVersion.reset();
    // Taken before the read: a write that lands between the two makes the next look read the file again.
    const std::optional<files::FileVersion> version = fs.version(std::string(kDirHistoryFile));
    Result<settings::SettingsRead> read = settings::readSettingsFile(fs, {kDirHistoryFile, kDirHistoryLegacyFile});
    const bool currentFile = read && read->fileName == kDirHistoryFile;
    if (Result<void> taken = takeTable(std::move(read), m_table); !taken) {
        return taken;
    }
    if (currentFile) {
        m_readVersion = version;
    }
    return {};
}

std::string DirectoryHistory::folder(DirKey key) const {
    return m_table.at(keyName(key)).get<std::string>();
}

Result<void> DirectoryHistory::remember(files::FileSystem& fs, DirKey key, std::string_view chosenPath,
                                        files::PathPlatform platform) {
    std::string chosenFolder = folderPart(chosenPath, platform);
    // The lock only keeps two windows' writes apart. A folder that the table and the file already hold needs no
    // write, so a plain read of the file, whole since every writer puts it in place at once, takes in the other
    // windows' folders without the lock file being made and removed on every Open.
    if (m_table.at(keyName(key)) == chosenFolder) {
        const std::optional<files::FileVersion> version = fs.version(std::string(kDirHistoryFile));
        if (version && version == m_readVersion) {
            return {};
        }
        nlohmann::ordered_json table;
        Result<settings::SettingsRead> read = settings::readSettingsFile(fs, {kDirHistoryFile, kDirHistoryLegacyFile});
        if (read && read->fileName == kDirHistoryFile && takeTable(std::move(read), table).ok() &&
            table.at(keyName(key)) == chosenFolder) {
            m_table = std::move(table);
            m_readVersion = version;
            return {};
        }
    }
    m_readVersion.reset();
    Result<settings::LockedSettingsRead> locked =
        settings::lockAndReadSettingsFile(fs, {kDirHistoryFile, kDirHistoryLegacyFile});
    if (!locked) {
        return fail(locked.error());
    }
    // Only the current file needs no write when the folder is already in it.
    const bool currentFile = locked->read.fileName == kDirHistoryFile;
    // As for a load that finds no file, the table stands in for it.
    nlohmann::ordered_json table = m_table;
    if (const Result<void> taken = takeTable(std::move(locked->read), table); !taken) {
        return taken;
    }
    auto& folder = table[keyName(key)];
    if (folder != chosenFolder || !currentFile) {
        folder = std::move(chosenFolder);
        const std::string text =
            settings::formatSettingsText(table, settings::platformLineEnding(), settings::MemberValues::Compact);
        if (const Result<void> written = settings::writeSettingsText(fs, kDirHistoryFile, text); !written) {
            return written;
        }
    }
    m_table = std::move(table);
    return {};
}

}  // namespace pitvault::app
