#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "library/LibraryRows.h"

namespace pitvault::app {

// The main window as the commands see it.
class View {
public:
    virtual ~View() = default;
    // Replaces all rows at once; a highlighted row stays at its position.
    virtual void setListRows(Garage garage, const std::vector<std::string>& rows) = 0;
    // Highlights a row as the program's own choice, which the window does not report back as the user's.
    virtual void selectRow(Garage garage, int row) = 0;
    virtual void setListEnabled(Garage garage, bool enabled) = 0;
    // Brings the garage's tab to the front.
    virtual void showGarage(Garage garage) = 0;
    virtual void setSlotButtonEnabled(Garage garage, SlotButton button, bool enabled) = 0;
    virtual void setToolButtonEnabled(ToolButton button, bool enabled) = 0;
    // What Undo and Redo would take back or make again; empty when there is nothing, which turns them off.
    virtual void setEditSteps(const std::optional<std::string>& undoWhat,
                              const std::optional<std::string>& redoWhat) = 0;
    // The open profile's file name, and whether the garages hold changes the file doesn't; none without a profile.
    virtual void setDocument(const std::optional<std::string>& fileName, bool modified) = 0;
    // `text` as the status line fits and shows it (text::shownText), and `whole`, the same before a path in it
    // was shortened.
    virtual void setStatusText(const std::string& text, const std::string& whole) = 0;
    virtual int windowWidth() const = 0;
    // The car library's rows, each beside the car file it shows (its path, kind and time), and the line under them,
    // which tells in whole sentences what the library holds that is no car and what could not be read. A window
    // without the library's panel shows none of it.
    virtual void setLibrary(const std::vector<library::LibraryRow>&, const std::vector<library::LibraryCar>&,
                            const std::string&) {}
    // The library folder, or what it holds, changed through a command: the window scans it again and hands the scan
    // to Application::showLibrary. A window without the library's panel scans nothing.
    virtual void rescanLibrary() {}
};

}  // namespace pitvault::app
