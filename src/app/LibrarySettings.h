#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "settings/SettingsTable.h"

namespace pitvault::app {

inline constexpr std::string_view kLibrarySettingsFile = "Pitvault_library.json";
// The library folder while none was chosen: in the working folder, beside the settings files and the backups.
inline constexpr std::string_view kDefaultLibraryFolder = "Pitvault_library";
inline constexpr std::string_view kLibraryFolderMember = "libraryFolder";
inline constexpr std::string_view kPanelShownMember = "panelShown";

// The library settings file: an object with the chosen library folder (empty while none was chosen) and whether the
// library's panel is shown; other members are kept where they stand. It has no older name. With no file the table
// stands in for it.
struct LibrarySettingsFile {
    using Table = nlohmann::ordered_json;
    static constexpr settings::SettingsFileNames kNames{kLibrarySettingsFile, kLibrarySettingsFile};
    static constexpr settings::MissingFile kMissingFile = settings::MissingFile::KeepsTable;

    // The file's object with a folder that is missing or not text as none chosen, and a shown state that is missing
    // or not true or false as shown, added after the file's members when missing.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName);
    // Each member's value whole on its line.
    static std::string format(const Table& table);
};

// Where the car library is and whether its panel is shown, remembered across runs and shared by every window.
class LibrarySettings {
public:
    LibrarySettings();

    // Replaces the table from the file; no file keeps the table, at first no folder chosen and the panel shown.
    // Fails with the error box's text for a file that can't be read or used.
    Result<void> load(const files::FileSystem& fs);
    // The folder chosen, or kDefaultLibraryFolder while none was.
    std::string folder() const;
    bool panelShown() const;
    // Under the file's lock the file is read again as load reads it (the table stands in for a missing file) and,
    // when it holds another value, written whole with this one changed; the table then is the file as it is now,
    // other windows' changes included. When nothing could be written, the table stays as it was and the failure is
    // the error box's text.
    Result<void> setFolder(files::FileSystem& fs, const std::string& folder);
    Result<void> setPanelShown(files::FileSystem& fs, bool shown);

private:
    Result<void> set(files::FileSystem& fs, std::string_view member, const nlohmann::ordered_json& value);

    settings::SettingsTable<LibrarySettingsFile> m_file;
};

}  // namespace pitvault::app
