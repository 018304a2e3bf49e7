#pragma once

#include "AppState.h"
#include "Controls.h"
#include "Prompts.h"
#include "Timers.h"
#include "View.h"
#include "files/FileSystem.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// Every command of the program. Commands take no arguments: they read what they need from the
// state, the view and the user, and only change the model once nothing can refuse any more.
class Application {
public:
    Application(files::FileSystem& fs, Prompts& prompts, Timers& timers);

    const AppState& state() const { return m_state; }
    // The garages and flags are shared with the slot commands, which change them in place.
    AppState& state() { return m_state; }

    // Reads the settings the window needs before its controls exist; false: the program must end.
    bool loadStartupSettings();
    void attachView(View& view) { m_view = &view; }

    void openProfile();
    // True when the garages are now in the open profile file.
    bool saveProfile();
    void saveProfileAs();
    void reloadProfile();

    void exportSlot();
    void importSlot();
    void clearSlot();
    void moveSlotUp();
    void moveSlotDown();
    void exportPreset();
    void importPreset();
    void addXnameSolo();
    void changeSerPresetXname();

    void aboutDlg();
    void activeTab(int tabIndex);
    void loadSlots();
    // Runs on every geometry change of the window: a new width re-fits the file line.
    void fileLabelResizeCheck();
    // Runs when the user closes the window; true when the window may close.
    bool unsavedChanges();

private:
    static constexpr const char* kErrorTitle = "Error";

    bool loadUserXnames();
    bool loadSlotPresetNames();
    void enableProfileControls();
    void myCarsListboxPopulate();
    void careerListboxPopulate();
    void setStatus(std::string text);
    void openFileLabel();
    std::string fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const;
    bool statusShowsPresetDetails() const;
    void showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix = {});
    void showPresetDetails(const presets::PresetRecord& record);
    void rememberFolder(ui::DirKey key, const std::string& chosenPath);
    void cancelFileLabelTimers();
    void reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    Timers& m_timers;
    View* m_view = nullptr;
    AppState m_state;
};

}  // namespace pitvault::app
