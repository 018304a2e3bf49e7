#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Controls.h"
#include "Timers.h"
#include "View.h"
#include "core/GarageSlot.h"
#include "presets/PresetHistory.h"
#include "uirules/StatusLineText.h"

namespace pitvault::app {

// The status line under the lists: the open profile's file line, the timed messages of the
// commands, a selected build's preset details with the two timers that take them back, and what a chosen row of
// the car library holds.
class StatusLine {
public:
    explicit StatusLine(Timers& timers) : m_timers(timers) {}
    void attachView(View& view) { m_view = &view; }
    // The path rules that paths are fitted to the window by.
    void setPathPlatform(files::PathPlatform platform) { m_pathPlatform = platform; }

    // The profile just opened, which the file line names from now on.
    void setOpenFile(std::string path) { m_openFile = std::move(path); }
    // openFileLabel: the file line, or nothing without an open profile.
    void openFileLabel();
    // The file line fitted again to a new window width.
    void fitToWindowWidth();
    // The prefix, the path in the form that fits the window, and the suffix.
    std::string fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const;
    // showTimedMessage: an operation's message for 5000 ms, which no selection or tab change cuts short.
    void showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix = {});
    // The preset name and date of a selected build, then its last path, then the file line again.
    void showPresetDetails(const presets::PresetRecord& record);
    // The line as a newly chosen slot of `garage` leaves it: the details of its build when the preset history knows
    // it (`known`), else the file line where a build's details or an empty My Cars slot ask for it.
    void showSlotDetails(Garage garage, const core::GarageSlot& slot, const presets::PresetRecord* known);
    // What a chosen library row's file holds, `text` then the file's path, on one line; the file line comes back
    // 7000 ms later, as after a build's details.
    void showLibraryDetails(const std::string& text, const std::string& path);
    // A selection or a tab change ends a build's or a library file's details: the lines after them are not to follow.
    void cancelDetailTimers();
    bool showsDetails() const;

private:
    // What the status line shows, set with every text it shows, so that the words of a path on it never pass for
    // another kind of line.
    enum class Shown {
        FileLine,
        TimedMessage,
        // A selected build's name and date, then its last path: the two lines of its details.
        PresetDetails,
        PresetLastPath,
        // What a chosen library row's file holds.
        LibraryDetails,
    };

    // `whole` is the text before a path in it was shortened to fit; empty when nothing was shortened. What the
    // status line then shows of both is their shownText.
    void show(Shown shown, const std::string& text, const std::string& whole = {});

    Timers& m_timers;
    // None before the first profile is opened.
    std::optional<std::string> m_openFile;
    View* m_view = nullptr;
    files::PathPlatform m_pathPlatform = files::hostPlatform();
    Shown m_shown = Shown::FileLine;
    // The timers of a build's details that bring its path line and then the file line, or of a library file's
    // details that bring the file line.
    std::vector<TimerHandle> m_detailTimers;
    // The window width the file line was last fitted to; none before the window is first shown.
    std::optional<int> m_fittedWidth;
};

}  // namespace pitvault::app
