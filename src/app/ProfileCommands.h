#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommandContext.h"
#include "ProfileDocument.h"
#include "ProfileSteps.h"
#include "Prompts.h"
#include "SecondWindow.h"
#include "files/FileWriter.h"

namespace pitvault::app {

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

    bool maybeSave(const std::string& title, const std::string& text) override;
    void rereadOpenProfile() override;
    // Where Open's chooser starts while no folder is remembered: the first of these that is a folder.
    void setGameProfileFolders(std::vector<std::string> folders) { m_gameProfileFolders = std::move(folders); }

private:
    // The remembered folder of Open's chooser, else the game's profile folder where there is one.
    std::string openStartFolder() const;
    // Open's steps before it asks for a path: a failure when the open stops there.
    Reported prepareOpen();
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
    std::vector<std::string> m_gameProfileFolders;
    // The user chose Reload at a question of the write that runs now.
    bool m_rereadAsked = false;
};

}  // namespace pitvault::app
