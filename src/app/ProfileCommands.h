#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommandContext.h"
#include "GameProfileFolders.h"
#include "ProfileDocument.h"
#include "ProfileSteps.h"
#include "Prompts.h"
#include "SecondWindow.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// One entry of the menu of profiles beside Open.
struct ProfileMenuEntry {
    // "{name} — {folder}", the folder shortened to fit the window; a profile found on the machine adds when the game
    // last saved it.
    std::string text;
    std::string path;
    // The file is there to be opened.
    bool available = true;

    bool operator==(const ProfileMenuEntry&) const = default;
};

// The menu of profiles beside Open: the ones opened last, newest first, then the ones the game keeps on this machine.
struct ProfileMenu {
    std::vector<ProfileMenuEntry> recent;
    std::vector<ProfileMenuEntry> found;
};

// openProfile, saveProfile, saveProfileAs and reloadProfile: moving the garages between the
// profile file and the model.
class ProfileCommands final : public ProfileSteps {
public:
    explicit ProfileCommands(const CommandContext& context)
        : m_fs(context.fs),
          m_prompts(context.prompts),
          m_profile(context.profile),
          m_settings(context.settings),
          m_selection(context.selection),
          m_statusLine(context.statusLine) {}

    void openProfile();
    // Open with the chooser's answer given: a path from the command line or a file dropped on the window. The
    // file is judged first: one that is no profile is refused before the unsaved-changes question.
    void openProfileAt(const std::string& path);
    void reloadProfile();
    // A chosen profile opens in a second Pitvault; this window and its profile stay as they are.
    void openProfileInNewWindow(SecondWindow* secondWindow);
    // Succeeds when the garages were written into the open profile file; the caller's next step (an
    // open, the end of the program) waits for that. After a Reload chosen instead, the user first
    // sees the profile as the other program left it.
    Reported saveProfile();
    void saveProfileAs();
    // The menu as the disk is now: the recent profiles as every window left them, and the game's profiles found; each
    // entry's folder fitted to `roomWidth`, the pixels the screen has for the menu.
    ProfileMenu profileMenu(int roomWidth);
    // The profiles the game keeps on this machine, newest first.
    std::vector<FoundProfile> foundProfiles() const;

    bool maybeSave(const std::string& title, const std::string& text) override;
    void rereadOpenProfile() override;
    // Where the game may keep its profiles: Open's chooser starts in the first such folder while no folder is
    // remembered, and the menu lists the profiles in them.
    void setGameProfilePlaces(GameProfilePlaces places) { m_gameProfilePlaces = std::move(places); }
    // The path rules that chosen files' names and folders are cut by.
    void setPathPlatform(files::PathPlatform platform) { m_pathPlatform = platform; }

private:
    // The remembered folder of Open's chooser, else the game's profile folder where there is one.
    std::string openStartFolder() const;
    // Open's steps before it asks for a path: a failure when the open stops there.
    Reported prepareOpen();
    // The file Save As writes: the chooser's answer, chosen again while the profile can't keep its name, and moved
    // into a folder of its own name in the game folder when the user says so. None when nothing is to be written,
    // which the user chose or was told.
    std::optional<std::string> saveAsTarget();
    // A file chosen in the game folder itself, which the game never reads, or where the user moves it instead; none
    // when the user cancelled or its folder could not be made, which was told.
    std::optional<std::string> placedForTheGame(const std::string& target);
    // Open's steps once the path is known; an empty path is a cancelled chooser.
    void openPath(const std::string& path);
    // The whole profile at `path`; none when it is refused, which has been told with what stays open.
    std::optional<files::Bytes> acceptedProfile(const std::string& path);
    // The questions a write over a profile file asks. Reload, chosen in the first, is done once the write has stopped
    // (rereadIfAsked).
    WriteQuestions writeQuestions();
    void rereadIfAsked();
    // Before a write over the open profile, which no longer holds what Pitvault last read or wrote there: another
    // program (the game) saved it, and the user decides whose version wins. True when the write may go on.
    // `askedBefore`: this write asked about another save of the file a moment ago.
    bool goAheadOverChanges(bool askedBefore);
    // Tells how a write of the garages into the profile file at `path` ended; succeeds when they were written.
    Reported tellWrite(const std::string& path, const WriteOutcome& written);
    // Tells that another program's save met Pitvault's write at `path`, and what the user can do; `backedUp`: the
    // file as it was before the write is in the backups.
    void reportOvertaken(const std::string& path, OverwriteEnd end, bool backedUp);
    void reportWriteFailure(const std::string& path, const files::WriteFailure& outcome, bool saveWorks);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
    GameProfilePlaces m_gameProfilePlaces;
    files::PathPlatform m_pathPlatform = files::hostPlatform();
    // The user chose Reload at a question of the write that runs now.
    bool m_rereadAsked = false;
};

}  // namespace pitvault::app
