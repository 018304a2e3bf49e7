#include "Application.h"
#include "core/ProfileImage.h"
#include "files/PathText.h"

namespace pitvault::app {

namespace {

// Puts the reload mode back however the open it belongs to ends.
class ReloadMode {
public:
    explicit ReloadMode(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ReloadMode() { m_flag = false; }
    ReloadMode(const ReloadMode&) = delete;
    ReloadMode& operator=(const ReloadMode&) = delete;

private:
    bool& m_flag;
};

}  // namespace

void Application::openProfile() {
    if (!loadSlotPresetNames()) {
        return;
    }
    if (m_state.dirtyFlag == 1) {
        const Answer answer =
            m_prompts.askYesNoCancel("Confirm changes", "You have unsaved changes, do you want to save?");
        // A save that failed keeps the changes only in memory: opening now would throw them away.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !saveProfile())) {
            return;
        }
    }
    if (!m_state.openProfilePath.empty()) {
        m_state.openProfilePathPrev = m_state.openProfilePath;
        if (!loadUserXnames()) {
            return;
        }
    }
    if (!m_state.reloadFlag) {
        m_state.openProfilePath = m_prompts.chooseFileToOpen(
            {"Open your NFSU2 save file", {}, m_state.userDirPaths.folder(ui::DirKey::OpenProfile), {}});
    }
    if (m_state.openProfilePath.empty()) {
        m_state.openProfilePath = m_state.openProfilePathPrev;
        return;
    }
    const files::ReadResult read = m_fs.readUpTo(m_state.openProfilePath, core::profile::kSize + 1);
    if (!read.ok || read.bytes.size() != core::profile::kSize) {
        m_prompts.showError(kErrorTitle, read.ok
                                             ? "Invalid profile file, please select another file"
                                             : "Could not read " + m_state.openProfilePath + ": " + read.reason + ".");
        m_state.openProfilePath = m_state.openProfilePathPrev;
        return;
    }
    enableProfileControls();
    m_state.garages = core::readGarages(std::span<const std::uint8_t, core::profile::kSize>(read.bytes));
    rememberFolder(ui::DirKey::OpenProfile, m_state.openProfilePath);
    openFileLabel();
    m_state.dirtyFlag = 0;
    myCarsListboxPopulate();
    careerListboxPopulate();
}

bool Application::saveProfile() {
    if (m_state.openProfilePath.empty()) {
        return false;
    }
    const files::WriteOutcome outcome = files::writeRegions(
        m_fs, m_state.openProfilePath, files::WriteMode::UpdateInPlace, core::profileSaveRegions(m_state.garages));
    if (!outcome.ok) {
        reportWriteFailure(m_state.openProfilePath, outcome);
        return false;
    }
    m_state.dirtyFlag = 0;
    showTimedMessage("File saved to: ", m_state.openProfilePath);
    return true;
}

void Application::saveProfileAs() {
    if (m_state.openProfilePath.empty()) {
        return;
    }
    const std::string& openPath = m_state.openProfilePath;
    files::ReadResult read = m_fs.readUpTo(openPath, core::profile::kSize + 1);
    if (!read.ok) {
        m_prompts.showError(kErrorTitle, "Could not read " + openPath + ": " + read.reason + ".");
        return;
    }
    // The copy is made from the file on disk; one that changed size since it was opened has no
    // regions where the garages belong.
    if (read.bytes.size() != core::profile::kSize) {
        m_prompts.showError(kErrorTitle, openPath +
                                             " is no longer a valid profile file (its size changed on disk), "
                                             "so no copy was made.");
        return;
    }
    const std::string target =
        m_prompts.chooseFileToSave({"Save NFSU2 profile as...", {{"NFSU2 profile", "*.*"}}, {}, {}});
    if (target.empty()) {
        return;
    }
    const std::string_view fileName = files::lastPathComponent(target);
    if (!core::isStorableFileName(fileName)) {
        m_prompts.showError(kErrorTitle, "The name \"" + std::string(fileName) +
                                             "\" can't be used: the profile keeps the first 7 characters of its "
                                             "file name, and these must be plain ASCII characters.");
        return;
    }
    const files::WriteOutcome outcome =
        files::writeWholeFile(m_fs, target, core::profileCopyImage(std::move(read.bytes), m_state.garages, fileName));
    if (!outcome.ok) {
        reportWriteFailure(target, outcome);
        return;
    }
    rememberFolder(ui::DirKey::OpenProfile, m_state.openProfilePath);
    m_state.dirtyFlag = 0;
    showTimedMessage("File saved to: ", target);
}

void Application::reloadProfile() {
    ReloadMode reloadMode(m_state.reloadFlag);
    openProfile();
}

}  // namespace pitvault::app
