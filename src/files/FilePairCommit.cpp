/*
 * Replaces two files through a chain of renames whose state can be read back from the disk.
 * commit() prepares both contents, then changes names one at a time, and tells undo() by flags how
 * far it came when a step fails. recover() has no such flags and judges by which names exist. It
 * must run before commit(), because an old second file left aside blocks the step that moves the
 * present one there.
 */
#include "FilePairCommit.h"

#include <utility>

namespace pitvault::files {

FilePairCommit::FilePairCommit(FileSystem& fs, std::string first, std::string second)
    : m_fs(fs), m_first(std::move(first)), m_second(std::move(second)) {}

FilePairCommit::Places FilePairCommit::placesOf(std::string first, std::string second) {
    // The side names are built before the moves below empty `first` and `second`.
    std::string newFirst = first + std::string(kPairNewSuffix);
    std::string oldSecond = second + std::string(kPairOldSuffix);
    return {.first = std::move(first),
            .second = std::move(second),
            .newFirst = std::move(newFirst),
            .oldSecond = std::move(oldSecond)};
}

// Side files stand beside the file a link leads to, so recover() must look there and not beside
// the link. When the status fails or says Missing, or the target can't be read, the name itself is
// used.
std::string FilePairCommit::fileAt(const std::string& path) const {
    if (const Result<FileStatus> status = m_fs.status(path);
        status && status->link && status->kind != FileKind::Missing) {
        if (Result<std::string> target = m_fs.linkTarget(path)) {
            return std::move(target).value();
        }
    }
    return path;
}

FilePairCommit::Recovery FilePairCommit::recover() {
    std::string first = fileAt(m_first);
    Recovery recovery{.places = placesOf(std::move(first), fileAt(m_second))};
    const Places& places = recovery.places;
    const bool oldSecond = m_fs.exists(places.oldSecond);
    const bool newFirst = m_fs.exists(places.newFirst);
    if (!oldSecond && !newFirst) {
        return recovery;
    }
    // Adds the failed step to the report, whose way is already set, so the caller also learns what
    // was being tried.
    const auto failed = [&recovery](RecoveryStep step, const IoStatus& status) {
        recovery.failure = Recovery::Failure{.step = step, .error = status.error()};
        return recovery;
    };
    // The second file's name decides. With the waiting first still there, the commit was cut
    // before its last rename; with just the old second there, only the clean-up was missing.
    if (m_fs.exists(places.second)) {
        recovery.way = Recovery::Way::Completed;
        if (newFirst) {
            if (const IoStatus placed = m_fs.rename(places.newFirst, places.first); !placed) {
                return failed(RecoveryStep::PlaceFirst, placed);
            }
        }
        // The old second goes last, so it is kept until the new pair is whole. A run cut short
        // before this finds the second standing again and finishes the removal.
        if (oldSecond) {
            if (const IoStatus removed = m_fs.remove(places.oldSecond); !removed) {
                return failed(RecoveryStep::RemoveOldSecond, removed);
            }
        }
        return recovery;
    }
    recovery.way = Recovery::Way::Undone;
    // The waiting first must go before the old second returns. Were both there after a cut between
    // the steps, the next recover() would take the old second for the new one and put the new
    // first beside it.
    if (newFirst) {
        if (const IoStatus removed = m_fs.remove(places.newFirst); !removed) {
            return failed(RecoveryStep::RemoveNewFirst, removed);
        }
    }
    if (oldSecond) {
        // A file that took the name since the check above is not overwritten; the old content then
        // stays aside.
        if (const IoStatus back = m_fs.renameNoReplace(places.oldSecond, places.second); !back) {
            return failed(RecoveryStep::RestoreOldSecond, back);
        }
    }
    return recovery;
}

Result<FilePairCommit::Written, FilePairCommit::NotWritten> FilePairCommit::commit(const Bytes& first,
                                                                                   const Bytes& second,
                                                                                   ExistingFile existing) {
    // Both contents are prepared before either name changes, so a full disk, say, shows up while
    // there is still nothing to take back.
    PreparedFile secondFile = prepareWholeFile(m_fs, m_second, second, existing);
    if (!secondFile) {
        return fail(NotWritten{.step = Step::PrepareSecond, .why = secondFile.error()});
    }
    PreparedFile firstFile = prepareWholeFile(m_fs, m_first, first, existing);
    if (!firstFile) {
        return fail(NotWritten{.step = Step::PrepareFirst, .why = firstFile.error()});
    }
    const Places places = placesOf(firstFile->target(), secondFile->target());
    const bool firstExisted = m_fs.exists(places.first);
    bool oldAside = false;
    // A file that took the second name since it was prepared is never moved aside when the names are kept: the new
    // second file then fails to take the name, and the commit is taken back.
    if (const Result<FileStatus> status = m_fs.status(places.second);
        existing == ExistingFile::Replace && status && status->kind == FileKind::Regular) {
        // An old second already left aside makes this fail instead of being overwritten, since it
        // may be the last copy of that content.
        if (const IoStatus aside = m_fs.renameNoReplace(places.second, places.oldSecond); !aside) {
            return fail(NotWritten{.step = Step::MoveSecondAside, .why = aside.error(), .places = places});
        }
        oldAside = true;
    }
    // Each failure takes its steps back before the prepared files still beside their targets are discarded.
    if (const WriteOutcome waits = firstFile->commitAs(places.newFirst); !waits) {
        return fail(NotWritten{.step = Step::FirstWaits,
                               .why = waits.error(),
                               .undo = undo(places, false, false, oldAside),
                               .places = places});
    }
    // This is the turning point: cut short before it, the second name is free and recover() undoes
    // the commit; cut short after it, the name is held and recover() completes it.
    if (const WriteOutcome moved = secondFile->commit(); !moved) {
        return fail(NotWritten{.step = Step::PlaceSecond,
                               .why = moved.error(),
                               .undo = undo(places, false, true, oldAside),
                               .places = places});
    }
    // With the names kept, the waiting first file takes its name only while it is still free, as the second did.
    const IoStatus placed = existing == ExistingFile::Replace ? m_fs.rename(places.newFirst, places.first)
                                                              : m_fs.renameNoReplace(places.newFirst, places.first);
    if (!placed) {
        // This rename doesn't go through the writer, so its failure is put together here. The
        // first name hasn't changed, and firstExisted, read before the steps began, tells whether
        // a file stood there.
        const WriteFailure failure{
            .reason = placed.error().reason,
            .left = firstExisted ? WriteFailure::Left::Unchanged : WriteFailure::Left::NotCreated,
            .cause = placed.error().nameTaken ? WriteFailure::Cause::NameTaken : WriteFailure::Cause::StepFailed};
        return fail(NotWritten{
            .step = Step::PlaceFirst, .why = failure, .undo = undo(places, true, true, oldAside), .places = places});
    }
    Written written{.places = places};
    // The pair is already whole, so an old second that can't be removed is reported within a
    // success; the next recover() tries the removal again.
    if (oldAside) {
        if (const IoStatus removed = m_fs.remove(places.oldSecond); !removed) {
            written.oldSecondLeft = removed.error();
        }
    }
    return written;
}

// The flags say which steps were done, and each step back runs only if none before it failed. If
// the new second can't be removed, the waiting first must stay: recover() can then complete the
// pair, whereas removing it would strand the new second beside the old first.
FilePairCommit::Undo FilePairCommit::undo(const Places& places, bool newSecondPlaced, bool newFirstWaits,
                                          bool oldAside) {
    Undo undo;
    if (newSecondPlaced) {
        if (const IoStatus removed = m_fs.remove(places.second); removed) {
            undo.newSecondRemoved = true;
        } else {
            undo.failure = Undo::Failure{.step = UndoStep::RemoveNewSecond, .error = removed.error()};
        }
    }
    if (!undo.failure && newFirstWaits) {
        // If this fails the old second stays aside, because back under its name beside the waiting
        // first it would look like a finished new second.
        if (const IoStatus removed = m_fs.remove(places.newFirst); !removed) {
            undo.failure = Undo::Failure{.step = UndoStep::RemoveNewFirst, .error = removed.error()};
        }
    }
    if (!undo.failure && oldAside) {
        // Its name is free again: the new second left it, or never took it.
        if (const IoStatus back = m_fs.renameNoReplace(places.oldSecond, places.second); back) {
            undo.oldSecondBack = true;
        } else {
            undo.failure = Undo::Failure{.step = UndoStep::RestoreOldSecond, .error = back.error()};
        }
    }
    // With an old second moved aside, only its return counts. Without one, the name must be free
    // of the new content: never placed, or placed and removed again.
    undo.secondAsBefore = oldAside ? undo.oldSecondBack : !newSecondPlaced || undo.newSecondRemoved;
    if (undo.failure) {
        // The disk is asked rather than the flags, so the list names what is really there after
        // the failed step.
        for (const std::string* side : {&places.oldSecond, &places.newFirst}) {
            if (m_fs.exists(*side)) {
                undo.sideFilesLeft.push_back(*side);
            }
        }
        if (!undo.sideFilesLeft.empty()) {
            // The same test that recover() makes: a new second that could not be removed still
            // holds its name, so the next run would go forward.
            undo.nextRecoveryCompletes = m_fs.exists(places.second);
        }
    }
    return undo;
}

}  // namespace pitvault::files
