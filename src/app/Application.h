#pragma once

#include <array>
#include <functional>

#include "Command.h"
#include "CommandContext.h"
#include "PresetCommands.h"
#include "ProfileCommands.h"
#include "SlotCommands.h"
#include "WindowCommands.h"
#include "XnameCommands.h"

namespace pitvault::app {

// The program behind the window: the shared context, one object per command family, and the
// table through which the window runs a command.
class Application {
public:
    Application(files::FileSystem& fs, Prompts& prompts, Timers& timers);

    AppState& state() { return m_context.state; }
    const AppState& state() const { return m_context.state; }

    // loadUserXnames, then loadUserDirPaths: the settings the window needs before its controls
    // exist; false: the program must end.
    bool loadStartupSettings();
    void attachView(View& view) { m_context.attachView(view); }
    void setWallClock(WallClock clock) { m_context.wallClock = std::move(clock); }

    void run(Command command);
    // Open with a path the user gave outside the chooser: on the command line or by dropping a file.
    void openProfileAt(const std::string& path) { m_profile.openProfileAt(path); }

    // The events of the window.
    void activeTab(int tabIndex) { m_window.activeTab(tabIndex); }
    void loadSlots() { m_context.loadSlots(); }
    void fileLabelResizeCheck() { m_window.fileLabelResizeCheck(); }
    bool unsavedChanges() { return m_window.unsavedChanges(); }

    ProfileCommands& profile() { return m_profile; }
    SlotCommands& slotCommands() { return m_slots; }
    XnameCommands& xnameCommands() { return m_xnames; }
    PresetCommands& presetCommands() { return m_presets; }

private:
    CommandContext m_context;
    ProfileCommands m_profile{m_context};
    SlotCommands m_slots{m_context};
    XnameCommands m_xnames{m_context};
    PresetCommands m_presets{m_context, m_xnames};
    WindowCommands m_window{m_context, m_profile};
    std::array<std::function<void()>, kCommandCount> m_commands;
};

}  // namespace pitvault::app
