/*
 * Walks a folder tree and collects its car files, with counts of the files passed over and why.
 * scanLibrary checks the folder, resolves it if it is a link and starts a Scanner; run lists the
 * folders from a queue and gives each listing to readFolder, from where readFile picks a reader by
 * extension. The readers write straight into the one LibraryScan they share. A failure below the
 * library folder is noted and the walk goes on, while a failure of the library folder itself
 * replaces the whole result. Sorting comes last, once the folder has been checked again.
 */
#include "LibraryScan.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/SlotFiles.h"
#include "core/SlotRecord.h"
#include "files/Md5.h"
#include "files/PathText.h"
#include "presets/PresetFile.h"
#include "presets/SerializedPreset.h"
#include "xname/XnameText.h"

namespace pitvault::library {

namespace {

// A name below the library folder, its folders separated by "/" whatever the system.
std::string nameBelow(std::string_view folderName, std::string_view entryName) {
    // The empty folder name stands for the library folder itself, so its entries get no leading
    // "/": "" and "RX7.u2cc" give "RX7.u2cc", "Tuned" and "RX7.u2cc" give "Tuned/RX7.u2cc".
    return folderName.empty() ? std::string(entryName) : std::string(folderName) + "/" + std::string(entryName);
}

// A preset file with no car: exported from an empty slot, or naming its car by the empty slot's hash.
bool holdsNoCar(const presets::PresetFileContent& preset) {
    if (preset.fromEmptySlot) {
        return true;
    }
    const std::optional<xname::HashBytes> hash =
        xname::isHashText(preset.xname) ? xname::hashBytesOfText(preset.xname) : std::nullopt;
    // An empty optional equals no value, so a preset whose XNAME is not a hash text counts as
    // holding a car here.
    return hash == xname::HashBytes{};
}

// Holds references only, so the file system, the folder text and the scan must outlive it. It adds
// to the scan without clearing it, so it is meant for one run on a fresh LibraryScan.
class Scanner {
public:
    Scanner(const files::FileSystem& fs, const std::string& folder, LibraryScan& scan)
        : m_fs(fs), m_folder(folder), m_scan(scan) {}

    // Lists the folders breadth first, so that a library past the entry limit keeps its upper folders whole.
    void run(const std::string& listedFolder) {
        std::vector<Pending> pending{{std::string(), 0}};
        // The entries still allowed, shared by all folders rather than given to each one.
        std::size_t budget = kMaxEntries;
        // The queue grows inside the loop, so it is walked by index: push_back may move its
        // elements and would invalidate an iterator.
        for (std::size_t next = 0; next < pending.size() && !m_scan.entryLimitReached; ++next) {
            // A copy, since a reference into pending would dangle after the push_back below.
            const Pending folder = pending[next];
            // One entry more than the budget is asked for, which tells a full budget from an
            // exceeded one: with 3 left and 3 entries the walk goes on, with a 4th the limit is
            // reached. Only the first listing uses the resolved folder; subfolders are reached
            // through the folder as it was given.
            Result<std::vector<files::FolderEntry>> entries =
                m_fs.listEntries(folder.name.empty() ? listedFolder : pathOf(folder.name), budget + 1);
            if (!entries) {
                if (folder.name.empty()) {
                    m_scan.failure = LibraryFolderFailure{LibraryFolderProblem::Unreadable, entries.error()};
                    return;
                }
                m_scan.unread.push_back({folder.name, entries.error()});
                continue;
            }
            // The entries that fit are still read below; the loop condition then ends the walk, so
            // subfolders waiting in the queue are not listed.
            if (entries->size() > budget) {
                entries->resize(budget);
                m_scan.entryLimitReached = true;
            }
            budget -= entries->size();
            m_scan.folders.push_back(folder.name);
            for (const files::FolderEntry& entry : *entries) {
                if (entry.kind != files::EntryKind::Folder) {
                    continue;
                }
                // The library folder has depth 0, so "a/b/c/d" at depth 4 is still listed, while
                // "a/b/c/d/e" is only counted.
                if (folder.depth < kMaxFolderDepth) {
                    pending.push_back({nameBelow(folder.name, entry.name), folder.depth + 1});
                } else {
                    ++m_scan.foldersTooDeep;
                }
            }
            readFolder(folder.name, *entries);
        }
    }

private:
    struct Pending {
        std::string name;
        std::size_t depth = 0;
    };

    std::string pathOf(std::string_view name) const { return files::joinPath(m_folder, name, files::hostPlatform()); }

    void leaveOut(LeftOutReason reason) { ++m_scan.leftOut[static_cast<std::size_t>(reason)]; }

    // For files that are left out because of the failure. Folders and part inventory files go into
    // unread directly, without a count in leftOut.
    void leaveUnread(std::string name, std::string reason) {
        leaveOut(LeftOutReason::Unreadable);
        m_scan.unread.push_back({std::move(name), std::move(reason)});
    }

