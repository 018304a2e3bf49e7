#include "ProfileBackups.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "core/ProfileLayout.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "presets/PresetDigest.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;
// "YYYYMMDD-HHMMSS"
constexpr std::size_t kStampLength = 15;
constexpr std::size_t kStampDashAt = 8;
// More digits than any count of same-second backups can reach; longer numbers are someone else's files.
constexpr std::size_t kMaxNumberDigits = 9;

std::string stampText(const LocalDateTime& time) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                                     time.hour, time.minute, time.second);
    return std::string(text, static_cast<std::size_t>(length));
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Where a backup stands among those of one file: its time, then its appended number (1 without one).
struct BackupPlace {
    std::string stamp;
    std::uint64_t number = 1;
    std::string name;

    auto key() const { return std::tie(stamp, number); }
};

// The place of `name` when it is exactly a backup name of `fileName`; none for every other file.
std::optional<BackupPlace> backupPlace(std::string_view name, std::string_view fileName) {
    if (name.size() < fileName.size() + 1 + kStampLength || !name.starts_with(fileName) ||
        name[fileName.size()] != '-') {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(fileName.size() + 1);
    const std::string_view stamp = rest.substr(0, kStampLength);
    if (!allDigits(stamp.substr(0, kStampDashAt)) || stamp[kStampDashAt] != '-' ||
        !allDigits(stamp.substr(kStampDashAt + 1))) {
        return std::nullopt;
    }
    BackupPlace place{std::string(stamp), 1, std::string(name)};
    const std::string_view suffix = rest.substr(kStampLength);
    if (suffix.empty()) {
        return place;
    }
    const std::string_view digits = suffix.substr(1);
    if (suffix[0] != '-' || !allDigits(digits) || digits[0] == '0' || digits.size() > kMaxNumberDigits) {
        return std::nullopt;
    }
    place.number = std::stoull(std::string(digits));
    if (place.number < 2) {
        return std::nullopt;
    }
    return place;
}

}  // namespace

std::optional<std::string> ProfileBackups::backUpBeforeWrite(const std::string& path, const files::ReadResult& onDisk) {
    // A new file has nothing to keep; a file of another size is no profile (Save refuses to write
    // into it, and Save As replaces it as any other file).
    if (!m_fs.exists(path)) {
        return std::nullopt;
    }
    if (!onDisk.ok) {
        return "it could not be read (" + onDisk.reason + ")";
    }
    if (onDisk.bytes.size() != kProfileSize || isKept(path, onDisk.bytes)) {
        return std::nullopt;
    }
    const std::optional<LocalDateTime> now = m_clock();
    if (!now) {
        return "the system does not tell the local time to name the copy by";
    }
    const std::string folder(kBackupFolder);
    if (const files::IoStatus created = m_fs.createDirectory(folder); !created.ok) {
        return "the folder " + folder + " could not be created (" + created.reason + ")";
    }
    const std::string fileName(files::lastPathComponent(path));
    const std::string stem = folder + "/" + fileName + "-" + stampText(*now);
    std::string backup = stem;
    for (int number = 2; m_fs.exists(backup); ++number) {
        backup = stem + "-" + std::to_string(number);
    }
    // A copy that can't be written whole is removed again: no partial backup is ever left.
    if (const files::WriteOutcome written = files::saveWholeFile(m_fs, backup, onDisk.bytes, files::ExistingFile::Keep);
        !written.ok) {
        // A partial copy that can't be taken away must not pass for a whole one when a profile is restored.
        const bool partCopyLeft = written.fileTouched && !written.newFile;
        return backup + " could not be written (" + written.reason + ")" +
               (partCopyLeft ? ", and the incomplete copy could not be removed" : "");
    }
    keepWritten(path, onDisk.bytes);
    removeOldBackups(fileName, backup);
    return std::nullopt;
}

void ProfileBackups::keepWritten(const std::string& path, std::span<const std::uint8_t> bytes) {
    m_kept.insert(path + "\n" + presets::presetDigest(bytes));
}

bool ProfileBackups::isKept(const std::string& path, std::span<const std::uint8_t> bytes) const {
    return m_kept.contains(path + "\n" + presets::presetDigest(bytes));
}

// Old backups that can't be listed or removed stay: the new one is made, and that is what matters.
void ProfileBackups::removeOldBackups(std::string_view fileName, const std::string& justMade) {
    const std::string folder(kBackupFolder);
    const files::NamesResult listed = m_fs.listFiles(folder);
    if (!listed.ok) {
        return;
    }
    const std::string_view justMadeName = files::lastPathComponent(justMade);
    std::vector<BackupPlace> others;
    for (const std::string& name : listed.names) {
        if (name == justMadeName) {
            continue;
        }
        if (std::optional<BackupPlace> place = backupPlace(name, fileName)) {
            others.push_back(std::move(*place));
        }
    }
    // The one just made stays whatever its time says, should the clock have been set back.
    if (others.size() < kBackupsKept) {
        return;
    }
    std::ranges::sort(others, [](const BackupPlace& a, const BackupPlace& b) { return a.key() > b.key(); });
    for (auto old = others.begin() + (kBackupsKept - 1); old != others.end(); ++old) {
        m_fs.remove(folder + "/" + old->name);
    }
}

}  // namespace pitvault::app
