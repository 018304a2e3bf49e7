#include "ProfileCommands.h"

#include "core/ProfileImage.h"
#include "files/FileWriter.h"
#include "files/PathText.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;

// One byte more than a profile, so that a longer file is told from a whole one.
files::ReadResult readProfile(const files::FileSystem& fs, const std::string& path) {
    return fs.readUpTo(path, kProfileSize + 1);
}

bool isWholeProfile(const files::ReadResult& read) {
    return read.ok && read.bytes.size() == kProfileSize;
}

void enableProfileControls(View& view) {
    for (ToolButton button : kProfileToolButtons) {
        view.setToolButtonEnabled(button, true);
    }
    for (Garage garage : {Garage::MyCars, Garage::Career}) {
        view.setListEnabled(garage, true);
        for (SlotButton button : kSlotButtons) {
            view.setSlotButtonEnabled(garage, button, true);
        }
    }
}

}  // namespace

void ProfileCommands::openProfile() {
    if (prepareOpen()) {
        openPath(m_context.prompts.chooseFileToOpen(
            {"Open your NFSU2 save file", {}, m_context.rememberedFolder(ui::DirKey::OpenProfile), {}}));
    }
}

void ProfileCommands::openProfileAt(const std::string& path) {
    if (prepareOpen()) {
        openPath(path);
    }
}

void ProfileCommands::reloadProfile() {
    if (prepareOpen()) {
        openPath(m_context.state.openProfilePath);
    }
}

bool ProfileCommands::prepareOpen() {
    CommandContext& c = m_context;
    if (!c.loadSlotPresetNames()) {
        return false;
    }
    if (c.state.dirtyFlag && !maybeSave("Confirm changes", "You have unsaved changes, do you want to save?")) {
        return false;
    }
    return !c.state.profileOpen() || c.loadUserXnames();
}

// The path stays here until the file is accepted, so nothing shows a refused file.
void ProfileCommands::openPath(const std::string& path) {
    CommandContext& c = m_context;
    AppState& state = c.state;
    if (path.empty()) {
        return;
    }
    files::ReadResult read = readProfile(c.fs, path);
    if (!read.ok) {
        c.reportError("Could not read " + path + ": " + read.reason + ".");
        return;
    }
    if (read.bytes.size() != kProfileSize) {
        c.reportError("Invalid profile file, please select another file");
        return;
    }
    enableProfileControls(c.view());
    state.garages = core::readGarages(std::span<const std::uint8_t, kProfileSize>(read.bytes));
    state.profileImage = std::move(read.bytes);
    state.openProfilePath = path;
    c.rememberFolder(ui::DirKey::OpenProfile, path);
    c.openFileLabel();
    state.dirtyFlag = false;
    c.refillLists();
}

