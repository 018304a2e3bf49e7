#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/FileSystem.h"
#include "settings/SettingsTable.h"

namespace pitvault::presets {

inline constexpr std::string_view kPresetHistoryFile = "Pitvault_presetHistory.json";
// The older form of the history, whose values are plain preset names; read only while the history file is missing.
inline constexpr std::string_view kPresetHistoryLegacyFile = "Pitvault_slotPresetNames.txt";

struct PresetRecord {
    std::string presetName;
    std::string lastPath;
    std::string lastDate;

    bool operator==(const PresetRecord&) const = default;
};

// The name a build takes from its file when none was given: the last path component without its last extension.
// A component with nothing but points before its last point has no extension (".bin" stays ".bin").
std::string presetNameFromPath(std::string_view path);

using PresetEntry = std::pair<std::string, PresetRecord>;

// The preset history file: an object of records by preset digest; in the legacy form a record is a plain preset
// name. With neither file the table stands in for the history file.
struct PresetHistoryFile {
    using Table = std::vector<PresetEntry>;
    static constexpr settings::SettingsFileNames kNames{kPresetHistoryFile, kPresetHistoryLegacyFile};
    static constexpr settings::MissingFile kMissingFile = settings::MissingFile::KeepsTable;

    // The records in the file's order.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName);
    // Each record spread over lines of its own, in the table's order.
    static std::string format(const Table& table);
};

// Builds the program has moved through a file, keyed by preset digest, in insertion order.
class PresetHistory {
public:
    using Entry = PresetEntry;

    PresetHistory() = default;
    // A copy's index would view the digests of the table it was copied from.
    PresetHistory(const PresetHistory&) = delete;
    PresetHistory& operator=(const PresetHistory&) = delete;
    PresetHistory(PresetHistory&&) = default;
    PresetHistory& operator=(PresetHistory&&) = default;

    // The record of a digest, or nullptr when the build has no history.
    const PresetRecord* find(const std::string& digest) const;

    const std::vector<Entry>& records() const { return m_file.table(); }

    // Replaces the table with the history file, or with the legacy file while the history file is missing; with
    // neither file the table is kept. A file that can't be read or has the wrong shape leaves the table as it was
    // and fails with the error box's text. Files that stand as they did at the last load are not read again;
    // the working folder, when there is need to, is looked at through `folder`.
    Result<void> load(const files::FileSystem& fs, const settings::WorkingFolderLook& folder = {});

    // Remembers a build that was just read from or written to `filePath`. An empty name is taken
    // from the path. Under the history file's lock the file is read again as load reads it (the table stands in for
    // a missing file), gains or replaces this one record, and is written whole, ordered by preset name; the table
    // then is what was written, records of other windows included. A known build keeps its place among equal names.
    // When nothing could be written, the table stays as it was and the error box's text is the failure.
    Result<void> registerBuild(files::FileSystem& fs, std::span<const std::uint8_t> presetData, std::string presetName,
                               const std::string& filePath);

private:
    // Indexes the records by digest, after the table was replaced.
    void index();

    settings::SettingsTable<PresetHistoryFile> m_file;
    // Each digest's position in the records. The keys view the digests held there, which stay in place: the table
    // is only ever replaced whole, and a move takes its storage along.
    std::unordered_map<std::string_view, std::size_t> m_positions;
};

}  // namespace pitvault::presets
