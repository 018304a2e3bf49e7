#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Controls.h"

namespace pitvault::app {

// The main window as the commands see it.
class View {
public:
    virtual ~View() = default;
    // Replaces all rows at once; a highlighted row stays at its position.
    virtual void setListRows(Garage garage, const std::vector<std::string>& rows) = 0;
    virtual std::optional<int> highlightedRow(Garage garage) const = 0;
    // Highlights a row as the program's own choice: the selection handler does not run for it.
    virtual void selectRow(Garage garage, int row) = 0;
    virtual void setListEnabled(Garage garage, bool enabled) = 0;
    virtual void setSlotButtonEnabled(Garage garage, SlotButton button, bool enabled) = 0;
    virtual void setToolButtonEnabled(ToolButton button, bool enabled) = 0;
    // `text` as the status line fits it to the window, and `whole`, the text before a path in it was shortened.
    virtual void setStatusText(const std::string& text, const std::string& whole) = 0;
    virtual int windowWidth() const = 0;
};

}  // namespace pitvault::app
