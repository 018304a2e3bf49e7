#include "PresetCommands.h"

#include "core/SlotRules.h"
#include "presets/PerformanceTables.h"
#include "presets/PresetFile.h"
#include "presets/PresetHistory.h"
#include "presets/SerializedPreset.h"
#include "ui/logic/ExportPresetForm.h"
#include "xname/BuiltInXnames.h"

namespace pitvault::app {

namespace {

const FileType kPresetFileType{"NFSU2 Binary Preset", "*.bin *.BIN"};
// A serialized preset is a few kilobytes; anything far larger is not one.
constexpr std::size_t kSerializedPresetMaxSize = 16 * 1024 * 1024;

std::string upperCased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

void PresetCommands::exportPreset() {
    CommandContext& c = m_context;
    const std::optional<SlotTarget> target = c.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = c.prompts.chooseFileToSave(
        {"Export preset", {kPresetFileType}, c.rememberedFolder(ui::DirKey::ExportPreset), "bin"});
    if (path.empty()) {
        return;
    }
    if (!c.state.catalogue.isKnownXname(target->slot.displayName)) {
        // The export goes on whether the user adds the car or not; an added car names the slot at once.
        m_xnames.addXnameDlg();
    }
    const std::string xname = target->slot.displayName;
    const std::optional<PresetExportChoice> choice = c.prompts.exportPresetDialog(ui::defaultPresetName(path), xname);
    if (!choice) {
        return;
    }
    const std::string presetName = upperCased(choice->presetName);
    const core::SlotRecord& record = target->slot.record;
    const presets::PresetFileBytes file =
        presets::buildPresetFile(record.presetData(), xname, presetName, choice->sponsorCar, choice->performanceLevel);
    if (const auto failure = c.writeWholeFile(path, files::Bytes(file.begin(), file.end()))) {
        c.reportError(*failure);
        return;
    }
    c.registerBuild(record.presetData(), presetName, path);
    c.rememberFolder(ui::DirKey::ExportPreset, path);
    c.refillLists();
    c.loadSlots();
    c.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path);
}

void PresetCommands::importPreset() {
    CommandContext& c = m_context;
    const std::optional<SlotTarget> target = c.selectedSlot();
    if (!target) {
        return;
    }
    const std::string path = c.prompts.chooseFileToOpen(
        {"Import preset", {kPresetFileType}, c.rememberedFolder(ui::DirKey::ImportPreset), {}});
    if (path.empty()) {
        return;
    }
    const files::ReadResult read = c.fs.readUpTo(path, presets::kPresetFileMaxSize + 1);
    if (!read.ok) {
        c.reportError("Could not read " + path + ": " + read.reason + ".");
        return;
    }
    const presets::PresetFileRead preset = presets::readPresetFile(read.bytes);
    if (preset.status == presets::PresetFileStatus::WrongSize) {
        c.reportError("Invalid preset file, please select a valid unserialized preset file.");
        return;
    }
    if (preset.status == presets::PresetFileStatus::NotAscii) {
        c.reportError(path + " can't be imported: its car or preset name holds characters that are not ASCII.");
        return;
    }
    // The user's own entry wins over the built-in one.
    std::optional<std::string> hashText = c.state.catalogue.hashTextOf(preset.xname);
    if (!hashText) {
        const std::optional<XnameEntry> added = m_xnames.addXnameDlg(preset.xname);
        if (!added || added->hashText.empty()) {
            return;
        }
        hashText = added->hashText;
    }
    const std::optional<xname::HashBytes> hashBytes = xname::hashBytesOfText(*hashText);
    if (!hashBytes) {
        c.reportError("The hash \"" + *hashText + "\" of " + preset.xname +
                      " is not a hexadecimal number of at most 32 bits, so the preset can't be imported.");
        return;
    }
    const std::optional<int> choice = c.prompts.importPresetPerfLvDialog(presets::levelName(preset.level));
    if (!choice) {
        return;
    }
    c.rememberFolder(ui::DirKey::ImportPreset, path);

    // Every check has passed: the slot changes in one go.
    core::SlotRecord& record = target->slot.record;
    if (const auto table = presets::performanceTableFor(*choice, preset.level)) {
        record.setPerformanceBlock(*table);
    }
    record.setHashBytes(*hashBytes);
    record.setPresetData(preset.presetData);
    core::writePositionFields(record, target->garage, target->index);
    target->slot.displayName = preset.xname;
    c.registerBuild(preset.presetData, preset.name, path);
    c.state.dirtyFlag = true;
    c.refillLists();
    c.loadSlots();
    c.showTimedMessage("Imported ", path, " to slot " + std::to_string(target->number()));
}

void PresetCommands::changeSerPresetXname() {
    CommandContext& c = m_context;
    const std::string path =
        c.prompts.chooseFileToOpen({"Open your serialized preset", {{"NFSU2 Binary preset", "*.bin *.BIN"}}, {}, {}});
    if (path.empty()) {
        return;
    }
    const files::ReadResult read = c.fs.readUpTo(path, kSerializedPresetMaxSize + 1);
    if (!read.ok) {
        c.reportError("Could not read " + path + ": " + read.reason + ".");
        return;
    }
    if (!presets::hasSerializedMagic(read.bytes)) {
        c.reportError("Not a serialized Binary preset .bin file");
        return;
    }
    if (const auto problem = presets::serializedPresetProblem(read.bytes, kSerializedPresetMaxSize)) {
        c.reportError(path + " can't be changed: " + *problem + ".");
        return;
    }
    // The game's own cars first, in their order; a car the user taught the program after them.
    std::vector<std::string> builtIn;
    for (const xname::XnameEntry& entry : xname::kBuiltInXnames) {
        builtIn.emplace_back(entry.xname);
    }
    std::optional<std::string> current = presets::findCurrentXname(read.bytes, builtIn);
    if (!current) {
        std::vector<std::string> user;
        for (const auto& [name, hash] : c.state.catalogue.userXnames()) {
            user.push_back(name);
        }
        current = presets::findCurrentXname(read.bytes, user);
    }
    if (!current) {
        c.reportError(path +
                      " names no car that Pitvault knows: none of its XNAMEs is followed by \"_BASE\" in the file. "
                      "Add the car's XNAME with Tools > Add XNAME... and try again.");
        return;
    }
    const std::int16_t sizeField = presets::sizeFieldOf(read.bytes);
    const std::optional<std::string> written = c.prompts.changeSerializedXnameDialog(
        *current, c.state.newXname,
        [&](const std::string& newXname) { return writeSerializedPreset(path, *current, sizeField, newXname); });
    c.state.newXname = written.value_or(std::string());
}

bool PresetCommands::writeSerializedPreset(const std::string& path, const std::string& currentXname,
                                           std::int16_t sizeField, const std::string& newXname) {
    CommandContext& c = m_context;
    const files::ReadResult read = c.fs.readUpTo(path, kSerializedPresetMaxSize + 1);
    if (!read.ok) {
        c.reportError("Could not read " + path + ": " + read.reason + ".");
        return false;
    }
    const presets::SerializedRewrite rewrite =
        presets::rewriteSerializedPreset(read.bytes, currentXname, newXname, sizeField);
    if (!rewrite.problem.empty()) {
        c.reportError(path + " can't be changed: " + rewrite.problem + ".");
        return false;
    }
    const std::string target = c.prompts.chooseFileToSave(
        {"Save NFSU2 serialized preset as...", {{"NFSU2 Binary preset", "*.bin*"}}, {}, "bin"});
    if (target.empty()) {
        return false;
    }
    if (const auto failure = c.writeWholeFile(target, rewrite.bytes)) {
        c.reportError(*failure);
        return false;
    }
    return true;
}

}  // namespace pitvault::app
