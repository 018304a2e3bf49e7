#pragma once

#include <optional>
#include <string>

#include "ImportCheck.h"
#include "SlotTarget.h"
#include "presets/PerformanceTables.h"
#include "presets/PresetFile.h"
#include "xname/XnameHash.h"

namespace pitvault::app {

// A preset file's build as Import preset takes it into a slot, every check passed and every question answered.
struct PresetFileImport {
    // The car, by its hash as the slot keeps it.
    xname::HashBytes hash{};
    presets::PresetData presetData{};
    std::string presetName;
    // The performance block the user's choice writes; none when the slot keeps its own.
    std::optional<presets::PerformanceTable> performance;
};

// What the library commands take from the preset commands: Import preset whole, or in its steps, so that several
// files are checked and asked about before the first of them goes in and all of them are one edit.
class PresetFileSteps {
public:
    // Import preset with the file already chosen.
    virtual void importPresetAt(const SlotTarget& target, const std::string& path) = 0;
    // Import preset's reading, checks and questions for the preset file at `path`, nothing changed yet: the file
    // read and its car named (an unknown one added in the add-XNAME dialog, or the import stopped, which the status
    // line says), then the performance dialog.
    virtual ImportCheck<PresetFileImport> checkPresetImport(const std::string& path) = 0;
    // A checked build put into `target`, no edit recorded: the caller records one edit for all it puts in.
    virtual void putPresetImport(const SlotTarget& target, const PresetFileImport& import) = 0;
    // What Import preset keeps of a build taken in from `path`: the file's folder for the next chooser, the build in
    // the preset history; and the add-XNAME dialog and the serialized tool start afresh.
    virtual void rememberPresetImport(const PresetFileImport& import, const std::string& path) = 0;

protected:
    ~PresetFileSteps() = default;
};

}  // namespace pitvault::app
