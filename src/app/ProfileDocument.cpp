#include "ProfileDocument.h"

#include <span>
#include <utility>

#include "CommandFiles.h"
#include "ProfileFile.h"
#include "core/ProfileImage.h"
#include "core/ProfileLayout.h"
#include "files/Md5.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;
// A file that changes again each time it is copied is not the game saving now and then.
constexpr int kCopiesTried = 8;

// The refusal of a file that isn't a profile, and how far off it is: `size` unknown means more than a profile holds.
std::string refusedProfileText(const std::string& path, std::optional<std::size_t> size) {
    const std::string holds =
        size ? std::to_string(*size) + " bytes" : "more than " + std::to_string(kProfileSize) + " bytes";
    return "Invalid profile file, please select another file\n\n" + text::shownText(path) + " holds " + holds +
           "; an NFSU2 profile holds exactly " + std::to_string(kProfileSize) + ".";
}

// The file at `path`, of which reading it gave `read`.
DiskState diskStateOf(const files::FileSystem& fs, const std::string& path, Result<files::Bytes> read) {
    if (isWholeProfile(read)) {
        return {.kind = DiskState::Kind::WholeProfile, .bytes = std::move(read).value()};
    }
    if (!fs.exists(path)) {
        return {.kind = DiskState::Kind::Gone};
    }
    return {.kind = read ? DiskState::Kind::NotWhole : DiskState::Kind::Unreadable};
}

core::Garages garagesOf(const files::Bytes& profile) {
    return core::readGarages(std::span<const std::uint8_t, kProfileSize>(profile.data(), kProfileSize));
}

}  // namespace

std::vector<core::GarageSlot>& ProfileDocument::slotsOf(Garage garage) {
    return m_model.garages.slotsOf(garage);
}

const std::vector<core::GarageSlot>& ProfileDocument::slotsOf(Garage garage) const {
    return m_model.garages.slotsOf(garage);
}

Result<files::Bytes> ProfileDocument::readProfile(const std::string& path) const {
    return readFileOfSize(m_fs, path, kProfileSize,
                          [&](std::optional<std::size_t> found) { return refusedProfileText(path, found); });
}

void ProfileDocument::open(std::string path, files::Bytes image) {
    m_model.garages = garagesOf(image);
    m_model.image = std::move(image);
    m_model.path = std::move(path);
    m_model.dirty = false;
    m_history.clear();
    m_lastNoticed.clear();
}

void ProfileDocument::recordEdit(std::string what, Garage garage, std::size_t rowBefore, std::size_t rowAfter) {
    m_history.record({std::move(what), garage, rowBefore, rowAfter, slotsOf(garage)});
    m_model.dirty = true;
}

void ProfileDocument::markSaved(files::Bytes image) {
    m_model.image = std::move(image);
    m_history.markClean();
    m_model.dirty = false;
}

const EditStep* ProfileDocument::undo() {
    const EditStep* step = m_history.undo(m_model.garages);
    m_model.dirty = !m_history.isClean();
    return step;
}

const EditStep* ProfileDocument::redo() {
    const EditStep* step = m_history.redo(m_model.garages);
    m_model.dirty = !m_history.isClean();
    return step;
}

WriteOutcome ProfileDocument::save(const WriteQuestions& questions) {
    return writeIn(core::profileSaveRegions(m_model.garages), questions);
}

WriteOutcome ProfileDocument::writeIn(const std::vector<files::Region>& regions, const WriteQuestions& questions) {
    const std::string path = this->path();
    OldBytes oldBytes = OldBytes::Kept;
    bool asked = false;
    OverwriteResult result = overwriteProfile(m_fs, path, regions, [&](const files::Bytes& onDisk) {
        if (onDisk != m_model.image) {
            const bool askedBefore = std::exchange(asked, true);
            if (!questions.writeOverOtherSave(askedBefore)) {
                return false;
            }
        }
        oldBytes = backUpOrAsk(path, onDisk, questions);
        return oldBytes != OldBytes::Stop;
    });
    if (result.end == OverwriteEnd::Failed) {
        adoptPartWrite(path, result.failure, oldBytes);
    } else if (result.end == OverwriteEnd::Written) {
        if (oldBytes == OldBytes::Kept) {
            m_backups.keepWritten(path, result.written);
        }
        markSaved(std::move(result.written));
    }
    return {.end = result.end, .failure = std::move(result.failure), .oldBytesKept = oldBytes == OldBytes::Kept};
}

