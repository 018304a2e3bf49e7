#include "ProfileCommands.h"

#include "CommandFiles.h"
#include "core/ProfileImage.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;

// The refusal of a file that isn't a profile, and how far off it is: `size` unknown means more than a profile holds.
std::string refusedProfileText(const std::string& path, std::optional<std::size_t> size) {
    const std::string holds =
        size ? std::to_string(*size) + " bytes" : "more than " + std::to_string(kProfileSize) + " bytes";
    return "Invalid profile file, please select another file\n\n" + text::shownText(path) + " holds " + holds +
           "; an NFSU2 profile holds exactly " + std::to_string(kProfileSize) + ".";
}

}  // namespace

void ProfileCommands::openProfile() {
    if (prepareOpen()) {
        openPath(m_prompts.chooseFileToOpen({.title = "Open your NFSU2 save file", .startFolder = openStartFolder()}));
    }
}

std::string ProfileCommands::openStartFolder() const {
    if (std::string remembered = m_settings.rememberedFolder(DirKey::OpenProfile); !remembered.empty()) {
        return remembered;
    }
    // A new player doesn't know where the game hides its profiles.
    for (const std::string& folder : m_gameProfileFolders) {
        if (const Result<files::FileStatus> status = m_fs.status(folder);
            status && status->kind == files::FileKind::Folder) {
            return folder;
        }
    }
    return {};
}

void ProfileCommands::openProfileAt(const std::string& path) {
    // A file dropped or named without a look at it may be anything: one that won't open costs no question
    // and no save. The one that will is read again after the question, whose Yes may have saved into it.
    if (path.empty() || !acceptedProfile(path)) {
        return;
    }
    if (prepareOpen()) {
        openPath(path);
    }
}

void ProfileCommands::openProfileInNewWindow(SecondWindow* secondWindow) {
    if (secondWindow == nullptr) {
        return;
    }
    const std::string path =
        m_prompts.chooseFileToOpen({.title = "Open profile in new window", .startFolder = openStartFolder()});
    if (path.empty()) {
        return;
    }
    // A link to it, or another spelling of its name, is the same file: two windows on it would save over each other.
    if (m_profile.isOpen() && (path == m_profile.path() || m_fs.sameFile(path, m_profile.path()))) {
        m_prompts.showInformation("Open profile in new window",
                                  text::shownText(path) + " is open in this window already.");
        return;
    }
    // The new window would refuse a file that isn't a profile all the same, but only after it stood on the screen.
    if (const Result<files::Bytes> read =
            readFileOfSize(m_fs, path, kProfileSize,
                           [&](std::optional<std::size_t> found) { return refusedProfileText(path, found); });
        !read) {
        reportError(m_prompts, read.error());
        return;
    }
    if (const Result<void> started = secondWindow->open(path); !started) {
        reportError(m_prompts,
                    "Could not start a second Pitvault on " + text::shownText(path) + ": " + started.error() + ".");
        return;
    }
    m_settings.saveUserDirPaths(DirKey::OpenProfile, path);
    m_statusLine.showTimedMessage("Opening ", path, " in a new window");
}

void ProfileCommands::reloadProfile() {
    // With no profile open, Reload only reads the preset history again.
    if (prepareOpen() && m_profile.isOpen()) {
        openPath(m_profile.path());
    }
}

Reported ProfileCommands::prepareOpen() {
    // With no question between them, the two loads share one look at the working folder.
    if (m_profile.isOpen() && !m_profile.isDirty()) {
        return m_settings.loadPresetHistoryAndUserXnames();
    }
    if (Reported loaded = m_settings.loadPresetHistory(); !loaded) {
        return loaded;
    }
    if (m_profile.isDirty() && !maybeSave("Confirm changes", "You have unsaved changes, do you want to save?")) {
        return fail(Told{});
    }
    if (!m_profile.isOpen()) {
        return {};
    }
    return m_settings.loadUserXnames();
}

std::optional<files::Bytes> ProfileCommands::acceptedProfile(const std::string& path) {
    Result<files::Bytes> read = readFileOfSize(
        m_fs, path, kProfileSize, [&](std::optional<std::size_t> found) { return refusedProfileText(path, found); });
    if (!read) {
        // The player may fear the refused file took the place of the one they were editing.
        const std::string stays = m_profile.isOpen()
                                      ? "\n\n" + text::shownText(m_profile.path()) + " is still open, unchanged."
                                      : std::string();
        reportError(m_prompts, read.error() + stays);
        return std::nullopt;
    }
    return std::move(read).value();
}

// The path stays here until the file is accepted, so nothing shows a refused file.
void ProfileCommands::openPath(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::optional<files::Bytes> read = acceptedProfile(path);
    if (!read) {
        return;
    }
    m_selection.enableProfileControls();
    m_profile.open(path, std::move(*read));
    m_settings.saveUserDirPaths(DirKey::OpenProfile, path);
    m_statusLine.openFileLabel();
    m_selection.showNewGarages();
}

