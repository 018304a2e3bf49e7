/*
 * Carries out the player's commands to open, reload and save a profile, and turns their results
 * into prompts, status messages and remembered folders. Opening passes through prepareOpen, which
 * may ask about unsaved changes, and then openPath, which reads the file before it replaces the
 * open profile. Saving hands the document callbacks for the questions a write may raise. A Reload
 * answer given inside one is only noted in m_rereadAsked and carried out by rereadIfAsked once the
 * write has returned. Failures that need no further message travel as fail(Told{}), so a caller
 * just stops.
 */
#include "ProfileCommands.h"

#include <array>
#include <cstdio>

#include "CommandFiles.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "core/ProfileImage.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "presets/DateText.h"
#include "text/ShownText.h"
#include "uirules/StatusLineText.h"

namespace pitvault::app {

namespace {

// "2026-12-16 21:04", the local time as the minute it fell in; empty when the system calendar can't tell it.
std::string savedTimeText(std::chrono::system_clock::time_point time) {
    const std::optional<std::tm> local = presets::localCalendarTime(std::chrono::system_clock::to_time_t(time));
    if (!local) {
        return {};
    }
    std::array<char, 32> text{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become "2026-12". The whole text
    // takes 16 characters and its terminator, and snprintf never writes past the 32 there are.
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d", local->tm_year + 1900, local->tm_mon + 1,
                  local->tm_mday, local->tm_hour, local->tm_min);
    return text.data();
}

}  // namespace

// The question about unsaved changes comes before the chooser, so a player who cancels it never
// gets to pick a file. An empty path from the chooser is dropped by openPath.
void ProfileCommands::openProfile() {
    if (prepareOpen()) {
        openPath(m_prompts.chooseFileToOpen({.title = "Open your NFSU2 save file", .startFolder = openStartFolder()}));
    }
}

// A remembered folder wins over the game's own; the result is empty when neither is known.
std::string ProfileCommands::openStartFolder() const {
    if (std::string remembered = m_settings.rememberedFolder(DirKey::OpenProfile); !remembered.empty()) {
        return remembered;
    }
    // A new player doesn't know where the game hides its profiles.
    const std::vector<std::string> folders = gameProfileFolders(m_fs, m_gameProfilePlaces);
    return folders.empty() ? std::string() : folders.front();
}

std::vector<FoundProfile> ProfileCommands::foundProfiles() const {
    return findGameProfiles(m_fs, gameProfileFolders(m_fs, m_gameProfilePlaces), m_gameProfilePlaces.platform);
}

ProfileMenu ProfileCommands::profileMenu(int roomWidth) {
    // The name, the folder and the suffix go to fitPathText as separate parts, with roomWidth as
    // the limit for the entry. The three escaped bytes are an em dash in UTF-8.
    const auto entry = [this, roomWidth](const std::string& path, const std::string& suffix) {
        const std::string name(files::lastPathComponent(path, m_pathPlatform));
        return uirules::fitPathText(name + " \xE2\x80\x94 ", files::folderPart(path, m_pathPlatform), suffix, roomWidth,
                                    m_pathPlatform);
    };
    ProfileMenu menu;
    m_settings.lookAtRecentProfiles();
    for (const std::string& path : m_settings.recentProfiles().paths()) {
        const Result<files::FileStatus> status = m_fs.status(path);
        // A recent path that can't be looked at or is no regular file keeps its place in the menu,
        // with its last field false.
        menu.recent.push_back({entry(path, ""), path, status && status->kind == files::FileKind::Regular});
    }
    for (FoundProfile& found : foundProfiles()) {
        const std::string saved = savedTimeText(found.saved);
        // The parts of a braced list are evaluated from left to right, so entry reads found.path
        // before the move empties it. Swapping the two would build the label from a moved-from
        // string.
        menu.found.push_back({entry(found.path, saved.empty() ? saved : ", saved " + saved), std::move(found.path)});
    }
    return menu;
}

// acceptedProfile reports a refusal itself, so this returns without a word of its own.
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

// This window keeps its profile and its unsaved changes, which is why prepareOpen is not called
// here. Without a secondWindow the command does nothing, not even show the chooser.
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
    if (const Result<files::Bytes> read = m_profile.readProfile(path); !read) {
        reportError(m_prompts, read.error());
        return;
    }
    if (const Result<void> started = secondWindow->open(path); !started) {
        reportError(m_prompts,
                    "Could not start a second Pitvault on " + text::shownText(path) + ": " + started.error() + ".");
        return;
    }
    // Reached only once the second window has started, so a refused file or a failed start leaves
    // the remembered folder as it was. The list of recent profiles is not touched here.
    m_settings.saveUserDirPaths(DirKey::OpenProfile, path);
    m_statusLine.showTimedMessage("Opening ", path, " in a new window");
}