SaveAsOutcome ProfileDocument::saveAs(const std::string& target, std::string_view fileName,
                                      const WriteQuestions& questions) {
    const std::string openPath = path();
    // The copy is made from the file on disk as it is once the name is chosen; when that is gone or
    // no longer a profile, from the profile as it was last read or saved.
    Result<files::Bytes> onDisk = readProfileFile(m_fs, openPath);
    SaveAsOutcome outcome;
    if (!onDisk) {
        outcome.copiedFromMemoryBecause = onDisk.error();
    } else if (onDisk->size() != kProfileSize) {
        outcome.copiedFromMemoryBecause = "its size is no longer 54966 bytes";
    }
    const bool fromDisk = outcome.copiedFromMemoryBecause.empty();
    if (fromDisk && m_fs.sameFile(target, openPath)) {
        // Onto the open profile itself: written in place like Save, so a failure part-way never
        // empties the only copy of the bytes outside the slot area.
        std::vector<files::Region> regions = core::profileSaveRegions(m_model.garages);
        regions.push_back(core::fileNameFieldRegion(fileName));
        outcome.inPlace = true;
        outcome.write = writeIn(regions, questions);
        return outcome;
    }
    const Result<files::Bytes> targetBefore = readProfileFile(m_fs, target);
    const OldBytes oldBytes = backUpOrAsk(target, targetBefore, questions);
    outcome.write.oldBytesKept = oldBytes == OldBytes::Kept;
    if (oldBytes == OldBytes::Stop) {
        outcome.write.end = OverwriteEnd::Stopped;
        return outcome;
    }
    files::Bytes image =
        core::profileCopyImage(fromDisk ? std::move(onDisk).value() : m_model.image, m_model.garages, fileName);
    // The file it replaces is kept at once, so that a save another program made there since the copy was taken
    // can still be copied in turn.
    files::PreparedFile prepared = files::prepareWholeFile(m_fs, target, image);
    const Result<std::optional<std::string>, files::WriteFailure> committed =
        prepared ? prepared->commitKeepingReplaced()
                 : Result<std::optional<std::string>, files::WriteFailure>(fail(prepared.error()));
    if (!committed) {
        adoptPartWrite(target, committed.error(), oldBytes);
        outcome.write.end = OverwriteEnd::Failed;
        outcome.write.failure = committed.error();
        return outcome;
    }
    if (*committed) {
        outcome.swappedOutNote =
            m_backups.settleSwappedOut(target, **committed, targetBefore, [&](const Result<files::Bytes>& replaced) {
                return oldBytes == OldBytes::Kept ? m_backups.backUpBeforeWrite(target, replaced) : Result<void>();
            });
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(target, image);
    }
    // A copy under another name leaves the open profile, the one the game loads, without the changes: they stay
    // unsaved, and undoable, until they are saved there.
    if (m_fs.sameFile(target, openPath)) {
        markSaved(std::move(image));
    }
    outcome.write.end = OverwriteEnd::Written;
    return outcome;
}

ProfileDocument::OldBytes ProfileDocument::backUpOrAsk(const std::string& path, const Result<files::Bytes>& onDisk,
                                                       const WriteQuestions& questions) {
    const Result<void> backedUp = m_backups.backUpBeforeWrite(path, onDisk);
    if (backedUp) {
        return OldBytes::Kept;
    }
    return questions.writeWithoutBackup(path, backedUp.error()) ? OldBytes::LostByChoice : OldBytes::Stop;
}

