#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FileSystem.h"
#include "FileWriter.h"
#include "result/Result.h"

namespace pitvault::files {

// Ends the side name of the second file's old content, moved aside while the pair is replaced.
inline constexpr std::string_view kPairOldSuffix = ".pitvault-old";
// Ends the side name of the first file's new content, waiting whole for its place.
inline constexpr std::string_view kPairNewSuffix = ".pitvault-new";

// Two files replaced as one pair, so that a replacement cut short (the program killed, the power gone) never leaves
// one file's new content beside the other's old one for good. Each file is written whole by the whole-file writer;
// then the second file's old content steps aside under `second` + kPairOldSuffix, the first file's new content
// waits whole under `first` + kPairNewSuffix, the second's new content takes its name, and last the first's takes
// its own. The side names are fixed, not the writer's random ones, so that the next recover() finds them; the
// order makes one rule enough for it: the second file standing under its name beside a side file means the new
// pair is whole, and the replacement is completed; its lack means the new second never took its place, and the
// replacement is undone.
class FilePairCommit {
public:
    // The files of the pair as the names lead to them (a link's target, or the name itself), and the side names
    // beside them.
    struct Places {
        std::string first;
        std::string second;
        std::string newFirst;
        std::string oldSecond;
    };

    // The steps of commit(), in their order.
    enum class Step {
        // The second file's new content is written whole beside it; nothing on disk changed yet.
        PrepareSecond,
        // The same for the first file.
        PrepareFirst,
        // The second file's old content moves to Places::oldSecond.
        MoveSecondAside,
        // The first file's new content goes under Places::newFirst.
        FirstWaits,
        // The second file's new content takes its name.
        PlaceSecond,
        // The waiting first file takes its name.
        PlaceFirst,
    };

    // The steps that take back a commit that failed part-way, in their order, which keeps each moment one that
    // recover() undoes.
    enum class UndoStep {
        // The second file's new content leaves its name.
        RemoveNewSecond,
        // The waiting first file is removed.
        RemoveNewFirst,
        // The second file's old content comes back under its name, only while the name is free.
        RestoreOldSecond,
    };

    // What taking a commit back did.
    struct Undo {
        // The second file's new content had taken its name, and left it again.
        bool newSecondRemoved = false;
        // The second file's old content is back under its name.
        bool oldSecondBack = false;
        // The second file holds what it held before the commit: its old content is back, or it had none.
        bool secondAsBefore = true;
        // The step that failed, with the system's reason; the steps after it were not tried.
        struct Failure {
            UndoStep step;
            IoError error;
        };
        // None: every step was taken back, and no side file is left.
        std::optional<Failure> failure = {};
        // Once a step failed: the side files still there, the old second's first.
        std::vector<std::string> sideFilesLeft;
        // With side files left, the second file stands under its name: the next recover() completes the commit
        // rather than undoing it.
        bool nextRecoveryCompletes = false;
    };

    // The pair holds the new contents.
    struct Written {
        Places places;
        // Why the second file's old content, under Places::oldSecond, could not be removed; none: no side file is
        // left.
        std::optional<IoError> oldSecondLeft = {};
    };

    // The pair was not replaced, and the steps before the failed one were taken back. The first file is as it was:
    // its name is the last to change.
    struct NotWritten {
        Step step;
        // The writer's failure, which says what the file it writes is now, before anything was taken back; for
        // MoveSecondAside the system's.
        std::variant<WriteFailure, IoError> why;
        Undo undo = {};
        // Empty when a file could not be prepared.
        Places places = {};
    };

    // The steps of recover().
    enum class RecoveryStep {
        // Completing: the waiting first file takes its name. It failed with the files as they were.
        PlaceFirst,
        // Completing: the second file's old content is removed. It failed with the new pair whole.
        RemoveOldSecond,
        // Undoing: the waiting first file is removed. It failed with the files as they were.
        RemoveNewFirst,
        // Undoing: the second file's old content comes back under its name. It failed with the old content left
        // under Places::oldSecond, the waiting first file gone.
        RestoreOldSecond,
    };

    // What recover() did.
    struct Recovery {
        enum class Way {
            // No side file was there.
            NothingLeft,
            // The new pair was whole: the commit was completed.
            Completed,
            // The new second had not taken its place: the commit was undone.
            Undone,
        };
        // With a failure, what was set out to do.
        Way way = Way::NothingLeft;
        struct Failure {
            RecoveryStep step;
            IoError error;
        };
        // None: it was done.
        std::optional<Failure> failure = {};
        Places places;
    };

    FilePairCommit(FileSystem& fs, std::string first, std::string second);

    // Completes or undoes a commit of the pair that was cut short.
    Recovery recover();
    // Replaces the pair with `first` and `second`, or writes it new, once recover() left nothing over. With
    // ExistingFile::Keep neither name is ever replaced: a file that holds either one, or takes it while the pair is
    // written, fails the commit with the cause NameTaken, and the steps before are taken back.
    Result<Written, NotWritten> commit(const Bytes& first, const Bytes& second,
                                       ExistingFile existing = ExistingFile::Replace);

private:
    static Places placesOf(std::string first, std::string second);
    // The file a name leads to: a link's target, or the name itself.
    std::string fileAt(const std::string& path) const;
    Undo undo(const Places& places, bool newSecondPlaced, bool newFirstWaits, bool oldAside);

    FileSystem& m_fs;
    std::string m_first;
    std::string m_second;
};

}  // namespace pitvault::files