    void readFolder(const std::string& folderName, const std::vector<files::FolderEntry>& entries) {
        // A part inventory file is looked for by its name among the folder's entries, so that no link is read for
        // it; a ".u2ci" that one of the slot files names belongs to it.
        std::unordered_map<std::string_view, const files::FolderEntry*> byName;
        // Filled from names alone, before the kind or size of a slot file is looked at: an
        // inventory beside a slot file that is itself left out is still not a lone one.
        std::unordered_set<std::string> inventoryNames;
        for (const files::FolderEntry& entry : entries) {
            // The keys view the names inside entries, which therefore must not change until
            // readFolder is done.
            byName.emplace(entry.name, &entry);
            if (files::endsWithIgnoringCase(entry.name, core::kSlotFileExtension)) {
                inventoryNames.insert(core::partInventoryPath(entry.name));
            }
        }
        // A second pass, because a listing may name an inventory before its slot file, and both
        // lookups have to be complete by then.
        for (const files::FolderEntry& entry : entries) {
            switch (entry.kind) {
                case files::EntryKind::Folder:
                    // run has already queued or counted the folders.
                    break;
                case files::EntryKind::Link:
                    leaveOut(LeftOutReason::Link);
                    break;
                case files::EntryKind::Other:
                    leaveOut(LeftOutReason::NotRegular);
                    break;
                case files::EntryKind::Regular:
                    readFile(folderName, entry, byName, inventoryNames);
                    break;
            }
        }
    }

    void readFile(const std::string& folderName, const files::FolderEntry& entry,
                  const std::unordered_map<std::string_view, const files::FolderEntry*>& byName,
                  const std::unordered_set<std::string>& inventoryNames) {
        if (files::endsWithIgnoringCase(entry.name, core::kSlotFileExtension)) {
            readSlotFile(folderName, entry, byName);
        } else if (files::endsWithIgnoringCase(entry.name, presets::preset_file::kExtension)) {
            readPresetFile(folderName, entry);
        } else if (files::endsWithIgnoringCase(entry.name, core::kPartInventoryExtension)) {
            if (!inventoryNames.contains(entry.name)) {
                leaveOut(LeftOutReason::LoneInventory);
            }
        } else {
            leaveOut(LeftOutReason::NotACarFile);
        }
    }

    void readSlotFile(const std::string& folderName, const files::FolderEntry& entry,
                      const std::unordered_map<std::string_view, const files::FolderEntry*>& byName) {
        // Judged by the size in the listing, so a file of another size is never opened.
        if (entry.size != core::kSlotFileSize) {
            leaveOut(LeftOutReason::WrongSize);
            return;
        }
        std::string name = nameBelow(folderName, entry.name);
        std::string path = pathOf(name);
        const Result<files::Bytes> read = m_fs.readUpTo(path, core::kSlotFileSize);
        if (!read) {
            leaveUnread(std::move(name), read.error());
            return;
        }
        // The file changed since the listing.
        if (read->size() != core::kSlotFileSize) {
            leaveOut(LeftOutReason::WrongSize);
            return;
        }
        // A span of fixed extent must be given exactly that many bytes, so the size check above
        // has to come before this.
        const core::SlotRecord record(std::span<const std::uint8_t, core::kSlotFileSize>(read->data(), read->size()));
        if (record.isEmpty()) {
            leaveOut(LeftOutReason::HoldsNoCar);
            return;
        }
        // Any garage kind other than Career is taken as My Cars.
        CarFileKind kind = CarFileKind::MyCarsSlot;
        if (record.garageKind() == core::slot_record::kCareerGarageKind) {
            const auto inventory = byName.find(core::partInventoryPath(entry.name));
            // The listing rules out a missing, linked or wrongly sized inventory without opening
            // it; only one that passes is read, to learn whether it can be.
            const bool beside = inventory != byName.end() && inventory->second->kind == files::EntryKind::Regular &&
                                inventory->second->size == core::kPartInventoryFileSize;
            kind = beside && inventoryReads(nameBelow(folderName, inventory->second->name))
                       ? CarFileKind::CareerSlot
                       : CarFileKind::CareerSlotWithoutInventory;
        }
        LibraryCar& car = m_scan.cars.emplace_back();
        car.path = std::move(path);
        car.name = std::move(name);
        car.kind = kind;
        car.hash = record.hashBytes();
        car.buildDigest = files::md5Hex(record.presetData());
        car.modified = entry.modified;
    }

    // A failed read is noted in unread but not counted as left out, because the car itself stays
    // in the scan as a Career slot without inventory. An inventory that has become shorter since
    // the listing gives false with no note.
    bool inventoryReads(std::string name) {
        const Result<files::Bytes> read = m_fs.readUpTo(pathOf(name), core::kPartInventoryFileSize);
        if (!read) {
            m_scan.unread.push_back({std::move(name), read.error()});
            return false;
        }
        return read->size() == core::kPartInventoryFileSize;
    }

