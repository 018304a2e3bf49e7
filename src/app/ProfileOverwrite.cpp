#include "ProfileOverwrite.h"

#include <memory>

#include "core/ProfileImage.h"
#include "core/ProfileLayout.h"

namespace pitvault::app {

namespace {

constexpr std::size_t kProfileSize = core::profile::kSize;
// A program that saves again each time it is asked about is not the game saving now and then; the user is
// told, and nothing is written.
constexpr int kRoundsAsked = 8;

using Held = std::unique_ptr<files::OutputFile>;

OverwriteResult failedWith(files::WriteFailure failure) {
    return {.end = OverwriteEnd::Failed, .failure = std::move(failure)};
}

OverwriteResult failedWith(std::string reason, bool touched = false) {
    return failedWith(files::WriteFailure{
        .reason = std::move(reason),
        .left = touched ? files::WriteFailure::Left::MayDiffer : files::WriteFailure::Left::Unchanged});
}

// One byte more than a profile tells a longer file from a whole one.
Result<files::Bytes> readHeld(files::OutputFile& file) {
    return file.readUpTo(kProfileSize + 1);
}

// Writes the regions into the held file, which holds `onDisk`, then looks whether the name still leads to it and
// it holds what was written: a save that landed in the moment between the last look and the write is told.
OverwriteResult writeHeld(files::OutputFile& held, const std::string& path, const files::Bytes& onDisk,
                          const std::vector<files::Region>& regions) {
    files::Bytes written = onDisk;
    core::applyRegions(written, regions);
    // The check read the whole profile just now: nothing but the write itself comes between the two. The regions go
    // in as one write, the bytes between them as they were read and compared.
    const files::WriteOutcome outcome = files::writeRegionsInto(held, {core::spanningRegion(written, regions)});
    if (!outcome) {
        static_cast<void>(held.close());
        return failedWith(outcome.error());
    }
    const Result<bool> stillAt = held.isAt(path);
    const Result<files::Bytes> now = readHeld(held);
    const files::IoStatus closed = held.close();
    if (stillAt && !*stillAt) {
        return {.end = OverwriteEnd::Replaced};
    }
    if (now && *now != written) {
        return {.end = OverwriteEnd::WrittenTogether};
    }
    // Written and synced, but not seen to hold what was written.
    for (const std::string& problem : {stillAt ? std::string() : stillAt.error(), now ? std::string() : now.error(),
                                       closed ? std::string() : closed.error().reason}) {
        if (!problem.empty()) {
            return failedWith(problem, true);
        }
    }
    return {.end = OverwriteEnd::Written, .written = std::move(written)};
}

}  // namespace

OverwriteResult overwriteProfile(files::FileSystem& fs, const std::string& path,
                                 const std::vector<files::Region>& regions, const BeforeOverwrite& before) {
    // An administrator's process could open it all the same; the cleared bits are the user's word.
    if (const Result<files::FileStatus> status = fs.status(path); status && status->readOnly) {
        return failedWith(files::readOnlyRefusal());
    }
    // The file is not held open while the user is asked: on Windows that would keep the game from moving its save
    // over the name.
    Result<files::Bytes> read = fs.readUpTo(path, kProfileSize + 1);
    for (int round = 0;; ++round) {
        if (!read) {
            return failedWith(read.error());
        }
        // A file that is no longer a profile would be damaged further by the regions landing in it.
        if (read->size() != kProfileSize) {
            return failedWith(files::WriteFailure{.reason = "its size changed on disk",
                                                  .cause = files::WriteFailure::Cause::WrongSize});
        }
        if (round == kRoundsAsked) {
            return failedWith("another program kept changing it");
        }
        if (!before(*read)) {
            return {.end = OverwriteEnd::Stopped};
        }
        Result<Held, files::IoError> opened = fs.openForUpdate(path);
        if (!opened) {
            return failedWith(opened.error().reason);
        }
        Held held = std::move(opened).value();
        Result<files::Bytes> again = readHeld(*held);
        if (again && *again == *read) {
            return writeHeld(*held, path, *read, regions);
        }
        // Saved again while the user was asked or the bytes were backed up: nothing was written through the file,
        // so closing it can lose nothing.
        static_cast<void>(held->close());
        read = std::move(again);
    }
}

}  // namespace pitvault::app