// prepareOpen has to stand first in the condition: with isOpen first, the history would not be
// read when no profile is open. If the file is then refused, openPath leaves the profile in memory
// as it is, unsaved changes included.
void ProfileCommands::reloadProfile() {
    // With no profile open, Reload only reads the preset history again.
    if (prepareOpen() && m_profile.isOpen()) {
        openPath(m_profile.path());
    }
}

// Success means the caller may go on to open a file. An open profile without changes loads both
// lists at once; one with changes loads the history, asks, then loads the user xnames; with none
// open only the history is loaded.
Reported ProfileCommands::prepareOpen() {
    // With no question between them, the two loads share one look at the working folder.
    if (m_profile.isOpen() && !m_profile.isDirty()) {
        return m_settings.loadPresetHistoryAndUserXnames();
    }
    // Loaded before the question, so a failure here ends the command without asking the player
    // anything or saving.
    if (Reported loaded = m_settings.loadPresetHistory(); !loaded) {
        return loaded;
    }
    if (m_profile.isDirty() && !maybeSave("Confirm changes", "You have unsaved changes, do you want to save?")) {
        // Either the player cancelled or the save did not go through; both have been dealt with on
        // screen by now.
        return fail(Told{});
    }
    if (!m_profile.isOpen()) {
        return {};
    }
    return m_settings.loadUserXnames();
}

// Reads the file without making it the open profile: the bytes take effect only when openPath
// hands them to m_profile.open. None means the refusal has been reported.
std::optional<files::Bytes> ProfileCommands::acceptedProfile(const std::string& path) {
    Result<files::Bytes> read = m_profile.readProfile(path);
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
    // From here on the window changes over to the new file, so everything that can refuse it has
    // to stay above this line.
    m_selection.enableProfileControls();
    m_profile.open(path, std::move(*read));
    m_settings.saveUserDirPaths(DirKey::OpenProfile, path);
    m_settings.rememberRecentProfile(path);
    m_statusLine.setOpenFile(path);
    m_statusLine.openFileLabel();
    // Comes after m_profile.open, so that the garages shown are those of the file just opened.
    m_selection.showNewGarages();
}

// True means the caller may go on, either because the changes were saved or because the player
// gave them up. A Yes can still end in false without an error: choosing Reload or Cancel when the
// file has changed on disk stops the save, and with it the command that asked.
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
    // A copy, so that the message still names the file written to after rereadIfAsked may have
    // opened the profile anew.
    const std::string path = m_profile.path();
    const WriteOutcome written = m_profile.save(writeQuestions());
    // Has to wait until save has returned: rereading replaces the very document that save is
    // working on.
    rereadIfAsked();
    return tellWrite(path, written);
}

WriteQuestions ProfileCommands::writeQuestions() {
    // Clears what an earlier write may have left, so that only an answer given during this write
    // can cause a reread.
    m_rereadAsked = false;
    // In both callbacks true lets the write go ahead and false stops it. They capture this, so
    // they must not outlive the ProfileCommands that made them.
    return {.writeOverOtherSave = [this](bool askedBefore) { return goAheadOverChanges(askedBefore); },
            .writeWithoutBackup =
                [this](const std::string& path, const std::string& reason) {
                    if (m_prompts.askYesNo("Attention", "No backup of " + text::shownText(path) +
                                                            " could be made: " + reason + ".\n\nSave anyway?")) {
                        return true;
                    }
                    // Said here because tellWrite stays silent about a stopped write.
                    m_statusLine.showTimedMessage("Not saved: ", path, " is unchanged");
                    return false;
                }};
}

void ProfileCommands::rereadIfAsked() {
    // The flag is cleared before the reread starts, so one answer leads to one reread at most.
    if (std::exchange(m_rereadAsked, false)) {
        rereadOpenProfile();
    }
}

