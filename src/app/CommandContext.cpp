/*
 * Gives commands the steps they share: finding the selected slot, reading and writing files,
 * reloading settings and redrawing the two garage lists. Failures are shown in one error box as
 * they happen, so a caller only has to stop; writeWholeFile instead hands its text back unshown.
 * The list rows are built from the garages, the user XNAMEs and the preset names in the state, so
 * a change to any of these shows only after a refill. A view must be attached before a list is
 * filled.
 */
#include "CommandContext.h"

#include "files/FileWriter.h"
#include "uirules/ListRows.h"
#include "xname/UserXnameFile.h"

namespace pitvault::app {

CommandContext::CommandContext(files::FileSystem& fs, Prompts& prompts, Timers& timers)
    : fs(fs), prompts(prompts), timers(timers) {}

std::optional<SlotTarget> CommandContext::selectedSlot() {
    if (!state.profileOpen() || !state.activeList) {
        return std::nullopt;
    }
    const Garage garage = *state.activeList;
    std::vector<core::GarageSlot>& slots = state.slotsOf(garage);
    const std::size_t index = state.selectedIndex(garage);
    if (index >= slots.size()) {
        return std::nullopt;
    }
    // The target refers to the slot inside the garage's own vector, so a write through it changes
    // the open garage, and it must not be used after that vector is resized.
    return SlotTarget{garage, index, slots[index]};
}

void CommandContext::reportError(const std::string& text) {
    prompts.showError("Error", text);
}

std::optional<files::Bytes> CommandContext::readExactFile(const std::string& path, std::size_t size,
                                                          const std::string& what) {
    // Asking for one byte too many exposes a longer file without reading it all: for a size of
    // 100, getting 101 bytes means too long, with the real length unknown.
    files::ReadResult read = fs.readUpTo(path, size + 1);
    if (!read.ok) {
        reportError("Could not read " + path + ": " + read.reason + ".");
        return std::nullopt;
    }
    if (read.bytes.size() != size) {
        const std::string held =
            read.bytes.size() > size ? "more than that" : std::to_string(read.bytes.size()) + " bytes";
        reportError(path + " is not " + what + ": it must hold exactly " + std::to_string(size) +
                    " bytes, and it holds " + held + ". Nothing was imported.");
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::optional<std::string> CommandContext::writeWholeFile(const std::string& path, const files::Bytes& bytes) {
    // An empty result means success here, the reverse of readExactFile.
    const files::WriteOutcome outcome = files::saveWholeFile(fs, path, bytes);
    if (outcome.ok) {
        return std::nullopt;
    }
    return files::writeFailureText(path, outcome);
}

bool CommandContext::loadUserXnames() {
    xname::UserXnamesLoad load = xname::loadUserXnames(fs);
    if (!load.ok) {
        reportError(load.message);
        return false;
    }
    // Reached only after a good load, so a failed one leaves the earlier names in use.
    state.catalogue.replaceUserXnames(std::move(load.table));
    return true;
}

bool CommandContext::loadSlotPresetNames() {
    if (const auto error = state.slotsPresetNames.load(fs)) {
        reportError(*error);
        return false;
    }
    return true;
}

void CommandContext::registerBuild(std::span<const std::uint8_t> presetData, std::string presetName,
                                   const std::string& filePath) {
    if (const auto error = state.slotsPresetNames.registerBuild(fs, presetData, std::move(presetName), filePath)) {
        reportError(*error);
    }
}

// The folder memory is a convenience: a failure to write it is told, and the command that chose
// the file has already done its own work.
void CommandContext::rememberFolder(ui::DirKey key, const std::string& chosenPath) {
    if (const auto error = state.userDirPaths.remember(fs, key, chosenPath, ui::hostPlatform())) {
        reportError(*error);
    }
}

std::string CommandContext::rememberedFolder(ui::DirKey key) const {
    return state.userDirPaths.folder(key);
}

void CommandContext::refillLists() {
    myCarsListboxPopulate();
    careerListboxPopulate();
}

void CommandContext::myCarsListboxPopulate() {
    // The state keeps the same rows that the view is given.
    state.myCarsSlotsList = ui::garageRows(state.garages.myCarsSlots, state.catalogue, state.slotsPresetNames);
    m_view->setListRows(Garage::MyCars, state.myCarsSlotsList);
}

void CommandContext::careerListboxPopulate() {
    state.careerSlotsList = ui::garageRows(state.garages.careerSlots, state.catalogue, state.slotsPresetNames);
    m_view->setListRows(Garage::Career, state.careerSlotsList);
}

}  // namespace pitvault::app