bool ProfileCommands::maybeSave(const std::string& title, const std::string& text) {
    switch (m_prompts.askYesNoCancel(title, text)) {
        case Answer::Yes:
            // A save that failed keeps the changes only in memory: going on would throw them away.
            return saveProfile().ok();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

Reported ProfileCommands::saveProfile() {
    if (!m_profile.isOpen()) {
        return fail(Told{});
    }
    return writeIntoOpenProfile(core::profileSaveRegions(m_profile.garages()));
}

Reported ProfileCommands::writeIntoOpenProfile(const std::vector<files::Region>& regions) {
    const std::string path = m_profile.path();
    OldBytes oldBytes = OldBytes::Kept;
    bool asked = false;
    OverwriteResult result = overwriteProfile(m_fs, path, regions, [&](const files::Bytes& onDisk) {
        if (!goAheadOverChanges(onDisk, asked)) {
            return false;
        }
        oldBytes = backUpOrAsk(path, onDisk);
        return oldBytes != OldBytes::Stop;
    });
    switch (result.end) {
        case OverwriteEnd::Stopped:
            break;
        case OverwriteEnd::Failed:
            adoptPartWrite(path, result.failure, oldBytes);
            reportWriteFailure(path, result.failure, true);
            break;
        case OverwriteEnd::Replaced:
        case OverwriteEnd::WrittenTogether:
            reportOvertaken(path, result.end, oldBytes == OldBytes::Kept);
            break;
        case OverwriteEnd::Written:
            if (oldBytes == OldBytes::Kept) {
                m_backups.keepWritten(path, result.written);
            }
            m_profile.adoptImage(std::move(result.written));
            m_profile.markSaved();
            m_statusLine.showTimedMessage("File saved to: ", path);
            return {};
    }
    return fail(Told{});
}

void ProfileCommands::reportOvertaken(const std::string& path, OverwriteEnd end, bool backedUp) {
    const std::string whatHolds = "Your changes are still in memory: use Save to write them over it.";
    // Only when the user did not choose to save without a backup.
    const std::string backups =
        backedUp ? "The file as it was before is kept in " + std::string(kBackupFolder) + ". " : std::string();
    if (end == OverwriteEnd::Replaced) {
        reportError(m_prompts, "Another program, the game perhaps, saved " + text::shownText(path) +
                                   " at the moment Pitvault wrote into it, and its save now stands there instead. " +
                                   whatHolds);
        return;
    }
    reportError(m_prompts, "Another program, the game perhaps, wrote into " + text::shownText(path) +
                               " at the moment Pitvault did, so it may now hold parts of both. " + backups + whatHolds);
}

void ProfileCommands::saveProfileAs() {
    if (!m_profile.isOpen()) {
        return;
    }
    const std::string openPath = m_profile.path();
    const std::string target =
        m_prompts.chooseFileToSave({.title = "Save NFSU2 profile as...", .fileTypes = {{"NFSU2 profile", "*.*"}}});
    if (target.empty()) {
        return;
    }
    const std::string_view fileName = files::lastPathComponent(target, files::hostPlatform());
    if (!core::isStorableFileName(fileName)) {
        reportError(m_prompts,
                    "The name \"" + text::shownText(fileName) +
                        "\" can't be used: the profile keeps the first 7 characters of its file name, and these must "
                        "be plain ASCII characters.");
        return;
    }
    // The copy is made from the file on disk as it is once the name is chosen; when that is gone or
    // no longer a profile, from the profile as it was last read or saved.
    Result<files::Bytes> onDisk = readProfileFile(m_fs, openPath);
    std::string diskProblem;
    if (!onDisk) {
        diskProblem = onDisk.error();
    } else if (onDisk->size() != kProfileSize) {
        diskProblem = "its size is no longer 54966 bytes";
    }
    const bool fromDisk = diskProblem.empty();
    if (fromDisk && m_fs.sameFile(target, openPath)) {
        // Onto the open profile itself: written in place like Save, so a failure part-way never
        // empties the only copy of the bytes outside the slot area.
        std::vector<files::Region> regions = core::profileSaveRegions(m_profile.garages());
        regions.push_back(core::fileNameFieldRegion(fileName));
        if (writeIntoOpenProfile(regions)) {
            m_settings.saveUserDirPaths(DirKey::OpenProfile, openPath);
        }
        return;
    }
    const Result<files::Bytes> targetBefore = readProfileFile(m_fs, target);
    const OldBytes oldBytes = backUpOrAsk(target, targetBefore);
    if (oldBytes == OldBytes::Stop) {
        return;
    }
    files::Bytes image =
        core::profileCopyImage(fromDisk ? std::move(onDisk).value() : m_profile.image(), m_profile.garages(), fileName);
    // The file it replaces is kept at once, so that a save another program made there since the copy was taken
    // can still be copied in turn.
    files::PreparedFile prepared = files::prepareWholeFile(m_fs, target, image);
    const Result<std::optional<std::string>, files::WriteFailure> committed =
        prepared ? prepared->commitKeepingReplaced()
                 : Result<std::optional<std::string>, files::WriteFailure>(fail(prepared.error()));
    if (!committed) {
        adoptPartWrite(target, committed.error(), oldBytes);
        reportWriteFailure(target, committed.error(), fromDisk);
        return;
    }
    if (*committed) {
        const std::optional<std::string> left =
            m_backups.settleSwappedOut(target, **committed, targetBefore, [&](const Result<files::Bytes>& replaced) {
                return oldBytes == OldBytes::Kept ? m_backups.backUpBeforeWrite(target, replaced) : Result<void>();
            });
        if (left) {
            m_prompts.showInformation("Attention", *left);
        }
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(target, image);
    }
    // A copy under another name leaves the open profile, the one the game loads, without the changes: they stay
    // unsaved, and undoable, until they are saved there.
    if (m_fs.sameFile(target, openPath)) {
        m_profile.adoptImage(std::move(image));
        m_profile.markSaved();
    }
    m_settings.saveUserDirPaths(DirKey::OpenProfile, openPath);
    m_statusLine.showTimedMessage("File saved to: ", target);
    if (!fromDisk) {
        m_prompts.showInformation("Attention", "The open profile " + text::shownText(openPath) +
                                                   " could not be copied from disk (" + diskProblem +
                                                   "), so the copy was made from the profile as Pitvault last read "
                                                   "or saved it, with your garages.");
    }
}

bool ProfileCommands::goAheadOverChanges(const files::Bytes& onDisk, bool& askedBefore) {
    if (onDisk == m_profile.image()) {
        return true;
    }
    // Asked again, the same words would look like a click that went unheard.
    const std::string text =
        askedBefore ? text::shownText(m_profile.path()) +
                          " was changed by another program again, while Pitvault was about to save."
                    : text::shownText(m_profile.path()) + " was changed by another program since Pitvault read it.";
    askedBefore = true;
    const std::string choices =
        "\n\nReload shows the file as it is now and drops your changes. Overwrite saves your changes over it, and "
        "what it holds now is kept as a backup. Cancel changes nothing.";
    switch (m_prompts.askReloadOverwriteCancel("File changed on disk", text + choices)) {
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
    if (m_settings.loadPresetHistoryAndUserXnames()) {
        openPath(m_profile.path());
    }
}

void ProfileCommands::adoptPartWrite(const std::string& path, const files::WriteFailure& failure, OldBytes oldBytes) {
    if (failure.left != files::WriteFailure::Left::MayDiffer || !m_fs.sameFile(path, m_profile.path())) {
        return;
    }
    Result<files::Bytes> now = readProfileFile(m_fs, path);
    if (!isWholeProfile(now)) {
        return;
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(path, *now);
    }
    m_profile.adoptImage(std::move(now).value());
}

ProfileCommands::OldBytes ProfileCommands::backUpOrAsk(const std::string& path, const Result<files::Bytes>& onDisk) {
    const Result<void> backedUp = m_backups.backUpBeforeWrite(path, onDisk);
    if (backedUp) {
        return OldBytes::Kept;
    }
    if (m_prompts.askYesNo("Attention", "No backup of " + text::shownText(path) +
                                            " could be made: " + backedUp.error() + ".\n\nSave anyway?")) {
        return OldBytes::LostByChoice;
    }
    m_statusLine.showTimedMessage("Not saved: ", path, " is unchanged");
    return OldBytes::Stop;
}

// Advises only what will work from the state the failure leaves: Save needs the open profile on
// disk to be whole.
void ProfileCommands::reportWriteFailure(const std::string& path, const files::WriteFailure& outcome, bool saveWorks) {
    const bool dirty = m_profile.isDirty();
    std::string text = "Could not save to " + text::shownText(path) + ": " + outcome.reason + ".\n";
    if (outcome.cause == files::WriteFailure::Cause::ReadOnly) {
        text = files::writeFailureText(path, outcome);
        if (dirty) {
            text += " Your changes are still in memory: use Save As to save them to another file.";
        }
    } else if (outcome.cause == files::WriteFailure::Cause::WrongSize) {
        text += "The profile on disk was changed or damaged since it was opened, so nothing was written to it.";
        if (dirty) {
            text += " Your changes are still in memory: use Save As to save them to another file.";
        }
    } else if (outcome.left == files::WriteFailure::Left::NotCreated) {
        text += "No copy was made.";
        if (dirty) {
            text += " Your changes are still in memory.";
        }
    } else if (outcome.left == files::WriteFailure::Left::MayDiffer) {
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
    reportError(m_prompts, text);
}

}  // namespace pitvault::app