// Only Written counts as success. Each other end becomes Told, after a message from here or, for
// Stopped, after the question whose answer stopped the write.
Reported ProfileCommands::tellWrite(const std::string& path, const WriteOutcome& written) {
    switch (written.end) {
        case OverwriteEnd::Stopped:
            break;
        case OverwriteEnd::Failed:
            // Both callers pass the path of the open profile, so advising Save as well as Save As
            // is right here.
            reportWriteFailure(path, written.failure, true);
            break;
        case OverwriteEnd::Replaced:
        case OverwriteEnd::WrittenTogether:
            reportOvertaken(path, written.end, written.oldBytesKept);
            break;
        case OverwriteEnd::Written:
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
    // Here the other program's save stands whole in the file, so the text does not mention the
    // backup. It does so below, where the file may be a mix of both.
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
    // Taken before the save, as the remembered folder is set from the open profile's path and not
    // from the target. Within this method the name hides the openPath method.
    const std::string openPath = m_profile.path();
    const std::optional<std::string> chosen = saveAsTarget();
    if (!chosen) {
        return;
    }
    const std::string& target = *chosen;
    const std::string_view fileName = files::lastPathComponent(target, m_pathPlatform);
    const SaveAsOutcome saved = m_profile.saveAs(target, fileName, writeQuestions());
    rereadIfAsked();
    // The target was the open profile itself, so the outcome is told as for a plain Save, and the
    // folder is remembered only if the write succeeded.
    if (saved.inPlace) {
        if (tellWrite(openPath, saved.write)) {
            m_settings.saveUserDirPaths(DirKey::OpenProfile, openPath);
        }
        return;
    }
    if (saved.write.end == OverwriteEnd::Failed) {
        // A reason in copiedFromMemoryBecause means the open profile could not be copied from
        // disk. Save depends on that same file, so the advice is then to use Save As alone.
        reportWriteFailure(target, saved.write.failure, saved.copiedFromMemoryBecause.empty());
        return;
    }
    if (saved.write.end != OverwriteEnd::Written) {
        return;
    }
    // A note does not make the save a failure: the target is written, and the steps below still
    // run.
    if (saved.swappedOutNote) {
        m_prompts.showInformation("Attention", *saved.swappedOutNote);
    }
    m_settings.saveUserDirPaths(DirKey::OpenProfile, openPath);
    m_statusLine.showTimedMessage("File saved to: ", target);
    if (!saved.copiedFromMemoryBecause.empty()) {
        m_prompts.showInformation("Attention", "The open profile " + text::shownText(openPath) +
                                                   " could not be copied from disk (" + saved.copiedFromMemoryBecause +
                                                   "), so the copy was made from the profile as Pitvault last read "
                                                   "or saved it, with your garages.");
    }
}

// Asks until the name can be stored or the chooser gives an empty path. None also comes back when
// placedForTheGame ends the save, and the caller then stops without a message.
std::optional<std::string> ProfileCommands::saveAsTarget() {
    FileChooserRequest request{.title = "Save NFSU2 profile as...", .fileTypes = {{"NFSU2 profile", "*.*"}}};
    for (;;) {
        // The request lives across the rounds, so the folder and name set at the end of a refused
        // round are what the chooser starts with in the next.
        const std::string target = m_prompts.chooseFileToSave(request);
        if (target.empty()) {
            return std::nullopt;
        }
        const std::string_view fileName = files::lastPathComponent(target, m_pathPlatform);
        if (core::isStorableFileName(fileName)) {
            return placedForTheGame(target);
        }
        reportError(m_prompts,
                    "The name \"" + text::shownText(fileName) +
                        "\" can't be used: the profile keeps the first 7 characters of its file name, and these must "
                        "be plain ASCII characters.");
        // The user mends the name where they typed it.
        request.startFolder = files::folderPart(target, m_pathPlatform);
        // Copied, because fileName only views target, which is gone when the next round begins.
        request.suggestedName = std::string(fileName);
    }
}

// Gives the path to write to, or none when the player cancelled or was told why it can't be done.
// Only a file placed directly in the game's folder raises the question.
std::optional<std::string> ProfileCommands::placedForTheGame(const std::string& target) {
    const std::string folder = files::folderPart(target, m_pathPlatform);
    const std::string_view folderName = files::lastPathComponent(folder, m_pathPlatform);
    // The equal length turns the test of the ending into a comparison of the whole name that
    // ignores case. Without it, a folder whose longer name merely ends in the game folder's name
    // would match too.
    if (folderName.size() != kGameFolderName.size() || !files::endsWithIgnoringCase(folderName, kGameFolderName)) {
        return target;
    }
    const std::string name(files::lastPathComponent(target, m_pathPlatform));
    const std::string shownName = text::shownText(name);
    switch (m_prompts.askSaveThereOrAsChosen(
        "Save NFSU2 profile as...", "The game reads a profile from a folder of its own name. Save it as " +
                                        std::string(kGameFolderName) + "/" + shownName + "/" + shownName + "?")) {
        case SaveThereAnswer::AsChosen:
            return target;
        case SaveThereAnswer::Cancel:
            return std::nullopt;
        case SaveThereAnswer::SaveThere:
            break;
    }
    const char separator = files::pathSeparator(m_pathPlatform);
    const std::string profileFolder = folder + separator + name;
    // Catches a file under the folder's name early, to say plainly what is in the way. When the
    // status can't be told, the attempt to create the folder below decides.
    if (const Result<files::FileStatus> status = m_fs.status(profileFolder);
        status && status->kind != files::FileKind::Missing && status->kind != files::FileKind::Folder) {
        reportError(m_prompts, "A file named " + shownName + " is in the way in " + text::shownText(folder) +
                                   ", so the profile's folder can't be made there. Nothing was saved.");
        return std::nullopt;
    }
    // A file chosen as "SAVE" in the game's folder becomes "SAVE/SAVE" there.
    const std::string profilePath = profileFolder + separator + name;
    // The chooser asked before replacing the file chosen, not this one: a profile of that name may be there.
    if (m_fs.exists(profilePath) &&
        !m_prompts.askYesNo("Save NFSU2 profile as...",
                            std::string(kGameFolderName) + "/" + shownName + "/" + shownName +
                                " is there already. Replace it? What it holds now is kept as a backup.")) {
        return std::nullopt;
    }
    // Made only after the questions, so that a player who declines leaves no empty folder behind.
    // A folder that exists already comes this way too, so createDirectory has to accept one.
    if (const files::IoStatus made = m_fs.createDirectory(profileFolder); !made) {
        reportError(m_prompts, "The folder " + text::shownText(profileFolder) +
                                   " could not be made: " + made.error().reason + ". Nothing was saved.");
        return std::nullopt;
    }
    return profilePath;
}

// Called while a save is under way; only Overwrite lets it continue.
bool ProfileCommands::goAheadOverChanges(bool askedBefore) {
    // Asked again, the same words would look like a click that went unheard.
    const std::string text =
        askedBefore ? text::shownText(m_profile.path()) +
                          " was changed by another program again, while Pitvault was about to save."
                    : text::shownText(m_profile.path()) + " was changed by another program since Pitvault read it.";
    const std::string choices =
        "\n\nReload shows the file as it is now and drops your changes. Overwrite saves your changes over it, and "
        "what it holds now is kept as a backup. Cancel changes nothing.";
    switch (m_prompts.askReloadOverwriteCancel("File changed on disk", text + choices)) {
        case ChangedFileAnswer::Overwrite:
            return true;
        case ChangedFileAnswer::Reload:
            // Only noted: the false returned below has to stop the save before the file is read
            // again.
            m_rereadAsked = true;
            break;
        case ChangedFileAnswer::Cancel:
            break;
    }
    return false;
}

// Does not go through prepareOpen, whose question about unsaved changes would come after the
// player has already chosen to drop them. If the lists can't be loaded, the profile and its
// changes stay as they are.
void ProfileCommands::rereadOpenProfile() {
    if (m_settings.loadPresetHistoryAndUserXnames()) {
        openPath(m_profile.path());
    }
}

// Advises only what will work from the state the failure leaves: Save needs the open profile on
// disk to be whole.
void ProfileCommands::reportWriteFailure(const std::string& path, const files::WriteFailure& outcome, bool saveWorks) {
    // The branches below mention changes in memory only when there are some. The two causes are
    // tested before the state the file was left in, as each has advice of its own.
    const bool dirty = m_profile.isDirty();
    std::string text = "Could not save to " + text::shownText(path) + ": " + outcome.reason + ".\n";
    if (outcome.cause == files::WriteFailure::Cause::ReadOnly) {
        // Replaces the text begun above instead of adding to it.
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
            // The one branch where saveWorks matters: with the file possibly damaged, trying Save
            // again makes sense only if the open profile can still be read from disk.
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
