/*
 * Checks that two files are replaced as a pair, so that a failed or interrupted commit ends, at
 * the latest after the next recovery, in the state before it or in the new pair. The fake-disk
 * tests load a map of names to bytes, set faults, run a commit or a recovery, and compare the
 * whole map afterwards, so a stray side file fails them too. The commit table copies each result
 * into a fresh fake without faults and recovers from it, while the recovery table starts from
 * interrupted states written out by hand. The last test, left out on Windows, repeats one such
 * state on real files reached through symbolic links.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/FilePairCommit.h"
#include "files/FileWriter.h"
#include "support/FakeFileSystem.h"

#ifndef _WIN32
#include <filesystem>
#include <unistd.h>

#include "files/LocalFileSystem.h"
#endif

namespace pitvault::files {
namespace {

using Disk = std::map<std::string, Bytes>;
using Faults = std::function<void(test::FakeFileSystem&)>;
using Operation = test::FakeFileSystem::Operation;
using Step = FilePairCommit::Step;
using UndoStep = FilePairCommit::UndoStep;
using RecoveryStep = FilePairCommit::RecoveryStep;
using Way = FilePairCommit::Recovery::Way;

// The side names are spelled out by hand, so a changed suffix fails the tests. They are not
// symmetric: the new first waits under its side name until the new second stands, and the old
// second is kept under its own until the first has followed.
const std::string kFirst = "/d/first";
const std::string kSecond = "/d/second";
const std::string kNewFirst = "/d/first.pitvault-new";
const std::string kOldSecond = "/d/second.pitvault-old";

// Four different bytes, so comparing two disks shows not only that a file exists but which content
// stands under which name.
const Bytes kOldFirstBytes{0x01};
const Bytes kOldSecondBytes{0x02};
const Bytes kNewFirstBytes{0x11};
const Bytes kNewSecondBytes{0x12};

// These maps copy the constants above when they are initialised, which happens from top to bottom
// within a source file, so they have to stay below them.
const Disk kOldPair{{kFirst, kOldFirstBytes}, {kSecond, kOldSecondBytes}};
const Disk kNewPair{{kFirst, kNewFirstBytes}, {kSecond, kNewSecondBytes}};

// A callable that does nothing, not an empty std::function: the tests call the faults of a case
// without testing them, and calling an empty std::function throws.
const Faults kNoFaults = [](test::FakeFileSystem&) {};

// Only adds files and clears nothing, so each caller hands in a newly made fake.
void put(test::FakeFileSystem& fs, const Disk& disk) {
    for (const auto& [path, bytes] : disk) {
        fs.put(path, bytes);
    }
}

// An absent file gives nullopt, which differs from a file with no bytes, and two absent files
// compare equal.
std::optional<Bytes> fileIn(const Disk& disk, const std::string& path) {
    const auto found = disk.find(path);
    return found == disk.end() ? std::nullopt : std::optional(found->second);
}

// The names and bytes are the same on each call, so the rehearsal in failingLast goes through the
// same operations as the commit under test.
Result<FilePairCommit::Written, FilePairCommit::NotWritten> commitNewPair(test::FakeFileSystem& fs) {
    return FilePairCommit(fs, kFirst, kSecond).commit(kNewFirstBytes, kNewSecondBytes);
}

// `faults`, and the last operation of the kind on `file` (or a side file of the writer's for it) failing, as a
// commit over `start` with `faults` set makes them.
Faults failingLast(const Disk& start, Operation operation, const std::string& file, Faults faults) {
    // A rehearsal on a separate fake finds the operation's place in the log. The number fits the
    // real run only if `start` is also the disk which that run begins with.
    test::FakeFileSystem scout;
    put(scout, start);
    faults(scout);
    // The result is dropped because `faults` may make this commit fail on purpose; only the log of
    // what it tried is wanted.
    static_cast<void>(commitNewPair(scout));
    int number = 0;
    const auto& log = scout.operationLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].operation == operation && test::FakeFileSystem::fileMeant(log[i].path) == file) {
            // A later match overwrites an earlier one, so the last one wins. For a rename on
            // kSecond that is the new content taking its name, not the earlier move of the old
            // content aside. Operations are counted from 1 and the log from 0: an entry at index 6
            // gives number 7.
            number = static_cast<int>(i) + 1;
        }
    }
    // Zero means that no logged operation matched, and the returned fault would then not stand for
    // the step its case names.
    EXPECT_GT(number, 0);
    // Captures by value, since the returned function runs after the locals and parameters here are
    // gone.
    return [=](test::FakeFileSystem& fs) {
        faults(fs);
        fs.failOperation({.number = number, .reason = "Device or resource busy"});
    };
}

// Either file may be missing beforehand. With no old second there is nothing to move aside, yet
// the result has to be the same pair with no side file left.
TEST(FilePairCommit, WritesThePairWholeOverWhateverStoodThere) {
    const struct {
        const char* what;
        Disk start;
    } starts[] = {
        {"an older pair", kOldPair},
        {"the first alone", {{kFirst, kOldFirstBytes}}},
        {"the second alone", {{kSecond, kOldSecondBytes}}},
        {"nothing", {}},
    };
    for (const auto& [what, start] : starts) {
        SCOPED_TRACE(what);
        test::FakeFileSystem fs;
        put(fs, start);
        const auto written = commitNewPair(fs);
        // ASSERT leaves the test here on failure, which keeps the lines below from reading through
        // a result that holds an error.
        ASSERT_TRUE(written);
        EXPECT_FALSE(written->oldSecondLeft);
        // The two side names are reported even when no old second existed to be set aside.
        EXPECT_EQ(written->places.newFirst, kNewFirst);
        EXPECT_EQ(written->places.oldSecond, kOldSecond);
        EXPECT_EQ(fs.files(), kNewPair);
    }
}

// A commit failing at each of its steps, or at a step of taking it back: each file is whole, old or new, or its
// content waits under the side name that says what it holds; the outcome tells which step failed and what is left;
// and the next recovery leaves the pair as it was or as written.
TEST(FilePairCommit, AFailingStepLeavesEachFileWholeAndTellsWhatIsLeft) {
    struct Case {
        const char* what;
        Disk start;
        Faults faults;
        // The step that failed; none: the pair was written.
        std::optional<Step> failed;
        // What the writer said the file of the failed step was; none: the step failed as the system's step did.
        std::optional<WriteFailure::Left> left;
        // The step of taking the commit back that failed; none if the undo went through or was not
        // needed.
        std::optional<UndoStep> undoFailed;
        Disk after;
        // Compared as a vector, so the order counts: the old second is listed before the new
        // first.
        std::vector<std::string> sideFilesLeft;
        // True only where the new second still stands under its name and the new first waits: the
        // next recovery then goes forward to the new pair instead of back.
        bool nextRecoveryCompletes = false;
    };
    using enum WriteFailure::Left;
    // A fault by name is enough here, because the first's content goes onto kFirst only in the
    // last placing step; before that it waits under kNewFirst.
    const auto failingPlaceFirst = [](test::FakeFileSystem& fs) { fs.failRename(kFirst, "Permission denied"); };
    // PlaceSecond is made to fail by operation number, not by name: as the recovery table shows, a
    // rename fault on kSecond also stops the old second from coming back, and this case expects
    // the undo to succeed. The last three cases show the undo's order: remove the new second,
    // remove the waiting first, bring back the old second. It stops at the first step that fails.
    const Case cases[] = {
        {"nothing fails", kOldPair, kNoFaults, std::nullopt, std::nullopt, std::nullopt, kNewPair, {}},
        {"the old second can't be removed once the pair is written",
         kOldPair,
         [](auto& fs) { fs.failRemove(kOldSecond, "Permission denied"); },
         std::nullopt,
         std::nullopt,
         std::nullopt,
         Disk{{kFirst, kNewFirstBytes}, {kSecond, kNewSecondBytes}, {kOldSecond, kOldSecondBytes}},
         {}},
        {"the second can't be prepared",
         kOldPair,
         [](auto& fs) { fs.failOpen(kSecond, "No space left on device"); },
         Step::PrepareSecond,
         Unchanged,
         std::nullopt,
         kOldPair,
         {}},
        {"the first can't be prepared",
         kOldPair,
         [](auto& fs) { fs.failOpen(kFirst, "No space left on device"); },
         Step::PrepareFirst,
         Unchanged,
         std::nullopt,
         kOldPair,
         {}},
        {"the old second can't step aside",
         kOldPair,
         [](auto& fs) { fs.failRename(kOldSecond, "Permission denied"); },
         Step::MoveSecondAside,
         std::nullopt,
         std::nullopt,
         kOldPair,
         {}},
        {"the first can't wait under its side name",
         kOldPair,
         [](auto& fs) { fs.failRename(kNewFirst, "Permission denied"); },
         Step::FirstWaits,
         Unchanged,
         std::nullopt,
         kOldPair,
         {}},
        {"the new second can't take its name",
         kOldPair,
         failingLast(kOldPair, Operation::Rename, kSecond, kNoFaults),
         Step::PlaceSecond,
         Unchanged,
         std::nullopt,
         kOldPair,
         {}},
        {"the first can't take its name",
         kOldPair,
         failingPlaceFirst,
         Step::PlaceFirst,
         Unchanged,
         std::nullopt,
         kOldPair,
         {}},
        {"the first can't take its name in an empty folder",
         {},
         failingPlaceFirst,
         Step::PlaceFirst,
         NotCreated,
         std::nullopt,
         {},
         {}},
        {"the first can't take its name, nor the new second leave its own",
         kOldPair,
         [=](auto& fs) {
             // The undo stops at its first step, so all four files stay. The new content is
             // complete on disk, half of it under a side name, and recovery can finish the pair.
             failingPlaceFirst(fs);
             fs.failRemove(kSecond, "Permission denied");
         },
         Step::PlaceFirst,
         Unchanged,
         UndoStep::RemoveNewSecond,
         Disk{{kFirst, kOldFirstBytes},
              {kSecond, kNewSecondBytes},
              {kNewFirst, kNewFirstBytes},
              {kOldSecond, kOldSecondBytes}},
         {kOldSecond, kNewFirst},
         true},
        {"the first can't take its name, nor the waiting first go",
         kOldPair,
         [=](auto& fs) {
             // The new second is already gone when this removal fails, and the old second is left
             // aside. Bringing it back beside a waiting new first would look like a new second in
             // place, and recovery could then join the new first to the old second.
             failingPlaceFirst(fs);
             fs.failRemove(kNewFirst, "Permission denied");
         },
         Step::PlaceFirst,
         Unchanged,
         UndoStep::RemoveNewFirst,
         Disk{{kFirst, kOldFirstBytes}, {kNewFirst, kNewFirstBytes}, {kOldSecond, kOldSecondBytes}},
         {kOldSecond, kNewFirst},
         false},
        {"the first can't take its name, nor the old second come back",
         kOldPair,
         failingLast(kOldPair, Operation::Rename, kOldSecond, failingPlaceFirst),
         Step::PlaceFirst,
         Unchanged,
         UndoStep::RestoreOldSecond,
         Disk{{kFirst, kOldFirstBytes}, {kOldSecond, kOldSecondBytes}},
         {kOldSecond},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        put(fs, c.start);
        c.faults(fs);
        const auto outcome = commitNewPair(fs);
        EXPECT_EQ(fs.files(), c.after);
        // Must come before the branches below: it ties success to an empty `failed`, so
        // `*c.failed` is read only when it holds a step.
        ASSERT_EQ(!outcome, c.failed.has_value());
        if (outcome) {
            // The commit still counts as written when only the old second's removal fails; the
            // leftover is reported, not treated as a failure.
            EXPECT_EQ(outcome->oldSecondLeft.has_value(), c.after.contains(kOldSecond));
        } else {
            const FilePairCommit::NotWritten& notWritten = outcome.error();
            EXPECT_EQ(notWritten.step, *c.failed);
            // Steps that go through the file writer carry its WriteFailure, which says what became
            // of the target. Moving the old second aside is a plain file system step and carries
            // an IoError.
            if (c.left) {
                ASSERT_TRUE(std::holds_alternative<WriteFailure>(notWritten.why));
                EXPECT_EQ(std::get<WriteFailure>(notWritten.why).left, *c.left);
            } else {
                EXPECT_TRUE(std::holds_alternative<IoError>(notWritten.why));
            }
            const FilePairCommit::Undo& undo = notWritten.undo;
            EXPECT_EQ(undo.failure ? std::optional(undo.failure->step) : std::nullopt, c.undoFailed);
            // Derived from the disks rather than listed per case. In the empty folder both sides
            // are nullopt, so the second counts as before; with the new second removed and the old
            // one still aside, it does not.
            EXPECT_EQ(undo.secondAsBefore, fileIn(c.after, kSecond) == fileIn(c.start, kSecond));
            EXPECT_EQ(undo.sideFilesLeft, c.sideFilesLeft);
            EXPECT_EQ(undo.nextRecoveryCompletes, c.nextRecoveryCompletes);
        }

        // A fresh fake holding the same files but none of the faults stands for a later run in
        // which the cause of the failure has gone.
        test::FakeFileSystem next;
        put(next, fs.files());
        const FilePairCommit::Recovery recovery = FilePairCommit(next, kFirst, kSecond).recover();
        EXPECT_FALSE(recovery.failure);
        // Built over `start` so that any other file there would have to survive as well.
        Disk newPairOverStart = c.start;
        newPairOverStart.insert_or_assign(kFirst, kNewFirstBytes);
        newPairOverStart.insert_or_assign(kSecond, kNewSecondBytes);
        // Both ends are accepted, because the direction depends on how far the commit got. What
        // may not remain is a mix of old and new, or a side file.
        EXPECT_TRUE(next.files() == c.start || next.files() == newPairOverStart) << "the pair is not made whole";
    }
}

// What a commit cut short left, and the next recovery completing or undoing it, or failing at one of its steps.
TEST(FilePairCommit, RecoveryCompletesAWholeNewPairAndUndoesAnyOther) {
    // This state and the next differ only in whether kSecond exists, and that decides the
    // direction: with it the new pair is whole, without it the old second has to come back.
    const Disk newSecondPlaced{{kFirst, kOldFirstBytes},
                               {kSecond, kNewSecondBytes},
                               {kNewFirst, kNewFirstBytes},
                               {kOldSecond, kOldSecondBytes}};
    const Disk newSecondNotPlaced{{kFirst, kOldFirstBytes}, {kNewFirst, kNewFirstBytes}, {kOldSecond, kOldSecondBytes}};
    struct Case {
        const char* what;
        Disk left;
        Faults faults;
        Way way;
        // The step that stopped the recovery; none if it went through.
        std::optional<RecoveryStep> failed;
        Disk after;
    };
    // Completing places the first and then removes the old second; undoing removes the waiting
    // first and then restores the old second. The order shows in what a failed step leaves: if the
    // first can't be placed, the old second is still kept, and if the old second can't come back,
    // the waiting first is already gone. Each remainder can therefore be read correctly by another
    // recovery.
    const Case cases[] = {
        {"no side file", kOldPair, kNoFaults, Way::NothingLeft, std::nullopt, kOldPair},
        {"the new second had taken its place", newSecondPlaced, kNoFaults, Way::Completed, std::nullopt, kNewPair},
        {"only the old second was still there",
         Disk{{kFirst, kNewFirstBytes}, {kSecond, kNewSecondBytes}, {kOldSecond, kOldSecondBytes}}, kNoFaults,
         Way::Completed, std::nullopt, kNewPair},
        {"the new second had not taken its place", newSecondNotPlaced, kNoFaults, Way::Undone, std::nullopt, kOldPair},
        {"a pair written where only the first stood", Disk{{kFirst, kOldFirstBytes}, {kNewFirst, kNewFirstBytes}},
         kNoFaults, Way::Undone, std::nullopt, Disk{{kFirst, kOldFirstBytes}}},
        {"the waiting first can't take its place", newSecondPlaced,
         [](auto& fs) { fs.failRename(kFirst, "Permission denied"); }, Way::Completed, RecoveryStep::PlaceFirst,
         newSecondPlaced},
        {"the old second can't be removed", newSecondPlaced,
         [](auto& fs) { fs.failRemove(kOldSecond, "Permission denied"); }, Way::Completed,
         RecoveryStep::RemoveOldSecond,
         Disk{{kFirst, kNewFirstBytes}, {kSecond, kNewSecondBytes}, {kOldSecond, kOldSecondBytes}}},
        {"the waiting first can't be removed", newSecondNotPlaced,
         [](auto& fs) { fs.failRemove(kNewFirst, "Permission denied"); }, Way::Undone, RecoveryStep::RemoveNewFirst,
         newSecondNotPlaced},
        {"the old second can't come back", newSecondNotPlaced,
         [](auto& fs) { fs.failRename(kSecond, "Permission denied"); }, Way::Undone, RecoveryStep::RestoreOldSecond,
         Disk{{kFirst, kOldFirstBytes}, {kOldSecond, kOldSecondBytes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        put(fs, c.left);
        c.faults(fs);
        const FilePairCommit::Recovery recovery = FilePairCommit(fs, kFirst, kSecond).recover();
        // The way is the direction chosen from the files found, and it is reported even when a
        // step on that way then fails.
        EXPECT_EQ(recovery.way, c.way);
        EXPECT_EQ(recovery.failure ? std::optional(recovery.failure->step) : std::nullopt, c.failed);
        if (recovery.failure) {
            // Each fault in this table gives the same reason, so one text serves for all the
            // failing cases.
            EXPECT_EQ(recovery.failure->error.reason, "Permission denied");
        }
        // The side names are filled in for each outcome, including when no side file was found.
        EXPECT_EQ(recovery.places.newFirst, kNewFirst);
        EXPECT_EQ(recovery.places.oldSecond, kOldSecond);
        EXPECT_EQ(fs.files(), c.after);
    }
}

#ifndef _WIN32
// A link's side files lie beside the file it leads to, where a commit through it put them: a recovery through the
// links finds them there.
TEST(FilePairCommit, RecoveryThroughLinksLooksBesideTheFilesTheyLeadTo) {
    namespace fs = std::filesystem;
    // The process number keeps test processes running at the same time out of each other's folder,
    // and the removal below clears what an earlier process with the same number may have left.
    const fs::path dir = fs::temp_directory_path() / ("pitvault-pair-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    LocalFileSystem disk;
    const auto file = [&dir](const char* name) { return (dir / name).string(); };
    // The same state as newSecondPlaced above, but on disk: the new second stands, the new first
    // waits, and the old second is kept.
    for (const auto& [name, bytes] :
         {std::pair("real/first", kOldFirstBytes), std::pair("real/second", kNewSecondBytes),
          std::pair("real/first.pitvault-new", kNewFirstBytes),
          std::pair("real/second.pitvault-old", kOldSecondBytes)}) {
        ASSERT_TRUE(saveWholeFile(disk, file(name), bytes));
    }
    // A relative link target is resolved from the folder that holds the link, hence the step up
    // out of "links".
    fs::create_symlink("../real/first", dir / "links/first");
    fs::create_symlink("../real/second", dir / "links/second");

    const FilePairCommit::Recovery recovery = FilePairCommit(disk, file("links/first"), file("links/second")).recover();
    EXPECT_EQ(recovery.way, Way::Completed);
    EXPECT_FALSE(recovery.failure);
    // The limit of 16 is well above the single byte expected, so surplus content would show up in
    // the comparison.
    EXPECT_EQ(disk.readUpTo(file("real/first"), 16).value(), kNewFirstBytes);
    EXPECT_EQ(disk.readUpTo(file("real/second"), 16).value(), kNewSecondBytes);
    EXPECT_FALSE(fs::exists(dir / "real/first.pitvault-new"));
    EXPECT_FALSE(fs::exists(dir / "real/second.pitvault-old"));
    // A rename onto the link's own name would have replaced the link with a plain file; both must
    // still be links.
    EXPECT_TRUE(fs::is_symlink(dir / "links/first"));
    EXPECT_TRUE(fs::is_symlink(dir / "links/second"));
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace pitvault::files
