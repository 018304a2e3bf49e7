#pragma once

#include <optional>
#include <span>
#include <string>

#include "LoadedProfile.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// exportSlot, importSlot, clearSlot, moveSlotUp and moveSlotDown: the selected slot of the active
// garage, to and from slot files, cleared, or moved within its garage.
class SlotCommands {
public:
    SlotCommands(files::FileSystem& fs, Prompts& prompts, LoadedProfile& profile, SettingsTables& settings,
                 Selection& selection, StatusLine& statusLine)
        : m_fs(fs),
          m_prompts(prompts),
          m_profile(profile),
          m_settings(settings),
          m_selection(selection),
          m_statusLine(statusLine) {}

    void exportSlot();
    void importSlot();
    void clearSlot();
    void moveSlotUp();
    void moveSlotDown();

private:
    void moveSlot(int step);
    // Write the export's files; the status message's ending, or the error box's text.
    Result<std::string> writeMyCarsSlotFile(const std::string& path, const files::Bytes& record);
    Result<std::string> writeCareerPair(const std::string& path, const files::Bytes& record,
                                        std::span<const std::uint8_t> inventory);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    LoadedProfile& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
};

}  // namespace pitvault::app
