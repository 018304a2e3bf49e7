#include <functional>
#include <gtest/gtest.h>

#include "files/FileWriter.h"
#include "support/FakeFileSystem.h"

namespace pitvault::files {
namespace {

using Fault = test::FakeFileSystem::WriteFault;

const std::vector<Region> kRegions{{2, {0xA1, 0xA2}}, {6, {0xB1}}};
const Bytes kOriginal{0, 1, 2, 3, 4, 5, 6, 7};

TEST(FileWriter, UpdatesOnlyTheRegionsInPlace) {
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    const WriteOutcome outcome = writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(fs.contents("p"), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
}

TEST(FileWriter, EveryFailingStepIsReportedAndSaysWhetherTheFileChanged) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        bool touched;
        std::string reason;
    };
    const Case cases[] = {
        {"open refused", [](auto& fs) { fs.failOpen("p", "Permission denied"); }, false, "Permission denied"},
        {"first write fails",
         [](auto& fs) {
             fs.failWrite(Fault{1, 0, "No space left on device"});
         },
         false, "No space left on device"},
        {"second write fails",
         [](auto& fs) {
             fs.failWrite(Fault{2, 0, "Input/output error"});
         },
         true, "Input/output error"},
        {"short first write",
         [](auto& fs) {
             fs.failWrite(Fault{1, 1, ""});
         },
         true, "only 1 of 2 bytes could be written"},
        {"flush fails", [](auto& fs) { fs.failStep("flush", "No space left on device"); }, true,
         "No space left on device"},
        {"sync fails", [](auto& fs) { fs.failStep("sync", "Input/output error"); }, true, "Input/output error"},
        {"close fails", [](auto& fs) { fs.failStep("close", "Input/output error"); }, true, "Input/output error"},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        c.arrange(fs);
        const WriteOutcome outcome = writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.fileTouched, c.touched) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        if (!c.touched) {
            EXPECT_EQ(fs.contents("p"), kOriginal) << c.what;
        }
    }
}

TEST(FileWriter, ReplacingAFileCountsAsTouchingItFromTheStart) {
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    fs.failWrite(Fault{1, 0, "No space left on device"});
    const WriteOutcome outcome = writeWholeFile(fs, "p", Bytes{9, 9});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.fileTouched);
}

TEST(FileWriter, ANewFileThatCantBeWrittenWholeIsTakenAwayAgain) {
    test::FakeFileSystem fs;
    fs.put("old", kOriginal);
    for (const char* path : {"new", "old"}) {
        fs.failWrite(Fault{1, 1, "No space left on device"});
        const WriteOutcome outcome = writeWholeFile(fs, path, Bytes{9, 9});
        EXPECT_FALSE(outcome.ok) << path;
        EXPECT_EQ(outcome.newFile, std::string(path) == "new");
    }
    EXPECT_FALSE(fs.has("new"));
    EXPECT_EQ(fs.contents("old"), (Bytes{9}));
}

TEST(FileWriter, ANewFileThatCantBeTakenAwayIsReportedAsLeftBehind) {
    test::FakeFileSystem fs;
    fs.failWrite(Fault{1, 1, "No space left on device"});
    fs.failRemove("new", "Permission denied");
    const WriteOutcome outcome = writeWholeFile(fs, "new", Bytes{9, 9});
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.newFile);
    EXPECT_TRUE(outcome.fileTouched);
    EXPECT_EQ(fs.contents("new"), (Bytes{9}));
}

TEST(FileWriter, WritesOnlyIntoAFileOfTheRequiredSize) {
    struct Case {
        const char* what;
        std::uint64_t requiredSize;
        std::function<void(test::FakeFileSystem&)> arrange;
        bool wrongSize;
        std::string reason;
    };
    const Case cases[] = {
        {"grew", 9, [](auto&) {}, true, "its size changed on disk"},
        {"shrank", 7, [](auto&) {}, true, "its size changed on disk"},
        {"size unknown", 8, [](auto& fs) { fs.failStep("size", "Input/output error"); }, false, "Input/output error"},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        c.arrange(fs);
        const WriteOutcome outcome = writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions, c.requiredSize);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_FALSE(outcome.fileTouched) << c.what;
        EXPECT_EQ(outcome.wrongSize, c.wrongSize) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        EXPECT_EQ(fs.writeCalls(), 0) << c.what;
    }
    test::FakeFileSystem fs;
    fs.put("p", kOriginal);
    EXPECT_TRUE(writeRegions(fs, "p", WriteMode::UpdateInPlace, kRegions, 8).ok);
    EXPECT_EQ(fs.contents("p"), (Bytes{0, 1, 0xA1, 0xA2, 4, 5, 0xB1, 7}));
}

TEST(FileWriter, ReplacingWritesASideFileAndMovesItIntoPlace) {
    test::FakeFileSystem fs;
    fs.put("dir/p", kOriginal);
    const WriteOutcome outcome = replaceWholeFile(fs, "dir/p", Bytes{9, 8, 7});
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.fileTouched);
    EXPECT_EQ(fs.contents("dir/p"), (Bytes{9, 8, 7}));
    EXPECT_FALSE(fs.has("dir/p.pitvault-tmp"));
}

TEST(FileWriter, AFailedReplacementLeavesTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> arrange;
        std::string reason;
        bool sideFileLeft = false;
    };
    const Case cases[] = {
        {"side file refused",
         [](auto& fs) {
             fs.put("p.pitvault-tmp", Bytes{5});
             fs.failOpen("p.pitvault-tmp", "Permission denied");
         },
         "Permission denied", true},
        {"write fails",
         [](auto& fs) {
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
        {"rename fails", [](auto& fs) { fs.failRename("p", "Permission denied"); }, "Permission denied"},
        {"write fails and the side file stays",
         [](auto& fs) {
             fs.failWrite(Fault{1, 2, "No space left on device"});
             fs.failRemove("p.pitvault-tmp", "Permission denied");
         },
         "No space left on device", true},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        fs.put("p", kOriginal);
        c.arrange(fs);
        const WriteOutcome outcome = replaceWholeFile(fs, "p", Bytes{9, 8, 7});
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_FALSE(outcome.fileTouched) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        EXPECT_EQ(fs.contents("p"), kOriginal) << c.what;
        EXPECT_EQ(fs.has("p.pitvault-tmp"), c.sideFileLeft) << c.what;
    }
}

}  // namespace
}  // namespace pitvault::files
