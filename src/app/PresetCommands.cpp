#include "PresetCommands.h"

#include <array>
#include <string_view>

#include "CommandFiles.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "core/SlotRules.h"
#include "presets/PerformanceTables.h"
#include "presets/PresetFile.h"
#include "presets/PresetHistory.h"
#include "presets/SerializedPreset.h"
#include "text/ShownText.h"
#include "uirules/ExportPresetForm.h"
#include "xname/BuiltInXnames.h"
#include "xname/XnameText.h"

namespace pitvault::app {

namespace {

const FileType kPresetFileType{"NFSU2 Binary Preset", "*.bin *.BIN"};
const FileType kSerializedFileType{"NFSU2 Binary preset", "*.bin *.BIN"};
constexpr const char* kNotAPresetFile = "Invalid preset file, please select a valid unserialized preset file.";
// A serialized preset is a few kilobytes; anything far larger is not one.
constexpr std::size_t kSerializedPresetMaxSize = 16 * 1024 * 1024;

std::string serializedProblemText(presets::SerializedPresetProblem problem, const std::string& path) {
    switch (problem) {
        case presets::SerializedPresetProblem::NotSerialized:
            return "Not a serialized Binary preset .bin file\n\n" + text::shownText(path) +
                   " holds no serialized preset. A preset file of 824 bytes goes into a slot with Import preset "
                   "(Ctrl+Shift+I).";
        case presets::SerializedPresetProblem::TooShort:
            return text::shownText(path) + " is too short to be a serialized preset: it ends before its size field.";
        case presets::SerializedPresetProblem::NoKnownXname:
            return text::shownText(path) +
                   " names no car that Pitvault knows: no known XNAME followed by \"_BASE\" stands in it. " +
                   "Add the car's XNAME with Tools > Add XNAME... and try again.";
        case presets::SerializedPresetProblem::SizeFieldFull:
            return "The size field of " + text::shownText(path) +
                   " can't grow for a longer XNAME. Choose an XNAME no longer than the current one.";
        case presets::SerializedPresetProblem::NewXnameNotAscii:
            return "The new XNAME must be plain ASCII text.";
    }
    return {};
}

// One text for every cause: the export dialog has refused most of them already, and both fields keep the same rule.
std::string presetBuildProblemText(presets::PresetBuildProblem problem) {
    switch (problem) {
        case presets::PresetBuildProblem::XnameTooLong:
        case presets::PresetBuildProblem::XnameNotAscii:
        case presets::PresetBuildProblem::NameTooLong:
        case presets::PresetBuildProblem::NameNotAscii:
            return "The preset can't be written: the car's XNAME and the preset name must be plain ASCII text of at "
                   "most 32 characters.";
    }
    return {};
}

}  // namespace

void PresetCommands::exportPreset() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportPreset)) {
        return;
    }
    const std::string path =
        m_prompts.chooseFileToSave({.title = "Export preset",
                                    .fileTypes = {kPresetFileType},
                                    .startFolder = m_settings.rememberedFolder(DirKey::ExportPreset),
                                    .defaultExtension = "bin",
                                    .suggestedName = m_settings.slotName(target->slot) + ".bin"});
    if (path.empty()) {
        return;
    }
    if (!m_settings.catalogue().isKnownXname(m_settings.slotName(target->slot))) {
        // The export goes on whether the user adds the car or not; an added car names the slot at once.
        m_xnames.addXnameDlg();
    }
    const std::string xname = m_settings.slotName(target->slot);
    const std::optional<PresetExportChoice> choice =
        m_prompts.exportPresetDialog(uirules::defaultPresetName(path), xname);
    if (!choice) {
        return;
    }
    const core::SlotRecord& record = target->slot.record;
    // The file is built whole before anything is written, or not at all.
    const presets::PresetFileBuild file = presets::buildPresetFile(record.presetData(), xname, choice->presetName,
                                                                   choice->sponsorCar, choice->performanceLevel);
    if (!file) {
        reportError(m_prompts, presetBuildProblemText(file.error()));
        return;
    }
    const std::string presetName = xname::upperCasedName(choice->presetName);
    if (const Result<void> written = writeWholeFile(m_fs, path, files::Bytes(file->begin(), file->end())); !written) {
        reportError(m_prompts, written.error());
        return;
    }
    m_settings.slotPresetNameHash(record.presetData(), presetName, path);
    m_settings.saveUserDirPaths(DirKey::ExportPreset, path);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " exported to: ", path);
}

