#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileSystem.h"

namespace pitvault::files {

struct Region {
    std::uint64_t offset = 0;
    Bytes bytes;
};

// Why a file could not be written, and what the file on disk now is. The two are told apart: a name taken by
// another program just as a new file was to take it leaves no file of Pitvault's, while a name taken before
// anything was tried leaves the file that holds it as it was.
struct WriteFailure {
    // What the file under the name is after the attempt.
    enum class Left {
        // It holds what it held before the attempt.
        Unchanged,
        // Some of the new bytes may have gone into it: it may differ from what it held.
        MayDiffer,
        // It did not exist before the attempt and still does not.
        NotCreated,
    };
    // Why the write stopped, where a caller acts on more than the reason's text.
    enum class Cause {
        // A step of the system failed; `reason` is its own wording.
        StepFailed,
        // The file's write permission is clear: the user keeps it from changing, so it was left alone.
        ReadOnly,
        // The file no longer had the size the caller required, so nothing was written.
        WrongSize,
        // The name was to stay free for a new file, and something already holds it.
        NameTaken,
    };

    std::string reason;
    Left left = Left::Unchanged;
    Cause cause = Cause::StepFailed;
};

using WriteOutcome = Result<void, WriteFailure>;

// Ends every side file's name, so that one left by a killed run is recognisable.
inline constexpr std::string_view kReplacementSuffix = ".pitvault-tmp";

// Writes every region into a file held open already, then flushes and syncs it; succeeds only when every step did
// and every byte was written. The one writer that changes a file in place: Save's, into the profile, whose bytes
// outside the slot area no one else must lose. The file stays open, so that the writer can look at what it now
// holds and whether its name still leads to it.
WriteOutcome writeRegionsInto(OutputFile& file, const std::vector<Region>& regions);

enum class ExistingFile { Replace, Keep };

// New content written whole and synced in a side file beside its target, not yet in the target's
// place. Discarded (the side file removed) unless committed.
class PendingFile {
public:
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // The file the content will replace or create: a link's target, not the link.
    const std::string& target() const { return m_target; }
    // Moves the content into the target's place in one step. Once it failed, the pending file is
    // discarded.
    WriteOutcome commit();
    // As commit, but the content goes under `path`, a name beside the target that nothing may hold yet, and the
    // target stays as it is: for a writer that moves it into the target's place itself, once the files that must
    // change with it are ready. Once it failed, the pending file is discarded.
    WriteOutcome commitAs(const std::string& path);
    // As commit, but the file it replaces is not lost: the two swap names in one step, and the side file's name,
    // given back, then holds what stood at the target at that very moment, even a file another program moved
    // there an instant before; the caller looks at it and removes it. Where the system can't swap names, and
    // for a target that did not exist, this is commit, and no name is given back.
    Result<std::optional<std::string>, WriteFailure> commitKeepingReplaced();

private:
    friend struct PendingFileAccess;
    PendingFile(FileSystem& fs, std::string target, std::string sidePath, ExistingFile existing, bool targetExisted);
    void discard();
    // Moves the side file to `to`, over a file there or only while the name is free.
    WriteOutcome moveSideFile(const std::string& to, ExistingFile existing);

    FileSystem* m_fs;
    std::string m_target;
    std::string m_sidePath;
    ExistingFile m_existing;
    bool m_targetExisted;
};

// The content whole beside its target, or why it could not be put there; then nothing on disk changed.
using PreparedFile = Result<PendingFile, WriteFailure>;

// The first half of saveWholeFile: every check, and the content whole beside the target.
PreparedFile prepareWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes,
                              ExistingFile existing = ExistingFile::Replace,
                              std::optional<std::uint32_t> permissions = std::nullopt);

// Creates or replaces a file whole, the way every file of the program is written but Save's:
// - the bytes go into a side file in the target's folder, under a unique name that is created
//   exclusively and never through a link, and short enough for the system's name limit;
// - the side file is created readable and writable by its owner alone; once filled it is given
//   `permissions`, or without them the target's permission bits (a new file's: 0666 less the
//   umask), synced, and only then renamed over the target, so the target holds either its old
//   content or the whole new one, and a new file appears under its name only once whole;
// - a target that is a link is written through to the file it leads to; a link that leads nowhere,
//   a folder or any other non-regular file is refused, and so is a read-only file;
// - with ExistingFile::Keep, an existing name (a link included) is never replaced.
// A failure leaves no side file behind unless its removal fails too.
WriteOutcome saveWholeFile(FileSystem& fs, const std::string& path, const Bytes& bytes,
                           ExistingFile existing = ExistingFile::Replace,
                           std::optional<std::uint32_t> permissions = std::nullopt);

// Why a file whose write permission is clear was left alone: every writer refuses it, whether it replaces the file
// or writes into it.
WriteFailure readOnlyRefusal();

// The error box's text for a failed saveWholeFile, commit or writeRegionsInto of `path`: what went
// wrong, and what the file on disk now is.
std::string writeFailureText(const std::string& path, const WriteFailure& failure);

// The side file's name for `fileName` with the unique `token`: as much of the name as keeps it
// within `nameLimit` bytes, cut at a character boundary, then the token and kReplacementSuffix.
std::string sideFileName(std::string_view fileName, std::string_view token, std::size_t nameLimit);

}  // namespace pitvault::files