    void readPresetFile(const std::string& folderName, const files::FolderEntry& entry) {
        namespace preset_file = presets::preset_file;
        std::string name = nameBelow(folderName, entry.name);
        std::string path = pathOf(name);
        if (entry.size != preset_file::kSize && entry.size != preset_file::kSizeWithTrailingByte) {
            // Only its first bytes tell a serialized preset.
            const Result<files::Bytes> start = m_fs.readUpTo(path, presets::serialized_preset::kMagic.size());
            if (!start) {
                leaveUnread(std::move(name), start.error());
                return;
            }
            // Ranges of different length are never equal, so a file shorter than the magic, even
            // an empty one, counts as WrongSize. The projection makes the magic's characters
            // unsigned, as a plain char above 127 may be negative and would never equal its byte.
            const bool serialized = std::ranges::equal(*start, presets::serialized_preset::kMagic, {}, {},
                                                       [](char c) { return static_cast<std::uint8_t>(c); });
            leaveOut(serialized ? LeftOutReason::SerializedPreset : LeftOutReason::WrongSize);
            return;
        }
        const Result<files::Bytes> read = m_fs.readUpTo(path, preset_file::kSizeWithTrailingByte);
        if (!read) {
            leaveUnread(std::move(name), read.error());
            return;
        }
        const presets::PresetFileRead content = presets::readPresetFile(*read);
        // WrongSize can still come up here, when the file has changed since the listing. Every
        // other problem is counted as PresetNotAscii, so a new PresetFileProblem needs its own
        // case.
        if (!content) {
            leaveOut(content.error() == presets::PresetFileProblem::WrongSize ? LeftOutReason::WrongSize
                                                                              : LeftOutReason::PresetNotAscii);
            return;
        }
        if (holdsNoCar(*content)) {
            leaveOut(LeftOutReason::HoldsNoCar);
            return;
        }
        // PresetFileContent does not carry the sponsor mark, so it is taken from the raw bytes.
        // The subspan needs them to be there, which holds only after readPresetFile has accepted
        // the size.
        const bool sponsor = std::ranges::equal(
            std::span(*read).subspan(preset_file::kSponsorMarkerOffset, preset_file::kSponsorMarkerSize),
            preset_file::kSponsorMarker);
        // The hash keeps its default, since a preset names its car by XNAME. Designated
        // initializers must follow the order in which LibraryCar declares its members.
        m_scan.cars.push_back({.path = std::move(path),
                               .name = std::move(name),
                               .kind = CarFileKind::Preset,
                               .xname = content->xname,
                               .sponsor = sponsor,
                               .level = content->level,
                               .buildDigest = files::md5Hex(content->presetData),
                               .presetName = content->presetName,
                               .modified = entry.modified});
    }

    const files::FileSystem& m_fs;
    const std::string& m_folder;
    LibraryScan& m_scan;
};

// Nothing means that the path is a folder. A missing folder is a successful status of kind
// Missing, not an error, so it carries no reason from the system.
std::optional<LibraryFolderFailure> folderFailure(const Result<files::FileStatus>& status) {
    if (!status) {
        return LibraryFolderFailure{LibraryFolderProblem::Unreadable, status.error()};
    }
    if (status->kind == files::FileKind::Missing) {
        return LibraryFolderFailure{LibraryFolderProblem::Missing, {}};
    }
    if (status->kind != files::FileKind::Folder) {
        return LibraryFolderFailure{LibraryFolderProblem::NotAFolder, {}};
    }
    return std::nullopt;
}

// Starts from a new LibraryScan, so that no car or count of a broken-off walk comes along with the
// failure.
LibraryScan failedScan(LibraryFolderFailure failure) {
    LibraryScan scan;
    scan.failure = std::move(failure);
    return scan;
}

}  // namespace

std::size_t LibraryScan::leftOutTotal() const {
    // The initial value sets the type of the sum: a plain 0 would add up in int.
    return std::accumulate(leftOut.begin(), leftOut.end(), std::size_t{0});
}

LibraryScan scanLibrary(const files::FileSystem& fs, const std::string& folder) {
    const Result<files::FileStatus> status = fs.status(folder);
    if (std::optional<LibraryFolderFailure> failure = folderFailure(status)) {
        return failedScan(std::move(*failure));
    }
    // The listing refuses a link in the folder's place, so a library folder that is one is listed where it leads;
    // its cars keep the path through the link.
    std::string listed = folder;
    // Only the first listing needs the target, so the Scanner gets both: folder for the paths and
    // listed for that listing.
    if (status->link) {
        Result<std::string> target = fs.linkTarget(folder);
        if (!target) {
            return failedScan({LibraryFolderProblem::Unreadable, target.error()});
        }
        listed = std::move(target).value();
    }
    LibraryScan scan;
    Scanner(fs, folder, scan).run(listed);
    // A library folder gone or replaced meanwhile is gone whole, with what was read of it.
    if (std::optional<LibraryFolderFailure> failure = folderFailure(fs.status(folder))) {
        return failedScan(std::move(*failure));
    }
    if (scan.failure) {
        return failedScan(std::move(*scan.failure));
    }
    // The walk leaves the cars folder by folder in listing order. Sorting by name compares bytes,
    // so "Z.u2cc" comes before "a.u2cc". The folders list stays unsorted, which keeps the library
    // folder first.
    std::ranges::sort(scan.cars, {}, &LibraryCar::name);
    std::ranges::sort(scan.unread, {}, &UnreadEntry::name);
    return scan;
}

}  // namespace pitvault::library