void PresetCommands::importPreset() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    if (!target) {
        return;
    }
    const std::string path =
        m_prompts.chooseFileToOpen({.title = "Import preset",
                                    .fileTypes = {kPresetFileType},
                                    .startFolder = m_settings.rememberedFolder(DirKey::ImportPreset)});
    if (!path.empty()) {
        importPresetAt(*target, path);
    }
}

void PresetCommands::importPresetAt(const SlotTarget& target, const std::string& path) {
    const ImportCheck<PresetFileImport> import = checkPresetImport(path);
    if (!import) {
        if (const std::optional<std::string>& refusal = import.error().refusal) {
            reportError(m_prompts, *refusal);
        }
        return;
    }
    // Every check has passed: the slot changes in one go.
    m_profile.recordEdit("preset import into " + slotWords(target.garage, target.index), target.garage, target.index,
                         target.index);
    putPresetImport(target, *import);
    rememberPresetImport(*import, path);
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported ", path, " to slot " + std::to_string(target.number()));
}

ImportCheck<PresetFileImport> PresetCommands::checkPresetImport(const std::string& path) {
    const auto refused = [](std::string text) { return fail(ImportStop{std::move(text)}); };
    const Result<files::Bytes> read =
        readWholeFile(m_fs, path, presets::preset_file::kSizeWithTrailingByte, kNotAPresetFile);
    if (!read) {
        return refused(read.error());
    }
    const presets::PresetFileRead content = presets::readPresetFile(*read);
    if (!content) {
        return refused(content.error() == presets::PresetFileProblem::WrongSize
                           ? std::string(kNotAPresetFile)
                           : text::shownText(path) +
                                 " can't be imported: its XNAME or preset name holds characters that are not ASCII.");
    }
    const presets::PresetFileContent& preset = *content;
    if (preset.fromEmptySlot) {
        return refused(text::shownText(path) +
                       " can't be imported: it was exported from an empty slot and holds no car.");
    }
    // A field that reads as a hash text names a car that had no name when the file was written: the car
    // comes back as that hash. Otherwise the user's own entry wins over the built-in one.
    std::optional<std::string> hashText =
        xname::isHashText(preset.xname) ? std::optional(preset.xname) : m_settings.catalogue().hashTextOf(preset.xname);
    if (!hashText) {
        const std::optional<XnameFields> added = m_xnames.addXnameDlg(preset.xname);
        if (!added || added->hashText.empty()) {
            m_statusLine.showTimedMessage("Import cancelled: the car has no XNAME", {});
            return fail(ImportStop{});
        }
        hashText = added->hashText;
    }
    const std::optional<xname::HashBytes> hashBytes = xname::hashBytesOfText(*hashText);
    if (!hashBytes) {
        return refused("The hash \"" + *hashText + "\" of " + text::shownText(preset.xname) +
                       " is not a hexadecimal number of at most 32 bits, so the preset can't be imported.");
    }
    // The zero hash would show a slot that holds a build as empty, and the game would skip it.
    if (*hashBytes == xname::HashBytes{}) {
        return refused(text::shownText(path) + " can't be imported: its car " + text::shownText(preset.xname) +
                       " has the hash 0x00000000, which stands for an empty slot.");
    }
    const std::optional<PerformanceChoice> choice =
        m_prompts.importPerformanceDialog(std::string(presets::levelName(preset.level)));
    if (!choice) {
        return fail(ImportStop{});
    }
    return PresetFileImport{.hash = *hashBytes,
                            .presetData = preset.presetData,
                            .presetName = preset.presetName,
                            .performance = presets::performanceTableFor(*choice, preset.level)};
}

void PresetCommands::putPresetImport(const SlotTarget& target, const PresetFileImport& import) {
    core::SlotRecord& record = target.slot.record;
    if (import.performance) {
        record.setPerformanceBlock(*import.performance);
    }
    record.setHashBytes(import.hash);
    record.setPresetData(import.presetData);
    core::writePositionFields(record, target.garage, target.index);
}

