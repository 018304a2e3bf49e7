#include "ProfileBackups.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "ProfileFile.h"
#include "core/ProfileLayout.h"
#include "files/FileWriter.h"
#include "files/Md5.h"
#include "files/PathText.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;
// "YYYYMMDD-HHMMSS"
constexpr std::size_t kStampLength = 15;
constexpr std::size_t kStampDashAt = 8;
// More digits than any count of same-second backups can reach; longer numbers are someone else's files.
constexpr std::size_t kMaxNumberDigits = 9;
// Names taken in the same second beyond this many are not a race with another Pitvault but a folder
// that something else fills.
constexpr std::size_t kNumbersTried = 100;
constexpr std::size_t kFolderDigestLength = 8;
// What is left of a backup's name for the profile's file name beside "-{folder digest}-{stamp}"
// and the longest "-{number}".
constexpr std::size_t kFileNameRoom =
    files::kFileNameLimit - (1 + kFolderDigestLength + 1 + kStampLength + 1 + kMaxNumberDigits);
// Ends the name of a file kept because it never became a whole profile; no backup's name ends so, so it is
// neither listed for Restore nor counted or removed among the backups.
constexpr std::string_view kUnfinishedSuffix = ".unfinished";
// How long a swapped-out file that is not a whole profile is looked at for the rest of a save: a game writes its
// profile in a few parts with short pauses between, well within this.
constexpr int kUnfinishedLooks = 20;
constexpr std::chrono::milliseconds kUnfinishedLookEvery{100};