void ProfileDocument::adoptPartWrite(const std::string& path, const files::WriteFailure& failure, OldBytes oldBytes) {
    if (failure.left != files::WriteFailure::Left::MayDiffer || !m_fs.sameFile(path, this->path())) {
        return;
    }
    Result<files::Bytes> now = readProfileFile(m_fs, path);
    if (!isWholeProfile(now)) {
        return;
    }
    if (oldBytes == OldBytes::Kept) {
        m_backups.keepWritten(path, *now);
    }
    m_model.image = std::move(now).value();
}

core::Garages ProfileDocument::garagesOnDisk() const {
    const Result<files::Bytes> onDisk = readProfileFile(m_fs, path());
    return garagesOf(isWholeProfile(onDisk) ? *onDisk : m_model.image);
}

Result<files::Bytes> ProfileDocument::readBackup(const ProfileBackup& backup) const {
    const std::string backupPath = m_backups.backupPath(backup.name);
    const std::string notWhole = text::shownText(backupPath) + " is no longer a whole profile of 54966 bytes.";
    return readFileOfSize(m_fs, backupPath, kProfileSize, [&](std::optional<std::size_t>) { return notWhole; });
}

RestoreOutcome ProfileDocument::restore(const files::Bytes& backup) {
    const std::string path = this->path();
    RestoreOutcome outcome;
    // Without a copy of what is there now, the restore could not itself be undone.
    const auto backUp = [&](const Result<files::Bytes>& onDisk) -> Result<void> {
        Result<std::optional<std::string>> backedUp = m_backups.backUpBeforeRestore(path, onDisk);
        if (!backedUp) {
            outcome.replacedKeptAs.reset();
            return fail(backedUp.error());
        }
        outcome.replacedKeptAs = std::move(*backedUp);
        return {};
    };
    files::PreparedFile prepared = files::prepareWholeFile(m_fs, path, backup);
    if (!prepared) {
        outcome.failure = prepared.error();
        return outcome;
    }
    // The game may save while the copy is made: what is there right before the restore is what must be kept, and a
    // save it is still writing is waited for, so that a whole one is copied.
    Result<files::Bytes> onDisk = m_backups.readOnceWhole(path);
    for (int round = 0;; ++round) {
        if (const Result<void> backedUp = backUp(onDisk); !backedUp) {
            outcome.end = RestoreOutcome::End::NoBackup;
            outcome.noBackupReason = backedUp.error();
            return outcome;
        }
        Result<files::Bytes> again = readProfileFile(m_fs, path);
        if (again.ok() == onDisk.ok() && (!again || *again == *onDisk)) {
            break;
        }
        if (round == kCopiesTried) {
            outcome.end = RestoreOutcome::End::KeptChanging;
            return outcome;
        }
        onDisk = std::move(again);
    }
    const Result<std::optional<std::string>, files::WriteFailure> committed = prepared->commitKeepingReplaced();
    if (!committed) {
        outcome.failure = committed.error();
        return outcome;
    }
    if (*committed) {
        // What the restore replaced stands under the side file's name now; a save that the game made in the
        // moment after the last look is kept like the rest, and then it is what the restore replaced.
        outcome.swappedOutNote = m_backups.settleSwappedOut(path, **committed, onDisk, backUp);
    }
    m_backups.keepWritten(path, backup);
    outcome.end = RestoreOutcome::End::Restored;
    return outcome;
}

DiskState ProfileDocument::readDiskState() const {
    return diskStateOf(m_fs, path(), readProfileFile(m_fs, path()));
}

std::optional<DiskState> ProfileDocument::newChangeOnDisk() {
    Result<files::Bytes> read = readProfileFile(m_fs, path());
    if (isWholeProfile(read) && *read == m_model.image) {
        m_lastNoticed.clear();
        return std::nullopt;
    }
    std::string noticed = isWholeProfile(read) ? files::md5Hex(*read)
                          : read               ? "size " + std::to_string(read->size())
                                               : "unreadable: " + read.error();
    if (noticed == m_lastNoticed && m_model.image == m_noticedAgainst) {
        return std::nullopt;
    }
    m_lastNoticed = std::move(noticed);
    m_noticedAgainst = m_model.image;
    return diskStateOf(m_fs, path(), std::move(read));
}

}  // namespace pitvault::app
