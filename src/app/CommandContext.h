#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AppState.h"
#include "Prompts.h"
#include "Timers.h"
#include "View.h"
#include "WallClock.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// The selected slot of the active garage, as every slot command takes it when it starts.
struct SlotTarget {
    Garage garage;
    std::size_t index;
    core::GarageSlot& slot;

    // The number the user sees.
    std::size_t number() const { return index + 1; }
};

// What every command family shares: the state, the four ports and the follow-ups that end the
// commands (refill the lists, run the selection rules, remember a folder, show a timed message,
// report a failure).
class CommandContext {
public:
    CommandContext(files::FileSystem& fs, Prompts& prompts, Timers& timers);

    AppState state;
    files::FileSystem& fs;
    Prompts& prompts;
    Timers& timers;
    // The local time that profile backups are named by.
    WallClock wallClock = systemLocalNow;

    void attachView(View& view) { m_view = &view; }
    View& view() const { return *m_view; }

    // The selected slot of the active garage; none without an open profile or shown garage.
    std::optional<SlotTarget> selectedSlot();

    // The error box every command uses.
    void reportError(const std::string& text);

    // Reads a whole file that must hold exactly `size` bytes; `what` names such a file for the
    // message ("a slot file"). Empty after the failure was reported.
    std::optional<files::Bytes> readExactFile(const std::string& path, std::size_t size, const std::string& what);
    // Creates or replaces a file whole (files::saveWholeFile); on failure, the text for the error box,
    // which says why and that the file is unchanged or was not created.
    std::optional<std::string> writeWholeFile(const std::string& path, const files::Bytes& bytes);

    // Reload the settings files a command depends on; false after the failure was reported.
    bool loadUserXnames();
    bool loadSlotPresetNames();
    // slotPresetNameHash: registers a build that just went through `filePath` in the preset history; a history that
    // can't be written is reported, and the command's own work stands.
    void registerBuild(std::span<const std::uint8_t> presetData, std::string presetName, const std::string& filePath);
    // Stores the folder of a chosen file for the next chooser of its kind (saveUserDirPaths).
    void rememberFolder(ui::DirKey key, const std::string& chosenPath);
    std::string rememberedFolder(ui::DirKey key) const;

    // myCarsListboxPopulate and careerListboxPopulate: both lists, My Cars first.
    void refillLists();
    void myCarsListboxPopulate();
    void careerListboxPopulate();
    // loadSlots: the selection rules of the active garage.
    void loadSlots();

    // The status line.
    void setStatus(std::string text);
    void openFileLabel();
    std::string fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const;
    void showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix = {});
    void cancelFileLabelTimers();
    bool statusShowsPresetDetails() const;

private:
    void showPresetDetails(const presets::PresetRecord& record);

    View* m_view = nullptr;
};

}  // namespace pitvault::app