std::string md5Text(std::string_view text) {
    return files::md5Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// At most the first `room` bytes of `name`, never cutting a UTF-8 character in two.
std::string_view shortened(std::string_view name, std::size_t room) {
    if (name.size() <= room) {
        return name;
    }
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return name.substr(0, cut);
}

// The same time of day, a day later.
std::optional<LocalDateTime> dayAfter(const LocalDateTime& time) {
    using namespace std::chrono;
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    const year_month_day next{sys_days{date} + days{1}};
    LocalDateTime later = time;
    later.year = static_cast<int>(next.year());
    later.month = static_cast<int>(static_cast<unsigned>(next.month()));
    later.day = static_cast<int>(static_cast<unsigned>(next.day()));
    return later;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Newer backups first: by time, then by number within a second.
bool newerFirst(const ProfileBackup& a, const ProfileBackup& b) {
    return std::tie(a.stamp, a.number) > std::tie(b.stamp, b.number);
}

// The place of `name` when it is exactly a backup name that starts with `prefix`; none for every other file.
std::optional<ProfileBackup> backupPlace(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() + kStampLength || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(prefix.size());
    const std::string_view stamp = rest.substr(0, kStampLength);
    if (!allDigits(stamp.substr(0, kStampDashAt)) || stamp[kStampDashAt] != '-' ||
        !allDigits(stamp.substr(kStampDashAt + 1))) {
        return std::nullopt;
    }
    ProfileBackup place{std::string(name), std::string(stamp), 1, {}};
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

core::Garages ProfileBackup::garages() const {
    return core::readGarages(std::span<const std::uint8_t, core::profile::kSize>(bytes.data(), core::profile::kSize));
}

std::string ProfileBackups::namePrefix(const std::string& path) const {
    if (path == m_prefixPath && !m_prefix.empty()) {
        return m_prefix;
    }
    const std::string absolute = m_fs.absolutePath(path);
    const std::string_view fileName = files::lastPathComponent(absolute, files::hostPlatform());
    std::string_view folder = std::string_view(absolute).substr(0, absolute.size() - fileName.size());
    // The folder as it is written, without the separator before the file name; a root keeps its own.
    if (folder.size() > 1) {
        folder.remove_suffix(1);
    }
    m_prefix =
        std::string(shortened(fileName, kFileNameRoom)) + "-" + md5Text(folder).substr(0, kFolderDigestLength) + "-";
    m_prefixPath = path;
    return m_prefix;
}

Result<void> ProfileBackups::backUpBeforeWrite(const std::string& path, const Result<files::Bytes>& onDisk) {
    if (const Result<std::optional<std::string>> made = backUp(path, onDisk, Skip::Kept); !made) {
        return fail(made.error());
    }
    return {};
}

Result<std::optional<std::string>> ProfileBackups::backUpBeforeRestore(const std::string& path,
                                                                       const Result<files::Bytes>& onDisk) {
    return backUp(path, onDisk, Skip::InFolder);
}

Result<std::optional<std::string>> ProfileBackups::backUp(const std::string& path, const Result<files::Bytes>& onDisk,
                                                          Skip skip) {
    // A new file has nothing to keep; a file of another size is no profile (Save refuses to write
    // into it, and Save As replaces it as any other file).
    if (!m_fs.exists(path)) {
        return std::optional<std::string>();
    }
    if (!onDisk) {
        return fail("it could not be read (" + onDisk.error() + ")");
    }
    if (onDisk->size() != kProfileSize) {
        return std::optional<std::string>();
    }
    const std::string prefix = namePrefix(path);
    const std::string content = prefix + files::md5Hex(*onDisk);
    if (skip == Skip::Kept && m_kept.contains(content)) {
        return std::optional<std::string>();
    }
    if (skip == Skip::InFolder) {
        const std::vector<ProfileBackup> backups = wholeBackups(prefix, false);
        const auto holding =
            std::ranges::find_if(backups, [&](const ProfileBackup& backup) { return backup.bytes == *onDisk; });
        if (holding != backups.end()) {
            return std::optional(holding->name);
        }
    }
    const std::optional<LocalDateTime> now = m_clock();
    if (!now) {
        return fail("the system does not tell the local time to name the copy by");
    }
    if (const files::IoStatus created = m_fs.createDirectory(m_folder); !created) {
        return fail(folderFailure(created.error().reason));
    }
    // A copy is no more open to others than the profile; one whose bits can't be told is its owner's alone.
    const Result<files::FileStatus> profile = m_fs.status(path);
    const std::uint32_t permissions =
        profile && profile->kind == files::FileKind::Regular ? profile->permissions & 0777 : 0600;
    const std::string stem = prefix + stampText(*now);
    for (std::size_t number = 1;; ++number) {
        const std::string name = number == 1 ? stem : stem + "-" + std::to_string(number);
        const std::string backup = m_folder + "/" + name;
        // Never over an existing name nor through a link: what holds a name in the folder may be
        // another run's backup or someone else's file.
        const files::WriteOutcome written =
            files::saveWholeFile(m_fs, backup, *onDisk, files::ExistingFile::Keep, permissions);
        if (written) {
            m_kept.insert(content);
            m_rotatedOut.erase(content);
            removeOldBackups(prefix, name, content);
            return std::optional(name);
        }
        if (written.error().cause != files::WriteFailure::Cause::NameTaken || number == kNumbersTried) {
            return fail(text::shownText(backup) + " could not be written (" + written.error().reason + ")");
        }
    }
}

std::string ProfileBackups::folderFailure(const std::string& reason) const {
    const std::string failed = "the folder " + text::shownText(m_folder) + " could not be created";
    const Result<files::FileStatus> found = m_fs.status(m_folder);
    if (found && found->link && found->kind == files::FileKind::Missing) {
        return failed + ": a link of that name leads nowhere";
    }
    if (found && found->kind != files::FileKind::Missing && found->kind != files::FileKind::Folder) {
        return failed + ": a file of that name is in the way";
    }
    return failed + " (" + reason + ")";
}

std::optional<std::string> ProfileBackups::settleSwappedOut(
    const std::string& target, const std::string& swappedOut, const Result<files::Bytes>& expected,
    const std::function<Result<void>(const Result<files::Bytes>&)>& keep) {
    const Result<files::Bytes> replaced = readOnceWhole(swappedOut);
    if (!isWholeProfile(replaced)) {
        const Result<std::string> kept = keepUnfinished(target, swappedOut);
        if (!kept) {
            return "What " + text::shownText(target) +
                   " held when Pitvault wrote over it was not a whole profile, and did not become one while Pitvault "
                   "waited; in case another program, the game perhaps, was still writing it, it is left as " +
                   text::shownText(swappedOut) + " (it could not be kept in " + text::shownText(m_folder) + ": " +
                   kept.error() + ").";
        }
        return "What " + text::shownText(target) +
               " held when Pitvault wrote over it was not a whole profile, and did not become one while Pitvault "
               "waited: in case another program, the game perhaps, was still writing it, it is kept as " +
               text::shownText(*kept) + ".";
    }
    const bool asRead = expected && *replaced == *expected;
    if (!asRead && !keep(replaced)) {
        return "Another program, the game perhaps, saved " + text::shownText(target) +
               " at the moment Pitvault wrote over it, and no backup of its save could be made: it is kept as " +
               text::shownText(swappedOut) + ".";
    }
    if (const files::IoStatus removed = m_fs.remove(swappedOut); !removed) {
        return "What " + text::shownText(target) + " held before, moved aside as " + text::shownText(swappedOut) +
               ", could not be removed (" + removed.error().reason + "): delete it.";
    }
    return std::nullopt;
}

Result<files::Bytes> ProfileBackups::readOnceWhole(const std::string& path) const {
    Result<files::Bytes> read = readProfileFile(m_fs, path);
    for (int look = 0; !isWholeProfile(read) && m_fs.exists(path) && look < kUnfinishedLooks; ++look) {
        m_pause(kUnfinishedLookEvery);
        read = readProfileFile(m_fs, path);
    }
    return read;
}

Result<std::string> ProfileBackups::keepUnfinished(const std::string& target, const std::string& file) {
    const std::optional<LocalDateTime> now = m_clock();
    if (!now) {
        return fail("the system does not tell the local time to name it by");
    }
    if (const files::IoStatus created = m_fs.createDirectory(m_folder); !created) {
        return fail(folderFailure(created.error().reason));
    }
    // The backups' prefix, "{file name}-{folder digest}-", with the file name cut further where the longer end of
    // this name would pass the limit.
    const std::string prefix = namePrefix(target);
    const std::size_t digestPart = 1 + kFolderDigestLength + 1;
    const std::string_view fileName = std::string_view(prefix).substr(0, prefix.size() - digestPart);
    const std::string digest = prefix.substr(prefix.size() - digestPart);
    for (std::size_t number = 1; number <= kNumbersTried; ++number) {
        const std::string end = digest + stampText(*now) + (number == 1 ? "" : "-" + std::to_string(number)) +
                                std::string(kUnfinishedSuffix);
        const std::string kept =
            m_folder + "/" + std::string(shortened(fileName, files::kFileNameLimit - end.size())) + end;
        const files::IoStatus moved = m_fs.renameNoReplace(file, kept);
        if (moved) {
            return kept;
        }
        if (moved.error().nameTaken) {
            continue;
        }
        // Another file system: the bytes as they are now, the game having had its while to finish.
        const Result<files::Bytes> bytes = readProfileFile(m_fs, file);
        if (!bytes) {
            return fail(bytes.error());
        }
        if (bytes->size() > kProfileSize) {
            return fail(moved.error().reason);
        }
        const files::WriteOutcome copied = files::saveWholeFile(m_fs, kept, *bytes, files::ExistingFile::Keep);
        if (!copied && copied.error().cause == files::WriteFailure::Cause::NameTaken) {
            continue;
        }
        if (!copied) {
            return fail(copied.error().reason);
        }
        // The copy holds the bytes; the file itself is no longer needed, and one that stays is only told of.
        static_cast<void>(m_fs.remove(file));
        return kept;
    }
    return fail("every name of that time is taken");
}

void ProfileBackups::keepWritten(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string content = namePrefix(path) + files::md5Hex(bytes);
    if (!m_rotatedOut.contains(content)) {
        m_kept.insert(std::move(content));
    }
}

std::vector<ProfileBackup> ProfileBackups::backupsOf(const std::string& path) const {
    return wholeBackups(namePrefix(path), false);
}

bool ProfileBackups::hasBackups(const std::string& path) const {
    return !wholeBackups(namePrefix(path), true).empty();
}

std::vector<ProfileBackup> ProfileBackups::namedBackups(const std::string& prefix) const {
    const Result<std::vector<std::string>> listed = m_fs.listFiles(m_folder);
    if (!listed) {
        return {};
    }
    std::vector<ProfileBackup> named;
    for (const std::string& name : *listed) {
        if (std::optional<ProfileBackup> backup = backupPlace(name, prefix)) {
            named.push_back(std::move(*backup));
        }
    }
    std::ranges::sort(named, newerFirst);
    return named;
}

std::optional<std::string> ProfileBackups::latestCountedStamp() const {
    const std::optional<LocalDateTime> now = m_clock();
    const std::optional<LocalDateTime> later = now ? dayAfter(*now) : std::nullopt;
    return later ? std::optional(stampText(*later)) : std::nullopt;
}

// A folder may hold thousands of files under backup names: they are read newest first, and only
// until the backups wanted are found.
std::vector<ProfileBackup> ProfileBackups::wholeBackups(const std::string& prefix, bool firstOnly) const {
    const std::optional<std::string> latest = latestCountedStamp();
    std::vector<ProfileBackup> backups;
    std::size_t counted = 0;
    std::size_t ahead = 0;
    for (ProfileBackup& backup : namedBackups(prefix)) {
        const bool fromTheFuture = latest && backup.stamp > *latest;
        if (fromTheFuture && ahead == kBackupsKept) {
            continue;
        }
        Result<files::Bytes> read = readProfileFile(m_fs, backupPath(backup.name));
        if (!isWholeProfile(read)) {
            continue;
        }
        backup.bytes = std::move(read).value();
        backups.push_back(std::move(backup));
        ++(fromTheFuture ? ahead : counted);
        if (firstOnly || counted == kBackupsKept) {
            break;
        }
    }
    return backups;
}

// Old backups that can't be listed, read or removed stay: the new one is made, and that is what matters.
// Only whole copies count: one that restores nothing is no reason to remove a copy that would.
void ProfileBackups::removeOldBackups(const std::string& prefix, std::string_view justMade,
                                      const std::string& justMadeContent) {
    const std::optional<std::string> latest = latestCountedStamp();
    std::set<std::string> keptContents{justMadeContent};
    std::vector<std::string> removedContents;
    std::size_t counted = 1;
    for (const ProfileBackup& backup : namedBackups(prefix)) {
        // The one just made stays whatever its time says, should the clock have been set back; one
        // named for a time far ahead is someone's file whose age can't be told.
        if (backup.name == justMade || (latest && backup.stamp > *latest)) {
            continue;
        }
        const Result<files::Bytes> read = readProfileFile(m_fs, backupPath(backup.name));
        if (!isWholeProfile(read)) {
            continue;
        }
        std::string content = prefix + files::md5Hex(*read);
        if (counted < kBackupsKept) {
            ++counted;
            keptContents.insert(std::move(content));
        } else if (m_fs.remove(backupPath(backup.name))) {
            removedContents.push_back(std::move(content));
        }
    }
    // A content is kept as long as one of the backups left holds it.
    for (const std::string& content : removedContents) {
        if (!keptContents.contains(content)) {
            m_kept.erase(content);
            m_rotatedOut.insert(content);
        }
    }
}

}  // namespace pitvault::app
