/*
 * Tests which file name a car gets in the library folder, and which garage slots a batch of cars
 * goes into. The naming tests first fill a fake file system, then ask for a path through a helper
 * that folds result and error into one string, so a failure shows up in the same comparison as a
 * path. The batch test draws each garage as a string of filled and empty slots and expects either
 * the chosen indexes or an error with the number of empty slots.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "library/BatchImport.h"
#include "library/KeptFiles.h"
#include "support/FakeFileSystem.h"

namespace pitvault::library {
namespace {

std::string keptPath(const test::FakeFileSystem& fs, std::string_view car) {
    const Result<std::string> path = keptSlotFilePath(fs, "/lib", car);
    return path ? *path : "failed: " + path.error();
}

TEST(KeptFiles, ACarTakesItsNameOrTheFirstNumberWhoseSlotAndInventoryNamesAreFree) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> links;
        std::vector<std::string> folders;
        const char* kept;
    };
    // A name is free only if neither its .u2cc nor its .u2ci is there. With RX7 and RX7 2 held by
    // slot files and RX7 3 by an inventory alone, the next car becomes RX7 4.
    const Case cases[] = {
        {"a free name", {}, {}, {}, "/lib/RX7.u2cc"},
        {"a slot file there", {"/lib/RX7.u2cc"}, {}, {}, "/lib/RX7 2.u2cc"},
        {"an inventory there", {"/lib/RX7.u2ci"}, {}, {}, "/lib/RX7 2.u2cc"},
        {"two copies", {"/lib/RX7.u2cc", "/lib/RX7 2.u2cc", "/lib/RX7 3.u2ci"}, {}, {}, "/lib/RX7 4.u2cc"},
        {"a link that leads nowhere", {}, {"/lib/RX7.u2cc"}, {}, "/lib/RX7 2.u2cc"},
        {"a folder", {}, {}, {"/lib/RX7.u2ci"}, "/lib/RX7 2.u2cc"},
        {"another letter case", {"/lib/rx7.u2cc", "/lib/RX7.U2CC"}, {}, {}, "/lib/RX7.u2cc"},
    };
    for (const Case& c : cases) {
        test::FakeFileSystem fs;
        ASSERT_TRUE(fs.createDirectory("/lib").ok());
        for (const std::string& file : c.files) {
            fs.put(file, files::Bytes(1072, 1));
        }
        // The target is never created, so a check that follows links would find nothing, yet the
        // link itself must still take the name.
        for (const std::string& link : c.links) {
            fs.putLink(link, "/lib/missing");
        }
        for (const std::string& folder : c.folders) {
            ASSERT_TRUE(fs.createDirectory(folder).ok());
        }
        EXPECT_EQ(keptPath(fs, "RX7"), c.kept) << c.what;
    }
}

TEST(KeptFiles, TheNameIsSafeOnEverySystemAndFitsTheFileNameLimit) {
    test::FakeFileSystem fs;
    EXPECT_EQ(keptPath(fs, "a/b:c?"), "/lib/a_b_c_.u2cc");
    EXPECT_EQ(keptPath(fs, "CON"), "/lib/_CON.u2cc");
    EXPECT_EQ(keptPath(fs, ".."), "/lib/car.u2cc");

    const std::string longName(300, 'A');
    const std::string first = keptPath(fs, longName);
    // Without this file the second call would find the first name still free and return it again.
    fs.put(first, {});
    const std::string second = keptPath(fs, longName);
    EXPECT_EQ(first, "/lib/" + std::string(200, 'A') + ".u2cc");
    EXPECT_EQ(second, "/lib/" + std::string(200, 'A') + " 2.u2cc");
    // The 5 taken off is the length of "/lib/", which leaves 200 + 2 + 5 = 207 bytes for the file
    // name with its number and extension.
    EXPECT_LE(second.size() - 5, 255u);
}

TEST(KeptFiles, WhenEveryNumberIsTakenNoNameIsGiven) {
    test::FakeFileSystem fs;
    fs.put("/lib/RX7.u2cc", {});
    // The last number taken is 10,000, so a search that went on to 10,001 would find a free name
    // and fail the test.
    for (int number = 2; number <= 10'000; ++number) {
        fs.put("/lib/RX7 " + std::to_string(number) + ".u2ci", {});
    }
    EXPECT_EQ(keptPath(fs, "RX7"), "failed: Every name for another copy of RX7 is taken.");
}

// Makes one slot per character: 'x' gives the slot a hash, while any other character leaves it as
// constructed, which the batch cases count as empty.
std::vector<core::GarageSlot> garage(const std::string& filled) {
    std::vector<core::GarageSlot> slots(filled.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
        if (filled[i] == 'x') {
            slots[i].record.setHashBytes({0x00, 0xDC, 0x00, 0x00});
        }
    }
    return slots;
}

TEST(BatchImport, CarsGoIntoTheEmptySlotsFromTheSelectedOneOnOrNoneGoIn) {
    struct Case {
        const char* slots;
        std::size_t selected;
        std::size_t count;
        std::optional<std::vector<std::size_t>> targets;
        std::size_t emptySlots;
    };
    // Three cars from slot 0 of "x..x." skip the filled slot 3 and land in 1, 2 and 4. The search
    // does not wrap: from slot 2 only 2 and 4 are left, so three cars fail with a count of 2. A
    // selection past the end, 5 of 5, counts no empty slots, and a batch of no cars succeeds with
    // an empty list.
    const Case cases[] = {
        {"x..x.", 0, 3, std::vector<std::size_t>{1, 2, 4}, 0},
        {"x..x.", 2, 2, std::vector<std::size_t>{2, 4}, 0},
        {"x..x.", 0, 1, std::vector<std::size_t>{1}, 0},
        {"x..x.", 1, 0, std::vector<std::size_t>{}, 0},
        {".....", 4, 1, std::vector<std::size_t>{4}, 0},
        {"x..x.", 0, 4, std::nullopt, 3},
        {"x..x.", 2, 3, std::nullopt, 2},
        {"xxxxx", 0, 1, std::nullopt, 0},
        {"x..x.", 5, 1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto targets = batchImportSlots(garage(c.slots), c.selected, c.count);
        // A case without targets expects the error, and only then is its emptySlots compared.
        if (c.targets) {
            ASSERT_TRUE(targets.ok()) << c.slots << " from " << c.selected;
            EXPECT_EQ(*targets, *c.targets) << c.slots << " from " << c.selected;
        } else {
            ASSERT_FALSE(targets.ok()) << c.slots << " from " << c.selected;
            EXPECT_EQ(targets.error(), TooFewEmptySlots{c.emptySlots}) << c.slots << " from " << c.selected;
        }
    }
}

}  // namespace
}  // namespace pitvault::library