bool ProfileCommands::maybeSave(const std::string& title, const std::string& text) {
    switch (m_context.prompts.askYesNoCancel(title, text)) {
        case Answer::Yes:
            // A save that failed keeps the changes only in memory: going on would throw them away.
            return saveProfile();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool ProfileCommands::saveProfile() {
    CommandContext& c = m_context;
    AppState& state = c.state;
    if (!state.profileOpen()) {
        return false;
    }
    const std::string path = state.openProfilePath;
    files::ReadResult onDisk = readProfile(c.fs, path);
    if (!goAheadOverChanges(onDisk)) {
        return false;
    }
    const OldBytes oldBytes = backUpOrAsk(path, onDisk);
    if (oldBytes == OldBytes::Stop) {
        return false;
    }
    const std::vector<files::Region> regions = core::profileSaveRegions(state.garages);
    // A file that is no longer a profile would be damaged further by the slot area landing in it.
    const files::WriteOutcome outcome = files::writeRegions(c.fs, path, regions, kProfileSize);
    if (!outcome.ok) {
        adoptPartWrite(path, outcome, oldBytes);
        reportWriteFailure(path, outcome, true);
        return false;
    }
    // The file now holds what was read just now with the regions written over it; when it could
    // not be read, what Pitvault knew of it is the closest there is.
    files::Bytes written = isWholeProfile(onDisk) ? std::move(onDisk.bytes) : state.profileImage;
    core::applyRegions(written, regions);
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(path, written);
    }
    state.profileImage = std::move(written);
    state.dirtyFlag = false;
    c.showTimedMessage("File saved to: ", path);
    return true;
}

void ProfileCommands::saveProfileAs() {
    CommandContext& c = m_context;
    AppState& state = c.state;
    if (!state.profileOpen()) {
        return;
    }
    const std::string openPath = state.openProfilePath;
    const std::string target =
        c.prompts.chooseFileToSave({"Save NFSU2 profile as...", {{"NFSU2 profile", "*.*"}}, {}, {}});
    if (target.empty()) {
        return;
    }
    const std::string_view fileName = files::lastPathComponent(target);
    if (!core::isStorableFileName(fileName)) {
        c.reportError("The name \"" + std::string(fileName) +
                      "\" can't be used: the profile keeps the first 7 characters of its file name, and these must "
                      "be plain ASCII characters.");
        return;
    }
    // The copy is made from the file on disk as it is once the name is chosen; when that is gone or
    // no longer a profile, from the profile as it was last read or saved.
    files::ReadResult onDisk = readProfile(c.fs, openPath);
    std::string diskProblem;
    if (!onDisk.ok) {
        diskProblem = onDisk.reason;
    } else if (onDisk.bytes.size() != kProfileSize) {
        diskProblem = "its size is no longer 54966 bytes";
    }
    const bool fromDisk = diskProblem.empty();
    const bool ontoOpenProfile = fromDisk && c.fs.sameFile(target, openPath);
    if (ontoOpenProfile && !goAheadOverChanges(onDisk)) {
        return;
    }
    const OldBytes oldBytes = backUpOrAsk(target, ontoOpenProfile ? onDisk : readProfile(c.fs, target));
    if (oldBytes == OldBytes::Stop) {
        return;
    }
    files::Bytes image =
        core::profileCopyImage(fromDisk ? std::move(onDisk.bytes) : state.profileImage, state.garages, fileName);
    files::WriteOutcome outcome;
    if (ontoOpenProfile) {
        // Onto the open profile itself: written in place like Save, so a failure part-way never
        // empties the only copy of the bytes outside the slot area.
        std::vector<files::Region> regions = core::profileSaveRegions(state.garages);
        regions.push_back(core::fileNameFieldRegion(fileName));
        outcome = files::writeRegions(c.fs, target, regions, kProfileSize);
    } else {
        outcome = files::saveWholeFile(c.fs, target, image);
    }
    if (!outcome.ok) {
        adoptPartWrite(target, outcome, oldBytes);
        reportWriteFailure(target, outcome, fromDisk);
        return;
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(target, image);
    }
    if (c.fs.sameFile(target, openPath)) {
        state.profileImage = std::move(image);
    }
    c.rememberFolder(ui::DirKey::OpenProfile, openPath);
    state.dirtyFlag = false;
    c.showTimedMessage("File saved to: ", target);
    if (!fromDisk) {
        c.prompts.showInformation("Attention", "The open profile " + openPath + " could not be copied from disk (" +
                                                   diskProblem +
                                                   "), so the copy was made from the profile as Pitvault last read "
                                                   "or saved it, with your garages.");
    }
}

bool ProfileCommands::goAheadOverChanges(const files::ReadResult& onDisk) {
    AppState& state = m_context.state;
    // A file that can't be read or is no profile any more is left to the messages of the write.
    if (!isWholeProfile(onDisk) || onDisk.bytes == state.profileImage) {
        return true;
    }
    switch (m_context.prompts.askReloadOverwriteCancel(
        "File changed on disk", state.openProfilePath + " was changed by another program since Pitvault read it.")) {
        case ChangedFileAnswer::Overwrite:
            return true;
        case ChangedFileAnswer::Reload:
            rereadOpenProfile();
            break;
        case ChangedFileAnswer::Cancel:
            break;
    }
    return false;
}

void ProfileCommands::rereadOpenProfile() {
    CommandContext& c = m_context;
    if (c.loadSlotPresetNames() && c.loadUserXnames()) {
        openPath(c.state.openProfilePath);
    }
}

void ProfileCommands::adoptPartWrite(const std::string& path, const files::WriteOutcome& outcome, OldBytes oldBytes) {
    CommandContext& c = m_context;
    if (!outcome.fileTouched || !c.fs.sameFile(path, c.state.openProfilePath)) {
        return;
    }
    files::ReadResult now = readProfile(c.fs, path);
    if (!isWholeProfile(now)) {
        return;
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(path, now.bytes);
    }
    c.state.profileImage = std::move(now.bytes);
}

ProfileCommands::OldBytes ProfileCommands::backUpOrAsk(const std::string& path, const files::ReadResult& onDisk) {
    const std::optional<std::string> failure = m_backups.backUpBeforeWrite(path, onDisk);
    if (!failure) {
        return OldBytes::Kept;
    }
    return m_context.prompts.askYesNo("Attention",
                                      "No backup of " + path + " could be made: " + *failure + ".\n\nSave anyway?")
               ? OldBytes::LostByChoice
               : OldBytes::Stop;
}

// Advises only what will work from the state the failure leaves: Save needs the open profile on
// disk to be whole.
void ProfileCommands::reportWriteFailure(const std::string& path, const files::WriteOutcome& outcome, bool saveWorks) {
    const bool dirty = m_context.state.dirtyFlag;
    std::string text = "Could not save to " + path + ": " + outcome.reason + ".\n";
    if (outcome.readOnly) {
        text = files::writeFailureText(path, outcome);
        if (dirty) {
            text += " Your changes are still in memory: use Save As to save them to another file.";
        }
    } else if (outcome.wrongSize) {
        text += "The profile on disk was changed or damaged since it was opened, so nothing was written to it.";
        if (dirty) {
            text += " Your changes are still in memory: use Save As to save them to another file.";
        }
    } else if (outcome.newFile) {
        text += "No copy was made.";
        if (dirty) {
            text += " Your changes are still in memory.";
        }
    } else if (outcome.fileTouched) {
        text += "The file on disk may now be damaged.";
        if (dirty) {
            text += saveWorks ? " Your changes are still in memory: use Save or Save As to try again."
                              : " Your changes are still in memory: use Save As to try again.";
        }
    } else {
        text += "The file was not changed.";
        if (dirty) {
            text += " Your changes are still in memory.";
        }
    }
    m_context.reportError(text);
}

}  // namespace pitvault::app
