#include "BackupCommands.h"

#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "CommandFiles.h"
#include "core/Garages.h"
#include "core/ProfileLayout.h"
#include "files/FileWriter.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;
// A file that changes again each time it is copied is not the game saving now and then.
constexpr int kCopiesTried = 8;

core::Garages garagesOf(const files::Bytes& profile) {
    return core::readGarages(std::span<const std::uint8_t, kProfileSize>(profile.data(), kProfileSize));
}

// "YYYYMMDD-HHMMSS" as "YYYY-MM-DD HH:MM:SS"; a backup made in the same second as another carries its number.
std::string timeText(const ProfileBackup& backup) {
    const std::string& s = backup.stamp;
    std::string text = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) + ":" +
                       s.substr(11, 2) + ":" + s.substr(13, 2);
    if (backup.number > 1) {
        text += " (" + std::to_string(backup.number) + ")";
    }
    return text;
}

// The 1-based numbers of the slots whose car differs: its whole record, and in Career the part
// inventory that travels with it, so that any change a restore would bring back shows.
std::string differingSlots(const std::vector<core::GarageSlot>& now, const std::vector<core::GarageSlot>& backup) {
    std::string numbers;
    for (std::size_t i = 0; i < now.size() && i < backup.size(); ++i) {
        if (now[i].record != backup[i].record || now[i].partInventory != backup[i].partInventory) {
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
        }
    }
    return numbers;
}

std::string differencesText(const core::Garages& now, const core::Garages& backup) {
    std::string text;
    for (const auto& [name, nowSlots, backupSlots] : {std::tuple{"My Cars ", &now.myCarsSlots, &backup.myCarsSlots},
                                                      std::tuple{"Career ", &now.careerSlots, &backup.careerSlots}}) {
        if (const std::string numbers = differingSlots(*nowSlots, *backupSlots); !numbers.empty()) {
            text += (text.empty() ? "" : " \xC2\xB7 ") + std::string(name) + numbers;
        }
    }
    return text.empty() ? "same garages" : text;
}

}  // namespace

bool BackupCommands::restoreAvailable() const {
    return m_profile.isOpen() && m_backups.hasBackups(m_profile.path());
}

void BackupCommands::restoreBackup() {
    if (!m_profile.isOpen()) {
        return;
    }
    if (m_profile.isDirty() &&
        !m_profileCommands.maybeSave("Confirm changes", "You have unsaved changes, do you want to save?")) {
        return;
    }
    const std::string path = m_profile.path();
    const std::vector<ProfileBackup> backups = m_backups.backupsOf(path);
    if (backups.empty()) {
        m_prompts.showInformation("Restore backup",
                                  "There is no backup of " + path + " in " + std::string(kBackupFolder) + ".");
        return;
    }
    // The slots are told against the file as a restore would find it; when that is gone or no
    // longer a profile, against the profile as Pitvault last read or saved it.
    Result<files::Bytes> onDisk = readProfileFile(m_fs, path);
    const std::vector<BackupRow> rows = rowsFor(backups, isWholeProfile(onDisk) ? *onDisk : m_profile.image());
    const std::optional<std::size_t> chosen = m_prompts.restoreBackupDialog(rows);
    if (chosen && *chosen < backups.size()) {
        restore(backups[*chosen]);
    }
}

std::vector<BackupRow> BackupCommands::rowsFor(const std::vector<ProfileBackup>& backups, const files::Bytes& current) {
    const core::Garages now = garagesOf(current);
    std::vector<BackupRow> rows;
    rows.reserve(backups.size());
    for (const ProfileBackup& backup : backups) {
        rows.push_back({timeText(backup), differencesText(now, garagesOf(backup.bytes))});
    }
    return rows;
}

void BackupCommands::restore(const ProfileBackup& backup) {
    const std::string path = m_profile.path();
    const std::string backupPath = m_backups.backupPath(backup.name);
    const std::string nothingRestored = " Nothing was restored.";
    // Read again: the folder is anyone's, and the file may have changed while the list was up.
    const std::string notWhole = backupPath + " is no longer a whole profile of 54966 bytes.";
    Result<files::Bytes> read = readFileOfSize(m_fs, backupPath, kProfileSize, notWhole);
    if (!read) {
        reportError(m_prompts, read.error() + nothingRestored);
        return;
    }
    // The settings the reopen needs are read before the profile changes, so a settings file that
    // can't be read stops the restore instead of leaving the window showing the old garages.
    if (!m_settings.loadPresetHistoryAndUserXnames()) {
        return;
    }
    if (!writeOver(path, *read, nothingRestored)) {
        return;
    }
    m_backups.keepWritten(path, *read);
    m_profileCommands.rereadOpenProfile();
    m_statusLine.showTimedMessage("Restored ", backup.name);
}

Reported BackupCommands::writeOver(const std::string& path, const files::Bytes& backup,
                                   const std::string& nothingRestored) {
    // Without a copy of what is there now, the restore could not itself be undone.
    const auto backUp = [&](const Result<files::Bytes>& onDisk) {
        const Result<void> backedUp = m_backups.backUpBeforeRestore(path, onDisk);
        if (!backedUp) {
            reportError(m_prompts,
                        "No backup of " + path + " could be made: " + backedUp.error() + "." + nothingRestored);
        }
        return backedUp.ok();
    };
    files::PreparedFile prepared = files::prepareWholeFile(m_fs, path, backup);
    if (!prepared) {
        reportError(m_prompts, files::writeFailureText(path, prepared.error()));
        return fail(Told{});
    }
    // The game may save while the copy is made: what is there right before the restore is what must be kept.
    Result<files::Bytes> onDisk = readProfileFile(m_fs, path);
    for (int round = 0;; ++round) {
        if (!backUp(onDisk)) {
            return fail(Told{});
        }
        Result<files::Bytes> again = readProfileFile(m_fs, path);
        if (again.ok() == onDisk.ok() && (!again || *again == *onDisk)) {
            break;
        }
        if (round == kCopiesTried) {
            reportError(m_prompts, path + " kept changing while it was copied." + nothingRestored);
            return fail(Told{});
        }
        onDisk = std::move(again);
    }
    const Result<std::optional<std::string>, files::WriteFailure> committed = prepared->commitKeepingReplaced();
    if (!committed) {
        reportError(m_prompts, files::writeFailureText(path, committed.error()));
        return fail(Told{});
    }
    if (!*committed) {
        return {};
    }
    // What the restore replaced stands under the side file's name now; a save that the game made in the
    // moment after the last look is kept like the rest.
    const std::optional<std::string> left = settleReplacedFile(
        m_fs, path, **committed, onDisk,
        [&](const Result<files::Bytes>& replaced) { return m_backups.backUpBeforeRestore(path, replaced); });
    if (left) {
        m_prompts.showInformation("Attention", *left);
    }
    return {};
}

}  // namespace pitvault::app
