#pragma once

#include <optional>
#include <string>

#include "CommandContext.h"
#include "PresetFileSteps.h"
#include "Prompts.h"
#include "SlotTarget.h"
#include "XnameSteps.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// exportPreset, importPreset and changeSerPresetXname: a slot's build to and from the game's
// preset files, and the car of a serialized preset rewritten for another.
class PresetCommands final : public PresetFileSteps {
public:
    // A preset's car that Pitvault doesn't know is added with the add-XNAME dialog, and the serialized preset's
    // dialog starts with the XNAME added last.
    PresetCommands(const CommandContext& context, XnameSteps& xnames)
        : m_fs(context.fs),
          m_prompts(context.prompts),
          m_profile(context.profile),
          m_settings(context.settings),
          m_selection(context.selection),
          m_statusLine(context.statusLine),
          m_xnames(xnames) {}

    void exportPreset();
    void importPreset();
    // Import preset with the file already chosen (dropped on the slot's row, or a library's row taken).
    void importPresetAt(const SlotTarget& target, const std::string& path) override;
    ImportCheck<PresetFileImport> checkPresetImport(const std::string& path) override;
    void putPresetImport(const SlotTarget& target, const PresetFileImport& import) override;
    void rememberPresetImport(const PresetFileImport& import, const std::string& path) override;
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
    XnameSteps& m_xnames;
};

}  // namespace pitvault::app