void PresetCommands::rememberPresetImport(const PresetFileImport& import, const std::string& path) {
    m_settings.saveUserDirPaths(DirKey::ImportPreset, path);
    m_settings.slotPresetNameHash(import.presetData, import.presetName, path);
    // The add-XNAME dialog and the serialized tool start afresh after an import.
    m_xnames.setNewXname({});
}

void PresetCommands::changeSerPresetXname() {
    const std::string path =
        m_prompts.chooseFileToOpen({.title = "Open your serialized preset", .fileTypes = {kSerializedFileType}});
    if (path.empty()) {
        return;
    }
    const Result<files::Bytes> read = readWholeFile(
        m_fs, path, kSerializedPresetMaxSize, text::shownText(path) + " is far too large to be a serialized preset.");
    if (!read) {
        reportError(m_prompts, read.error());
        return;
    }
    // The game's own cars first, in their order; only then the cars the user taught the program.
    std::vector<std::string_view> names;
    for (const xname::BuiltInXname& entry : xname::kBuiltInXnames) {
        names.push_back(entry.xname);
    }
    presets::SerializedPresetOpen opened = presets::openSerializedPreset(*read, names);
    if (!opened && opened.error() == presets::SerializedPresetProblem::NoKnownXname) {
        names.clear();
        for (const auto& [name, hashText] : m_settings.catalogue().userXnames()) {
            names.push_back(name);
        }
        opened = presets::openSerializedPreset(*read, names);
    }
    if (!opened) {
        reportError(m_prompts, serializedProblemText(opened.error(), path));
        return;
    }
    const presets::OpenedSerializedPreset& preset = *opened;
    const std::optional<std::string> written = m_prompts.changeSerializedXnameDialog(
        preset.currentXname, m_xnames.newXname(), [&](const std::string& newXname) {
            return chgSerPreXnameOk(path, preset.currentXname, preset.sizeField, newXname);
        });
    m_xnames.setNewXname(written.value_or(std::string()));
}

Reported PresetCommands::chgSerPreXnameOk(const std::string& path, const std::string& currentXname,
                                          std::int16_t sizeField, const std::string& newXname) {
    // The file is read again: what is written is the file as it is now.
    // The file may have changed since it was opened. Cut to the limit it would be written back short, and
    // without the car's name it would be written back unchanged; either way the user would be told it was done.
    const Result<files::Bytes> read =
        readWholeFile(m_fs, path, kSerializedPresetMaxSize,
                      text::shownText(path) +
                          " has changed since it was opened and is now far too large to be a serialized preset. " +
                          "Nothing was written.");
    if (!read) {
        reportError(m_prompts, read.error());
        return fail(Told{});
    }
    const std::array<std::string_view, 1> openedXname{currentXname};
    if (presets::findCurrentXname(*read, openedXname).empty()) {
        reportError(m_prompts, text::shownText(path) + " has changed since it was opened: \"" + currentXname +
                                   "_BASE\" no longer stands in it. Nothing was written.");
        return fail(Told{});
    }
    // The game's names are upper case, as the tables hold them: "rx7" names the car RX7.
    const presets::SerializedPresetRewrite rewrite =
        presets::rewriteSerializedPreset(*read, currentXname, xname::upperCasedName(newXname), sizeField);
    if (!rewrite) {
        reportError(m_prompts, serializedProblemText(rewrite.error(), path));
        return fail(Told{});
    }
    // Beside the source, under its name with the new car's: the source itself stays as it was.
    const std::string target = m_prompts.chooseFileToSave(
        {.title = "Save NFSU2 serialized preset as...",
         .fileTypes = {{"NFSU2 Binary preset", "*.bin*"}},
         .defaultExtension = "bin",
         .suggestedName = presets::presetNameFromPath(path) + "-" + xname::upperCasedName(newXname) + ".bin"});
    if (target.empty()) {
        return fail(Told{});
    }
    if (const Result<void> written = writeWholeFile(m_fs, target, *rewrite); !written) {
        reportError(m_prompts, written.error());
        return fail(Told{});
    }
    m_statusLine.showTimedMessage("Serialized preset saved to: ", target);
    return {};
}

}  // namespace pitvault::app
