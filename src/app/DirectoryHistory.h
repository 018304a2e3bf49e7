#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "files/PathPlatform.h"
#include "settings/SettingsTable.h"

namespace pitvault::app {

inline constexpr std::string_view kDirHistoryFile = "Pitvault_userDirHistory.json";
inline constexpr std::string_view kDirHistoryLegacyFile = "Pitvault_userDirPaths.txt";

// What each kind of file chooser last opened, in the order the file keeps them.
enum class DirKey { OpenProfile, ImportPreset, ExportPreset, ImportSlot, ExportSlot };

inline constexpr std::array<std::string_view, 5> kDirKeyNames{"openProfileDir", "importPresetDir", "exportPresetDir",
                                                              "importSlotDir", "exportSlotDir"};

// The directory history file: an object with the five folders, whose other members are kept where they stand.
// With neither file the table stands in for the history file.
struct DirectoryHistoryFile {
    using Table = nlohmann::ordered_json;
    static constexpr settings::SettingsFileNames kNames{kDirHistoryFile, kDirHistoryLegacyFile};
    static constexpr settings::MissingFile kMissingFile = settings::MissingFile::KeepsTable;

    // The file's object with each of the five folders that is missing or not text as none remembered, added after
    // the file's members when missing.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName);
    // Each member's value whole on its line.
    static std::string format(const Table& table);
};

// The folder each chooser starts in, remembered across runs.
class DirectoryHistory {
public:
    DirectoryHistory();

    // Replaces the table from the history file (or its legacy name); no file keeps the table, at first
    // the empty folders. Fails with the error box's text for a file that can't be read or used. A file
    // that stands as it did at the last load is not read again.
    Result<void> load(const files::FileSystem& fs);
    // Empty when no folder is remembered.
    std::string folder(DirKey key) const;
    // Remembers the folder of a chosen file. Under the history file's lock the file is read again as load reads it
    // (the table stands in for a missing file) and, when its folder of that kind differs or it is the legacy file,
    // written whole with this one folder changed; members beyond the five folders keep their place and are written
    // each on one line. The table then is the file as it is now, folders of other windows included. When nothing
    // could be written, the table stays as it was and the failure is the error box's text.
    Result<void> remember(files::FileSystem& fs, DirKey key, std::string_view chosenPath, files::PathPlatform platform);

private:
    settings::SettingsTable<DirectoryHistoryFile> m_file;
};

}  // namespace pitvault::app
