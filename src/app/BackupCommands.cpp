#include "BackupCommands.h"

#include <string>
#include <string_view>
#include <vector>

#include "EditHistory.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "SettingsTables.h"
#include "SlotButtonGate.h"
#include "StatusLine.h"
#include "core/Garages.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "text/ShownText.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::app {

namespace {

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

// Each slot whose car differs, by its number and the names the lists give its car now and in the backup: its
// whole record, and in Career the part inventory that travels with it, so that any change a restore would bring
// back shows. A slot whose car keeps its name says what else differs, so that it can't read as no change at all.
std::vector<std::string> differingSlots(std::string_view garage, const std::vector<core::GarageSlot>& now,
                                        const std::vector<core::GarageSlot>& backup,
                                        const xname::XnameCatalogue& catalogue) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < now.size() && i < backup.size(); ++i) {
        const bool recordDiffers = now[i].record != backup[i].record;
        if (!recordDiffers && now[i].partInventory == backup[i].partInventory) {
            continue;
        }
        const std::string nowName = catalogue.checkSlotXname(now[i].record.hashBytes());
        const std::string backupName = catalogue.checkSlotXname(backup[i].record.hashBytes());
        std::string text = std::string(garage) + " " + std::to_string(i + 1) + ": " + nowName;
        if (nowName != backupName) {
            text += " \xE2\x86\x92 " + backupName;
        } else if (!recordDiffers) {
            text += ", another part inventory";
        } else {
            text += now[i].record.isEmpty() ? ", other bytes" : ", another build";
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string differencesText(const core::Garages& now, const core::Garages& backup,
                            const xname::XnameCatalogue& catalogue) {
    std::string text;
    for (const Garage garage : core::kGarages) {
        for (const std::string& slot :
             differingSlots(garageWords(garage), now.slotsOf(garage), backup.slotsOf(garage), catalogue)) {
            text += (text.empty() ? "" : " \xC2\xB7 ") + slot;
        }
    }
    return text.empty() ? "same garages" : text;
}

}  // namespace

bool BackupCommands::restoreAvailable() const {
    return m_profile.isOpen() && m_profile.backups().hasBackups(m_profile.path());
}

void BackupCommands::restoreBackup() {
    if (!m_profile.isOpen()) {
        m_statusLine.showTimedMessage(kOpenProfileFirst, {});
        return;
    }
    // Told before the question about unsaved changes, which would be for nothing.
    if (!m_profile.backups().hasBackups(m_profile.path())) {
        m_statusLine.showTimedMessage(
            "No backup of " + std::string(files::lastPathComponent(m_profile.path(), files::hostPlatform())) +
                " yet: one is made before every save",
            {});
        return;
    }
    if (m_profile.isDirty() &&
        !m_profileSteps.maybeSave("Confirm changes", "You have unsaved changes, do you want to save?")) {
        return;
    }
    const std::string path = m_profile.path();
    const std::vector<ProfileBackup> backups = m_profile.backups().backupsOf(path);
    // The backups may have gone while the question was up.
    if (backups.empty()) {
        m_prompts.showInformation("Restore backup", "There is no backup of " + text::shownText(path) + " in " +
                                                        std::string(kBackupFolder) + ".");
        return;
    }
    // The slots are told against the file as a restore would find it; when that is gone or no
    // longer a profile, against the profile as Pitvault last read or saved it.
    const std::vector<BackupRow> rows = rowsFor(backups, m_profile.garagesOnDisk(), m_settings.catalogue());
    const std::optional<std::size_t> chosen = m_prompts.restoreBackupDialog(rows);
    if (chosen && *chosen < backups.size()) {
        restore(backups[*chosen]);
    }
}

std::vector<BackupRow> BackupCommands::rowsFor(const std::vector<ProfileBackup>& backups, const core::Garages& now,
                                               const xname::XnameCatalogue& catalogue) {
    std::vector<BackupRow> rows;
    rows.reserve(backups.size());
    for (const ProfileBackup& backup : backups) {
        rows.push_back({timeText(backup), differencesText(now, backup.garages(), catalogue)});
    }
    return rows;
}

void BackupCommands::restore(const ProfileBackup& backup) {
    const std::string path = m_profile.path();
    const std::string nothingRestored = " Nothing was restored.";
    // Read again: the folder is anyone's, and the file may have changed while the list was up.
    Result<files::Bytes> read = m_profile.readBackup(backup);
    if (!read) {
        reportError(m_prompts, read.error() + nothingRestored);
        return;
    }
    // The settings the reopen needs are read before the profile changes, so a settings file that
    // can't be read stops the restore instead of leaving the window showing the old garages.
    if (!m_settings.loadPresetHistoryAndUserXnames()) {
        return;
    }
    const RestoreOutcome restored = m_profile.restore(*read);
    switch (restored.end) {
        case RestoreOutcome::End::Failed:
            reportError(m_prompts, files::writeFailureText(path, restored.failure));
            return;
        case RestoreOutcome::End::NoBackup:
            reportError(m_prompts, "No backup of " + text::shownText(path) +
                                       " could be made: " + restored.noBackupReason + "." + nothingRestored);
            return;
        case RestoreOutcome::End::KeptChanging:
            reportError(m_prompts, text::shownText(path) + " kept changing while it was copied." + nothingRestored);
            return;
        case RestoreOutcome::End::Restored:
            break;
    }
    if (restored.swappedOutNote) {
        m_prompts.showInformation("Attention", *restored.swappedOutNote);
    }
    m_profileSteps.rereadOpenProfile();
    // Names the backup to choose should the restore itself be a mistake. Backup names are no paths: shortened as
    // one, a name would read as a folder's.
    m_statusLine.showTimedMessage(
        "Restored " + backup.name +
            (restored.replacedKeptAs ? "; what it replaced is kept as " + *restored.replacedKeptAs : ""),
        {});
}

}  // namespace pitvault::app
