#pragma once

#include <cstddef>
#include <string>

#include "CommandContext.h"
#include "EditHistory.h"

namespace pitvault::app {

// undo and redo: the garage edits taken back and made again, one at a time.
class EditCommands {
public:
    explicit EditCommands(const CommandContext& context)
        : m_profile(context.profile), m_selection(context.selection), m_statusLine(context.statusLine) {}

    void undo();
    void redo();

private:
    // The slot the edit touched is selected on its tab, and the window shows the garages as they are now.
    void show(const EditStep& step, std::size_t row, const std::string& done);

    ProfileDocument& m_profile;
    Selection& m_selection;
    StatusLine& m_statusLine;
};

}  // namespace pitvault::app
