/*
 * Checks a table of settings held in memory against the file behind it. load() reads the file only
 * when it may have changed and says whether the table was replaced, update() applies a change to
 * the file's present content and writes it, and currentFileHolds() asks whether the current file
 * already has what is wanted. A small format of named counts stands behind the tables, in two
 * kinds that differ in what a missing file does to them. Most tests start from a table loaded from
 * {"a": 1}, alter the files, and then look at the table, the files and the number of reads.
 */
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsTable.h"
#include "support/FakeFileSystem.h"
#include "support/ResultText.h"

namespace pitvault::settings {
namespace {

// Must match kNames in CountsFile, which decides the files the tables really use.
const std::string kCurrent = "Pitvault_counts.json";
const std::string kLegacy = "Pitvault_counts.txt";

using Counts = std::vector<std::pair<std::string, int>>;

// A file of counts by name; its text, written as "name=count;" for each, keeps the tests short.
template <MissingFile kMissing>
struct CountsFile {
    using Table = Counts;
    static constexpr SettingsFileNames kNames{"Pitvault_counts.json", "Pitvault_counts.txt"};
    static constexpr MissingFile kMissingFile = kMissing;

    // One value that isn't an integer fails the whole file, so a table is never built from part of
    // it.
    static Result<Table> parse(nlohmann::ordered_json object, std::string_view fileName) {
        Table table;
        for (const auto& [name, count] : object.items()) {
            if (!count.is_number_integer()) {
                return fail(damagedSettingsMessage(fileName));
            }
            table.emplace_back(name, count.template get<int>());
        }
        return table;
    }
    // The output is deliberately unlike the JSON that parse() receives. "a=7;" in a file proves
    // that the table wrote it, while {"a": 7} proves that the file was left alone. For the same
    // reason, a file written by update() can't be loaded again, and a test has to put fresh JSON
    // first.
    static std::string format(const Table& table) {
        std::string text;
        for (const auto& [name, count] : table) {
            text += name + "=" + std::to_string(count) + ";";
        }
        return text;
    }
};

using KeptCounts = SettingsTable<CountsFile<MissingFile::KeepsTable>>;
using EmptiedCounts = SettingsTable<CountsFile<MissingFile::EmptiesTable>>;

files::Bytes bytes(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}
std::string text(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A table that took {"a": 1} from the current file.
template <typename Table>
Table loadedFromCurrentFile(test::FakeFileSystem& fs) {
    fs.put(kCurrent, bytes("{\"a\": 1}"));
    Table table;
    // If the load failed, an empty list is compared instead, which makes the check fail. The
    // parentheses around the expected counts keep the macro from splitting them at their commas.
    EXPECT_EQ(table.load(fs).ok() ? table.table() : Counts{}, (Counts{{"a", 1}}));
    // The table is returned with its memory of the file, so a later load can find the file
    // unchanged.
    return table;
}

TEST(SettingsTable, ALoadReadsOnlyAFileThatChangedAndSaysWhetherTheTableWasReplaced) {
    struct Case {
        const char* what;
        // What happens between a first load from the current file {"a": 1} and the next.
        std::function<void(test::FakeFileSystem&)> meanwhile;
        // Whether the second load has to read a file at all.
        bool read;
        Loaded loaded;
        // The expected content for the table that keeps its counts when no file exists, and below
        // it for the one that is emptied. They agree in these cases because one of the files is
        // there at each second load.
        Counts keeping;
        Counts emptying;
    };
    const Case cases[] = {
        {"nothing", [](test::FakeFileSystem&) {}, false, Loaded::Kept, {{"a", 1}}, {{"a", 1}}},
        {"written back as it was",
         [](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"a\": 1}")); },
         false,
         Loaded::Kept,
         {{"a", 1}},
         {{"a", 1}}},
        {"rewritten",
         [](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"b\": 2}")); },
         true,
         Loaded::Replaced,
         {{"b", 2}},
         {{"b", 2}}},
        {"replaced by the legacy file",
         [](test::FakeFileSystem& fs) {
             // A failed assertion here leaves only this function, not the test that calls it.
             ASSERT_TRUE(fs.remove(kCurrent).ok());
             fs.put(kLegacy, bytes("{\"c\": 3}"));
         },
         true,
         Loaded::Replaced,
         {{"c", 3}},
         {{"c", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        KeptCounts keeping = loadedFromCurrentFile<KeptCounts>(fs);
        // Puts the same bytes into the current file once more, which must not make the first table
        // see a change.
        EmptiedCounts emptying = loadedFromCurrentFile<EmptiedCounts>(fs);
        c.meanwhile(fs);
        // Counted after both first loads, so that only the reads of the second loads remain in the
        // difference.
        const int reads = fs.readCalls();
        const Result<Loaded> kept = keeping.load(fs);
        const Result<Loaded> emptied = emptying.load(fs);
        // Two tables with one read each make 2. With the current file gone and the legacy one in
        // its place the sum is still 2, so the missing file adds no read.
        EXPECT_EQ(fs.readCalls() - reads, c.read ? 2 : 0);
        ASSERT_TRUE(kept.ok() && emptied.ok());
        EXPECT_EQ(*kept, c.loaded);
        EXPECT_EQ(*emptied, c.loaded);
        EXPECT_EQ(keeping.table(), c.keeping);
        EXPECT_EQ(emptying.table(), c.emptying);
    }
}

TEST(SettingsTable, AMissingFileKeepsOrEmptiesTheTableAsTheFormatSays) {
    test::FakeFileSystem fs;
    KeptCounts keeping = loadedFromCurrentFile<KeptCounts>(fs);
    EmptiedCounts emptying = loadedFromCurrentFile<EmptiedCounts>(fs);
    ASSERT_TRUE(fs.remove(kCurrent).ok());

    const Result<Loaded> kept = keeping.load(fs);
    const Result<Loaded> emptied = emptying.load(fs);
    ASSERT_TRUE(kept.ok() && emptied.ok());
    // Both loads succeed without a file. The kept table reports that nothing was replaced, whereas
    // emptying counts as a replacement, so a caller can tell that the content is new.
    EXPECT_EQ(*kept, Loaded::Kept);
    EXPECT_EQ(keeping.table(), (Counts{{"a", 1}}));
    EXPECT_EQ(*emptied, Loaded::Replaced);
    EXPECT_EQ(emptying.table(), Counts{});
}

TEST(SettingsTable, AChangeIsMadeToTheFileAsItIsUnderTheLockAndWrittenWhenItMustBe) {
    struct Case {
        const char* what;
        // The files as they stand when the update begins, after the one from the first load is
        // gone. Without a value, that file doesn't exist.
        std::optional<std::string> current;
        std::optional<std::string> legacy;
        MissingFile missing;
        // Whether the change says the file must be written.
        bool changed;
        // The current file afterwards; none while it is still missing.
        std::optional<std::string> written;
    };
    // The table starts as a=1 each time, so a=7 in the result comes from the file and a=1 from the
    // kept table. When the change reports false, an existing current file stays untouched, but a
    // missing one is still written, be it from the legacy file, the kept table or an empty one.
    // The empty string means a file with no text, not the absence of a file.
    const Case cases[] = {
        {"the current file, changed", "{\"a\": 7}", std::nullopt, MissingFile::KeepsTable, true, "a=7;z=9;"},
        {"the current file, unchanged", "{\"a\": 7}", std::nullopt, MissingFile::KeepsTable, false, "{\"a\": 7}"},
        {"the legacy file, unchanged", std::nullopt, "{\"a\": 7}", MissingFile::KeepsTable, false, "a=7;"},
        {"the legacy file, changed", std::nullopt, "{\"a\": 7}", MissingFile::EmptiesTable, true, "a=7;z=9;"},
        {"no file, kept table, unchanged", std::nullopt, std::nullopt, MissingFile::KeepsTable, false, "a=1;"},
        {"no file, kept table, changed", std::nullopt, std::nullopt, MissingFile::KeepsTable, true, "a=1;z=9;"},
        {"no file, emptied table, unchanged", std::nullopt, std::nullopt, MissingFile::EmptiesTable, false, ""},
        {"no file, emptied table, changed", std::nullopt, std::nullopt, MissingFile::EmptiesTable, true, "z=9;"},
    };
    // Takes the table as auto because the two kinds are different types. Assertions inside end
    // only this function.
    const auto run = [](auto& table, test::FakeFileSystem& fs, const Case& c) {
        // Removes the file of the first load, so that each case has just the files it names.
        ASSERT_TRUE(fs.remove(kCurrent).ok());
        if (c.current) {
            fs.put(kCurrent, bytes(*c.current));
        }
        if (c.legacy) {
            fs.put(kLegacy, bytes(*c.legacy));
        }
        ASSERT_EQ(test::failureText(table.update(fs,
                                                 [&c](Counts& counts) {
                                                     // The change works on the counts that update() hands
                                                     // over, not on the table as it was loaded. With
                                                     // {"a": 7} in the file, adding z gives "a=7;z=9;"
                                                     // and the earlier a=1 is gone.
                                                     if (c.changed) {
                                                         counts.emplace_back("z", 9);
                                                     }
                                                     return c.changed;
                                                 })),
                  std::nullopt);
        if (c.written) {
            EXPECT_EQ(text(fs.contents(kCurrent)), *c.written);
        } else {
            EXPECT_FALSE(fs.has(kCurrent));
        }
        // The legacy file is only a source: its content moves into the current file, and the
        // legacy file itself must keep its bytes.
        if (c.legacy) {
            EXPECT_EQ(text(fs.contents(kLegacy)), *c.legacy);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        // What a missing file does is a template argument, fixed at compile time, so the case's
        // value has to choose between two table types here.
        if (c.missing == MissingFile::KeepsTable) {
            KeptCounts table = loadedFromCurrentFile<KeptCounts>(fs);
            run(table, fs, c);
        } else {
            EmptiedCounts table = loadedFromCurrentFile<EmptiedCounts>(fs);
            run(table, fs, c);
        }
    }
}

TEST(SettingsTable, AChangedTableIsTheFileAsItIsNowAndTheNextLoadGoesByThatFile) {
    test::FakeFileSystem fs;
    KeptCounts table = loadedFromCurrentFile<KeptCounts>(fs);
    // Another window added a count meanwhile.
    fs.put(kCurrent, bytes("{\"a\": 1, \"b\": 2}"));
    ASSERT_EQ(test::failureText(table.update(fs,
                                             [](Counts& counts) {
                                                 counts.emplace_back("z", 9);
                                                 return true;
                                             })),
              std::nullopt);
    // b was never loaded by this table. It shows that the change was applied to the file's present
    // content, so the other window's count isn't lost.
    EXPECT_EQ(table.table(), (Counts{{"a", 1}, {"b", 2}, {"z", 9}}));

    // A change that writes nothing takes the file as it is too. Put back as the first load found it, the file is
    // no longer what the table holds, and is read again.
    KeptCounts unwritten = loadedFromCurrentFile<KeptCounts>(fs);
    fs.put(kCurrent, bytes("{\"b\": 2}"));
    ASSERT_EQ(test::failureText(unwritten.update(fs, [](Counts&) { return false; })), std::nullopt);
    // Although nothing was written, the table moved from a=1 to the b=2 that the update found.
    EXPECT_EQ(unwritten.table(), (Counts{{"b", 2}}));
    fs.put(kCurrent, bytes("{\"a\": 1}"));
    const Result<Loaded> loaded = unwritten.load(fs);
    ASSERT_TRUE(loaded.ok());
    // The file has the bytes of the very first load again. Had the table still gone by that load,
    // it would answer Kept and go on holding b=2.
    EXPECT_EQ(*loaded, Loaded::Replaced);
    EXPECT_EQ(unwritten.table(), (Counts{{"a", 1}}));
}

TEST(SettingsTable, AChangeThatCantBeMadeLeavesTableAndFile) {
    // The faults strike at different stages: taking the lock, reading the file, and renaming the
    // new text into place after the change was made.
    const std::pair<std::function<void(test::FakeFileSystem&)>, std::string> cases[] = {
        {[](test::FakeFileSystem& fs) { fs.failLock(kCurrent, "held by another window"); },
         "Pitvault_counts.json was not changed: held by another window."},
        {[](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"a\": \"one\"}")); },
         "Pitvault_counts.json is corrupted or misconfigured."},
        {[](test::FakeFileSystem& fs) { fs.failRename(kCurrent, "Permission denied"); },
         "Could not write Pitvault_counts.json: Permission denied."},
    };
    for (const auto& [fault, message] : cases) {
        SCOPED_TRACE(message);
        test::FakeFileSystem fs;
        KeptCounts table = loadedFromCurrentFile<KeptCounts>(fs);
        fault(fs);
        // Taken after the fault, because the second one puts a damaged file in place, and that is
        // the content that must survive.
        const files::Bytes before = fs.contents(kCurrent);
        EXPECT_EQ(test::failureText(table.update(fs,
                                                 [](Counts& counts) {
                                                     counts.emplace_back("z", 9);
                                                     return true;
                                                 })),
                  message);
        // In the rename case z had already been added when the write failed, so the table may take
        // over the changed counts only after the write succeeds.
        EXPECT_EQ(table.table(), (Counts{{"a", 1}}));
        EXPECT_EQ(fs.contents(kCurrent), before);
    }
}

TEST(SettingsTable, OnlyTheCurrentFileAsItStandsTellsThatTheTableNeedsNoChange) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> meanwhile;
        // The expected answer, then whether a file has to be read for it, then the table
        // afterwards.
        bool holds;
        bool read;
        Counts table;
    };
    // A yes also brings the table up to date: the rewritten file adds b=2. After a no the table
    // stays as it was, so a=5 isn't taken over. A damaged file gives no as well, without a
    // separate error. The legacy file never counts, even when it holds the wanted count.
    const Case cases[] = {
        {"untouched", [](test::FakeFileSystem&) {}, true, false, {{"a", 1}}},
        {"rewritten, still holding it",
         [](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"a\": 1, \"b\": 2}")); },
         true,
         true,
         {{"a", 1}, {"b", 2}}},
        {"rewritten without it",
         [](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"a\": 5}")); },
         false,
         true,
         {{"a", 1}}},
        {"damaged", [](test::FakeFileSystem& fs) { fs.put(kCurrent, bytes("{\"a\": 1")); }, false, true, {{"a", 1}}},
        {"gone, with the legacy file holding it",
         [](test::FakeFileSystem& fs) {
             ASSERT_TRUE(fs.remove(kCurrent).ok());
             fs.put(kLegacy, bytes("{\"a\": 1}"));
         },
         false,
         true,
         {{"a", 1}}},
    };
    // Tests for an empty list first, since front() needs at least one element.
    const auto holdsA = [](const Counts& counts) {
        return !counts.empty() && counts.front() == std::pair<std::string, int>{"a", 1};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        KeptCounts table = loadedFromCurrentFile<KeptCounts>(fs);
        c.meanwhile(fs);
        const int reads = fs.readCalls();
        EXPECT_EQ(table.currentFileHolds(fs, holdsA), c.holds);
        // An untouched file is answered from the table alone, with no read. Otherwise a single
        // read must be enough.
        EXPECT_EQ(fs.readCalls() - reads, c.read ? 1 : 0);
        EXPECT_EQ(table.table(), c.table);
    }

    // A table that no file gave is still to be written.
    test::FakeFileSystem fs;
    // The count is given directly, not loaded, so the condition is true for the table itself and
    // only the lack of a file can make the answer no.
    KeptCounts empty{Counts{{"a", 1}}};
    ASSERT_TRUE(empty.load(fs).ok());
    EXPECT_FALSE(empty.currentFileHolds(fs, holdsA));
}

}  // namespace
}  // namespace pitvault::settings
