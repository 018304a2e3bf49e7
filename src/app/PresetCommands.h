#pragma once

#include <optional>
#include <string>

#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "XnameCommands.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// exportPreset, importPreset and changeSerPresetXname: a slot's build to and from the game's
// preset files, and the car of a serialized preset rewritten for another.
class PresetCommands {
public:
    PresetCommands(files::FileSystem& fs, Prompts& prompts, ProfileDocument& profile, SettingsTables& settings,
                   Selection& selection, StatusLine& statusLine, XnameCommands& xnames)
        : m_fs(fs),
          m_prompts(prompts),
          m_profile(profile),
          m_settings(settings),
          m_selection(selection),
          m_statusLine(statusLine),
          m_xnames(xnames) {}

    void exportPreset();
    void importPreset();
    // Import preset with the file already chosen (dropped on the slot's row).
    void importPresetAt(const SlotTarget& target, const std::string& path);
    void changeSerPresetXname();

private:
    // The dialog's OK: rewrites the file for `newXname` and saves it under a chosen name; a failure
    // keeps the dialog open.
    Reported chgSerPreXnameOk(const std::string& path, const std::string& currentXname, std::int16_t sizeField,
                              const std::string& newXname);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
    XnameCommands& m_xnames;
};

}  // namespace pitvault::app
