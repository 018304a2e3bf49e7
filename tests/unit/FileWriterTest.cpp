/*
 * Checks the two ways of writing a file: changing regions in place, and saving whole content
 * through a side file that is then moved onto the target. A fake file system injects a fault into
 * a chosen step, and the tests compare the reported cause, reason and state of the target with
 * what the fake really holds. Whole saves run either in one call or as prepare followed by commit
 * or commitAs, and the later tests change the disk between those two or drop the prepared file.
 * The last test needs no file system and checks how side file names are cut to a length limit.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "files/FileWriter.h"
#include "support/FakeFileSystem.h"

namespace pitvault::files {
namespace {

using Fault = test::FakeFileSystem::WriteFault;
using OperationFault = test::FakeFileSystem::OperationFault;
using Operation = test::FakeFileSystem::Operation;

// Offsets and bytes: positions 2 and 3 become A1 A2 and position 6 becomes B1. The gap between the
// regions lets a test see that bytes 4 and 5 are left alone.
const std::vector<Region> kRegions{{2, {0xA1, 0xA2}}, {6, {0xB1}}};
const Bytes kOriginal{0, 1, 2, 3, 4, 5, 6, 7};

// Finds the writer's temporary files by their ending, whatever the part in the middle is. An empty
// result means that the writer cleaned up after itself.
std::vector<std::string> sideFiles(const test::FakeFileSystem& fs) {
    std::vector<std::string> found;
    for (const auto& [path, bytes] : fs.files()) {
        if (path.ends_with(".pitvault-tmp")) {
            found.push_back(path);
        }
    }
    return found;
}

// Save's way into the profile: through the file it opened to read it, left open for Save's last look.
WriteOutcome writeIntoOpened(test::FakeFileSystem& fs, const std::string& path) {
    Result<std::unique_ptr<OutputFile>, IoError> opened = fs.openForUpdate(path);
    if (!opened) {
        // A failed open is a fault in the test's setup, so it is recorded as a test failure as
        // well as returned.
        ADD_FAILURE() << opened.error().reason;
        return fail(WriteFailure{.reason = opened.error().reason});
    }
    // The outcome is fixed before the file is closed. The writer leaves closing to the caller, who
    // opened the file.
    const WriteOutcome outcome = writeRegionsInto(**opened, kRegions);
    static_cast<void>((*opened)->close());
    return outcome;
}

// The file keeps its eight bytes: 0 1 2 3 4 5 6 7 becomes 0 1 A1 A2 4 5 B1 7.
TEST(FileWriter, UpdatesOnlyTheRegionsInPlace) {
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    const WriteOutcome outcome = writeIntoOpened(fs, "p");
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(fs.contents("p"), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
}

// An update in place has no old copy to fall back on, so the report turns on whether any byte was
// written. A first write that takes nothing leaves the file Unchanged; from the first byte on,
// each later failure gives MayDiffer.
TEST(FileWriter, EveryFailingStepOfAnUpdateIsReportedAndSaysWhetherTheFileChanged) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        WriteFailure::Left left;
        std::string reason;
    };
    using enum WriteFailure::Left;
    const Case cases[] = {
        {"first write fails",
         [](auto& fs) {
             // A fault names the write, counted from 1, the bytes it still accepts, and the
             // reason. Here the first write accepts none.
             fs.failWrite(Fault{1, 0, "No space left on device"});
         },
         Unchanged, "No space left on device"},
        {"second write fails",
         [](auto& fs) {
             // The second write accepts nothing either, but the first region is already in the
             // file, so the answer is MayDiffer.
             fs.failWrite(Fault{2, 0, "Input/output error"});
         },
         MayDiffer, "Input/output error"},
        {"short first write",
         [](auto& fs) {
             // One byte of the two goes through and the system gives no reason, so the writer
             // makes one from the counts: "only 1 of 2 bytes".
             fs.failWrite(Fault{1, 1, ""});
         },
         MayDiffer, "only 1 of 2 bytes could be written"},
        {"flush fails", [](auto& fs) { fs.failStep("flush", "No space left on device"); }, MayDiffer,
         "No space left on device"},
        {"sync fails", [](auto& fs) { fs.failStep("sync", "Input/output error"); }, MayDiffer, "Input/output error"},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        c.arrange(fs);
        const WriteOutcome outcome = writeIntoOpened(fs, "p");
        EXPECT_FALSE(outcome.ok()) << c.what;
        EXPECT_EQ(outcome.error().left, c.left) << c.what;
        EXPECT_EQ(outcome.error().cause, WriteFailure::Cause::StepFailed) << c.what;
        EXPECT_EQ(outcome.error().reason, c.reason) << c.what;
        // Only Unchanged promises anything about the content; MayDiffer leaves it open, so there
        // is nothing to compare.
        if (c.left == Unchanged) {
            EXPECT_EQ(fs.contents("p"), kOriginal) << c.what;
        }
    }
}

// Being in the target's own folder keeps the final move within one file system, where a rename can
// replace the old file in a single step.
TEST(FileWriter, SavingWritesASideFileBesideTheTargetAndMovesItIntoPlace) {
    test::FakeFileSystem fs;
    fs.put("dir/p", kOriginal);
    const WriteOutcome outcome = saveWholeFile(fs, "dir/p", Bytes{9, 8, 7});
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(fs.contents("dir/p"), (Bytes{9, 8, 7}));
    EXPECT_TRUE(sideFiles(fs).empty());
    // The side file was created new in the target's folder and given the target's mode before the move.
    ASSERT_EQ(fs.permissionsSet().size(), 1U);
    const auto& [sidePath, mode] = *fs.permissionsSet().begin();
    EXPECT_TRUE(sidePath.starts_with("dir/p.")) << sidePath;
    EXPECT_EQ(mode, 0644U);
    const auto& log = fs.operationLog();
    // Must hold before front() and back() are used, which are undefined on an empty log.
    ASSERT_FALSE(log.empty());
    // The first logged operation opens the side file, not the target, and the last is the rename.
    // The old content therefore stays in place until the new content is complete.
    EXPECT_EQ(log.front().operation, Operation::Open);
    EXPECT_EQ(log.front().path, sidePath);
    EXPECT_EQ(log.back().operation, Operation::Rename);
}

// Unlike an update in place, a save that fails at any of these steps can promise the old file is
// intact, because the target is touched only by the final rename.
TEST(FileWriter, AFailedSaveLeavesTheOldFileAndNoSideFile) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        std::string reason;
        // Set only where removing the side file is made to fail too.
        bool sideFileLeft = false;
    };
    const Case cases[] = {
        {"side file refused",
         [](auto& fs) {
             // Operation 1 is the opening of the side file, as the log in the test above shows.
             // The writer adds the folder to the system's reason.
             fs.failOperation({1, OperationFault::Kind::Fail, false, "Permission denied"});
         },
         "the folder dir can't take a new file (Permission denied)"},
        {"write fails",
         [](auto& fs) {
             // Two of the three bytes go through before the error. The system's reason is passed
             // on as it is, not replaced by a count of bytes.
             fs.failWrite(Fault{1, 2, "No space left on device"});
         },
         "No space left on device"},
        {"short write",
         [](auto& fs) {
             fs.failWrite(Fault{1, 1, ""});
         },
         "only 1 of 3 bytes could be written"},
        {"sync fails", [](auto& fs) { fs.failStep("sync", "Input/output error"); }, "Input/output error"},
        {"close fails", [](auto& fs) { fs.failStep("close", "Input/output error"); }, "Input/output error"},
        {"rename fails", [](auto& fs) { fs.failRename("dir/p", "Permission denied"); }, "Permission denied"},
        {"write fails and the side file can't be removed",
         [](auto& fs) {
             fs.failWrite(Fault{1, 2, "No space left on device"});
             // Makes the clean-up fail after the write did. The reason reported must still be the
             // write's, since that is why the save failed.
             fs.failOperation({3, OperationFault::Kind::Fail, true, "Permission denied"});
         },
         "No space left on device", true},
    };
    // Each failure runs with and without an old file, because the promise differs: Unchanged if
    // there was one, NotCreated if there was none.
    for (const bool existed : {true, false}) {
        for (const Case& c : cases) {
            test::FakeFileSystem fs;
            if (existed) {
                fs.put("dir/p", kOriginal);
            }
            c.arrange(fs);
            const WriteOutcome outcome = saveWholeFile(fs, "dir/p", Bytes{9, 8, 7});
            EXPECT_FALSE(outcome.ok()) << c.what;
            EXPECT_EQ(outcome.error().left, existed ? WriteFailure::Left::Unchanged : WriteFailure::Left::NotCreated)
                << c.what;
            EXPECT_EQ(outcome.error().cause, WriteFailure::Cause::StepFailed) << c.what;
            EXPECT_EQ(outcome.error().reason, c.reason) << c.what;
            if (existed) {
                EXPECT_EQ(fs.contents("dir/p"), kOriginal) << c.what;
            } else {
                EXPECT_FALSE(fs.has("dir/p")) << c.what;
            }
            EXPECT_EQ(sideFiles(fs).size(), c.sideFileLeft ? 1U : 0U) << c.what;
        }
    }
}

// These refusals are made by looking at the target before any side file is opened, so the
// operation log has to stay empty.
TEST(FileWriter, RefusesWhatMustNotBeReplacedAndTouchesNothing) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        // Replace allows an existing target to be overwritten; Keep makes the save fail if the
        // name is in use.
        ExistingFile existing;
        std::string text;
        WriteFailure::Cause cause;
    };
    const Case cases[] = {
        {"read-only file", [](auto& fs) { fs.setReadOnly("p"); }, ExistingFile::Replace,
         "p is read-only. The file was not changed.", WriteFailure::Cause::ReadOnly},
        {"a name to stay free", [](auto&) {}, ExistingFile::Keep,
         "Could not write p: a file of that name already exists.\nThe file was not changed.",
         WriteFailure::Cause::NameTaken},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        // Runs after the file is put, so that the read-only mark is set on a file that exists.
        c.arrange(fs);
        const WriteOutcome outcome = saveWholeFile(fs, "p", Bytes{9}, c.existing);
        EXPECT_FALSE(outcome.ok()) << c.what;
        EXPECT_EQ(outcome.error().cause, c.cause) << c.what;
        EXPECT_EQ(outcome.error().left, WriteFailure::Left::Unchanged) << c.what;
        EXPECT_EQ(writeFailureText("p", outcome.error()), c.text) << c.what;
        EXPECT_EQ(fs.contents("p"), kOriginal) << c.what;
        EXPECT_TRUE(fs.operationLog().empty()) << c.what;
    }
    test::FakeFileSystem fs;
    // A folder under the target's name is refused as well, with a text of its own.
    ASSERT_TRUE(fs.createDirectory("dir").ok());
    EXPECT_EQ(writeFailureText("dir", saveWholeFile(fs, "dir", Bytes{9}).error()),
              "Could not write dir: it is a folder.\nThe file was not changed.");
}

// The box keeps its line feeds as line breaks: a name's own must not pass for one of the program's.
TEST(FileWriter, ANameInTheFailuresTextIsWrittenOut) {
    struct Case {
        const char* what;
        std::string path;
        std::function<void(test::FakeFileSystem&)> arrange;
        std::string text;
    };
    const Case cases[] = {
        {"a folder with a line feed that takes no new file", "two\nlines/p",
         [](auto& fs) {
             fs.failOperation({1, OperationFault::Kind::Fail, false, "Permission denied"});
         },
         "Could not write two\\u000Alines/p: the folder two\\u000Alines can't take a new file (Permission "
         "denied).\nNo file was created."},
        {"a read-only file whose name turns the text after it around", "p\xE2\x80\xAE.bin",
         [](auto& fs) {
             fs.put("p\xE2\x80\xAE.bin", kOriginal);
             fs.setReadOnly("p\xE2\x80\xAE.bin");
         },
         "p\\u202E.bin is read-only. The file was not changed."},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        // Here the case puts its own file, because the paths differ and the first case needs its
        // target to be missing.
        c.arrange(fs);
        const WriteOutcome outcome = saveWholeFile(fs, c.path, Bytes{9});
        ASSERT_FALSE(outcome.ok()) << c.what;
        EXPECT_EQ(writeFailureText(c.path, outcome.error()), c.text) << c.what;
    }
}

TEST(FileWriter, ANameTakenJustBeforeANewFileTakesItLeavesTheOtherFileAndNoneOfOurs) {
    test::FakeFileSystem fs;
    // With Keep the name is looked at while preparing, and it is still free then, so preparing
    // succeeds.
    PreparedFile prepared = prepareWholeFile(fs, "p", Bytes{9}, ExistingFile::Keep);
    ASSERT_TRUE(prepared.ok());
    fs.put("p", kOriginal);  // another program's file, made after the look at the name
    // The earlier look no longer holds, so the commit itself has to refuse a taken name instead of
    // moving over it.
    const WriteOutcome outcome = prepared->commit();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().cause, WriteFailure::Cause::NameTaken);
    // NotCreated speaks of this write's own file: there was none when the content was prepared,
    // and none of ours was made since.
    EXPECT_EQ(outcome.error().left, WriteFailure::Left::NotCreated);
    EXPECT_EQ(writeFailureText("p", outcome.error()), "Could not write p: File exists.\nNo file was created.");
    EXPECT_EQ(fs.contents("p"), kOriginal);
    EXPECT_TRUE(sideFiles(fs).empty());
}

TEST(FileWriter, ASideFileNameThatSomeoneElseTookIsLeftAloneForAnother) {
    test::FakeFileSystem fs;
    // The next three names the writer tries turn out to be taken; it has to go on to another name
    // and not open a file that isn't its own.
    fs.takeNextNames(3);
    EXPECT_TRUE(saveWholeFile(fs, "p", Bytes{9}).ok());
    EXPECT_EQ(fs.contents("p"), Bytes{9});

    // With this many names taken the writer gives up and reports it, so the search for a free name
    // is bounded. "q" has no folder part, hence "the working folder" in the text where "dir/p"
    // gives "the folder dir".
    fs.takeNextNames(1000);
    const WriteOutcome outcome = saveWholeFile(fs, "q", Bytes{9});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().reason, "the working folder can't take a new file (File exists)");
    EXPECT_FALSE(fs.has("q"));
}

// Preparing does the work that is likely to fail, such as writing the content, while both targets
// are still untouched. Only the commits change what stands under the two names.
TEST(FileWriter, TwoFilesArePreparedWholeBeforeEitherTakesItsPlace) {
    test::FakeFileSystem fs;
    fs.put("a.u2ci", kOriginal);
    PreparedFile inventory = prepareWholeFile(fs, "a.u2ci", Bytes{1});
    PreparedFile slot = prepareWholeFile(fs, "a.u2cc", Bytes{2});
    ASSERT_TRUE(inventory && slot);
    EXPECT_EQ(fs.contents("a.u2ci"), kOriginal);
    EXPECT_FALSE(fs.has("a.u2cc"));
    EXPECT_TRUE(inventory->commit().ok());
    EXPECT_TRUE(slot->commit().ok());
    EXPECT_EQ(fs.contents("a.u2ci"), Bytes{1});
    EXPECT_EQ(fs.contents("a.u2cc"), Bytes{2});

    // One never committed is discarded.
    { PreparedFile dropped = prepareWholeFile(fs, "a.u2cc", Bytes{3}); }
    EXPECT_EQ(fs.contents("a.u2cc"), Bytes{2});
    EXPECT_TRUE(sideFiles(fs).empty());
}

TEST(FileWriter, ContentCommittedUnderAnotherNameLeavesTheTargetAsItWas) {
    test::FakeFileSystem fs;
    fs.put("a.u2cc", kOriginal);
    PreparedFile slot = prepareWholeFile(fs, "a.u2cc", Bytes{2});
    ASSERT_TRUE(slot);
    // The content prepared for "a.u2cc" goes to the other name by the same kind of move, so no
    // temporary file is left and the target keeps its old bytes.
    EXPECT_TRUE(slot->commitAs("a.u2cc.waiting").ok());
    EXPECT_EQ(fs.contents("a.u2cc.waiting"), Bytes{2});
    EXPECT_EQ(fs.contents("a.u2cc"), kOriginal);
    EXPECT_TRUE(sideFiles(fs).empty());

    // A name already held is never written over, and the content is discarded.
    PreparedFile again = prepareWholeFile(fs, "a.u2cc", Bytes{3});
    ASSERT_TRUE(again);
    // "a.u2cc.waiting" still holds the first content, so this has to fail with NameTaken even
    // though the file was prepared without Keep.
    const WriteOutcome outcome = again->commitAs("a.u2cc.waiting");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().cause, WriteFailure::Cause::NameTaken);
    // Unchanged is about the target "a.u2cc", which existed beforehand, not about the name that
    // was taken.
    EXPECT_EQ(outcome.error().left, WriteFailure::Left::Unchanged);
    EXPECT_EQ(fs.contents("a.u2cc.waiting"), Bytes{2});
    EXPECT_TRUE(sideFiles(fs).empty());
}

// The added part, ".0123abcd.pitvault-tmp", is 22 bytes long, and only the file's own name is
// shortened to make room. With a limit of 27, "abcdefgh" keeps 5 bytes. With 25, three bytes would
// fit, but the third is the first half of "é", so the cut moves back to "ab" and the name has 24.
// With 26, the whole "é" fits.
TEST(FileWriter, SideFileNamesFitTheNameLimitAndCutAtACharacterBoundary) {
    struct Case {
        std::string fileName;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"save1", 255, "save1.0123abcd.pitvault-tmp"},
        {"abcdefgh", 27, "abcde.0123abcd.pitvault-tmp"},
        // "é" is two bytes: half of it is no character.
        {"ab\xC3\xA9xyz", 25, "ab.0123abcd.pitvault-tmp"},
        {"ab\xC3\xA9xyz", 26, "ab\xC3\xA9.0123abcd.pitvault-tmp"},
    };
    for (const Case& c : cases) {
        const std::string name = sideFileName(c.fileName, "0123abcd", c.limit);
        EXPECT_EQ(name, c.expected) << c.fileName;
        // The limit counts bytes, not characters, and so does size().
        EXPECT_LE(name.size(), c.limit) << c.fileName;
    }
    // A long name uses the limit in full: 233 of the 250 letters stay, and with the 22 added bytes
    // that makes 255.
    EXPECT_EQ(sideFileName(std::string(250, 'x'), "0123abcd", 255).size(), 255U);
}

}  // namespace
}  // namespace pitvault::files
