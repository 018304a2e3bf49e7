#pragma once

#include <optional>
#include <string>

#include "CommandContext.h"
#include "XnameCommands.h"

namespace pitvault::app {

// exportPreset, importPreset and changeSerPresetXname: a slot's build to and from the game's
// preset files, and the car of a serialized preset rewritten for another.
class PresetCommands {
public:
    PresetCommands(CommandContext& context, XnameCommands& xnames) : m_context(context), m_xnames(xnames) {}

    void exportPreset();
    void importPreset();
    void changeSerPresetXname();

private:
    // chgSerPreXnameOk: rewrites the file for `newXname` and saves it under a chosen name; false
    // keeps the dialog open.
    bool writeSerializedPreset(const std::string& path, const std::string& currentXname, std::int16_t sizeField,
                               const std::string& newXname);

    CommandContext& m_context;
    XnameCommands& m_xnames;
};

}  // namespace pitvault::app
