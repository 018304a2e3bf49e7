/*
 * Builds small folder trees, scans them with scanLibrary and compares the cars, the counts of what
 * was left out and the list of what couldn't be read. Most of the tests go through Library, which
 * holds a fake disk, so a test can make a read or a listing fail, or change the tree between two
 * steps of a running scan. The byte builders fill in just the fields that the tests look at and
 * leave the rest zero. Paths go in and names come out relative to "/lib", with the results in byte
 * order. The last test uses the real disk, where an opened pipe would hang and a followed link
 * could loop.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "library/LibraryScan.h"
#include "support/FakeFileSystem.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pitvault::library {
namespace {

// Garage kinds for slotFile. The scan also takes a kind of 9 for a My Cars slot, so 2 isn't the
// one value with that outcome, while 4 makes it look for an inventory.
constexpr std::uint8_t kMyCars = 2;
constexpr std::uint8_t kCareer = 4;
// Raw bytes in file order. The scan is expected to give back the same array, without swapping
// bytes.
constexpr xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

// A slot file: the garage kind at byte 12, the car's hash at 24..27, a build of `buildByte` at 28..775.
files::Bytes slotFile(std::uint8_t garageKind, xname::HashBytes hash = kRx7, std::uint8_t buildByte = 1) {
    // A slot has to have this exact size: 1071 and 1073 bytes are both WrongSize. The build takes
    // 776 - 28 = 748 bytes, as many as in a preset (824 - 76).
    files::Bytes bytes(1072, 0);
    bytes[12] = garageKind;
    std::copy(hash.begin(), hash.end(), bytes.begin() + 24);
    std::fill(bytes.begin() + 28, bytes.begin() + 776, buildByte);
    return bytes;
}

// A preset file: the sponsor mark at 0..2, the XNAME at 8..39, the name at 40..71, the level at 72, a build of
// `buildByte` at 76..823.
files::Bytes presetFile(std::string_view xname, std::string_view name = "STREET", bool sponsor = false,
                        std::uint8_t level = 2, std::uint8_t buildByte = 2) {
    // The smallest size taken for a preset. One more byte, 825, still passes, but 823 and 826
    // don't.
    files::Bytes bytes(824, 0);
    if (sponsor) {
        bytes[0] = 0x40;
        bytes[1] = 0x14;
        bytes[2] = 0x43;
    }
    // Neither copy checks a length: a text over 32 bytes would run into the next field. The zero
    // fill ends a shorter one.
    std::copy(xname.begin(), xname.end(), bytes.begin() + 8);
    std::copy(name.begin(), name.end(), bytes.begin() + 40);
    // Stored as given, even out of range, so that a test can see which level the scan makes of it.
    bytes[72] = level;
    std::fill(bytes.begin() + 76, bytes.end(), buildByte);
    return bytes;
}

// 3000 bytes is no preset size either, yet the expected reason is SerializedPreset. The opening
// bytes therefore have to win over the size check.
files::Bytes serializedPreset() {
    files::Bytes bytes{'g', 'M', 'p'};
    bytes.resize(3000, 0x20);
    return bytes;
}

// A library on the fake disk under "/lib", every folder on the way made.
class Library {
public:
    // Without this folder a scan ends with LibraryFolderProblem::Missing.
    Library() { static_cast<void>(fs.createDirectory("/lib")); }

    // Makes each folder along `name`, outermost first. For "a/b" the first turn takes 0..1 and
    // makes "/lib/a", the second takes 2..3 and makes "/lib/a/b", then `from` is 4 and the loop
    // ends. The results are dropped because the folders are often there already.
    void folder(const std::string& name) {
        std::string path = "/lib";
        for (std::size_t from = 0; from <= name.size();) {
            // In the last part find() gives npos, which min() turns into the end of the name.
            const std::size_t to = std::min(name.find('/', from), name.size());
            path += "/" + name.substr(from, to - from);
            static_cast<void>(fs.createDirectory(path));
            from = to + 1;
        }
    }
    // Makes the parent folders before the file, so "Tuned/rx7.u2cc" needs no call of folder().
    // Tests that call fs.put directly skip this step and have to see to the parents themselves.
    void put(const std::string& name, files::Bytes bytes) {
        if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
            folder(name.substr(0, slash));
        }
        fs.put("/lib/" + name, std::move(bytes));
    }
    LibraryScan scan() const { return scanLibrary(fs, "/lib"); }

    // Open to the tests, which plant links, failures and time stamps on it before they call
    // scan().
    test::FakeFileSystem fs;
};

// Keeps the order of the scan, so comparing with a list of names checks the sorting too.
std::vector<std::string> carNames(const LibraryScan& scan) {
    std::vector<std::string> names;
    for (const LibraryCar& car : scan.cars) {
        names.push_back(car.name);
    }
    return names;
}

TEST(LibraryScan, EachFileIsACarOfItsKindOrLeftOutForItsReason) {
    using Outcome = std::variant<CarFileKind, LeftOutReason>;
    struct File {
        std::string name;
        files::Bytes bytes;
    };
    // The first file is the one the outcome is about. A second one is an inventory that may or may
    // not belong to it.
    struct Case {
        std::vector<File> files;
        Outcome outcome;
        // Beside a car: a ".u2ci" named for no slot file.
        std::size_t loneInventories = 0;
    };
    // Byte 45 is the last letter of "STREET", which starts at 40. Any value above 0x7F there is no
    // longer ASCII.
    files::Bytes notAscii = presetFile("SKYLINE");
    notAscii[45] = 0xC3;
    files::Bytes withTrailingByte = presetFile("SKYLINE");
    withTrailingByte.push_back(0xEE);
    // Endings match in either case, but the name before them has to match exactly: "RX7.u2ci"
    // doesn't belong to "rx7.u2cc" and counts as a lone inventory. An inventory of 961 or 963
    // bytes leaves the career car without one and adds nothing to the left-out count. An inventory
    // beside a slot of the wrong size isn't counted either: that pair gives one WrongSize and no
    // LoneInventory.
    const Case cases[] = {
        {{{"rx7.u2cc", slotFile(kMyCars)}}, CarFileKind::MyCarsSlot},
        {{{"rx7.u2cc", slotFile(9)}}, CarFileKind::MyCarsSlot},
        {{{"rx7.U2Cc", slotFile(kCareer)}, {"rx7.U2Ci", files::Bytes(962, 7)}}, CarFileKind::CareerSlot},
        {{{"rx7.u2cc", slotFile(kCareer)}}, CarFileKind::CareerSlotWithoutInventory},
        {{{"rx7.u2cc", slotFile(kCareer)}, {"rx7.u2ci", files::Bytes(961, 7)}},
         CarFileKind::CareerSlotWithoutInventory},
        {{{"rx7.u2cc", slotFile(kCareer)}, {"rx7.u2ci", files::Bytes(963, 7)}},
         CarFileKind::CareerSlotWithoutInventory},
        {{{"rx7.u2cc", slotFile(kCareer)}, {"RX7.u2ci", files::Bytes(962, 7)}},
         CarFileKind::CareerSlotWithoutInventory,
         1},
        {{{"street.bin", presetFile("SKYLINE")}}, CarFileKind::Preset},
        {{{"street.BIN", withTrailingByte}}, CarFileKind::Preset},
        {{{"rx7.u2cc", files::Bytes(1071, 1)}}, LeftOutReason::WrongSize},
        {{{"rx7.u2cc", files::Bytes(1073, 1)}}, LeftOutReason::WrongSize},
        {{{"rx7.u2cc", {}}}, LeftOutReason::WrongSize},
        {{{"rx7.u2cc", files::Bytes(1072, 0)}}, LeftOutReason::HoldsNoCar},
        {{{"street.bin", files::Bytes(823, 0x41)}}, LeftOutReason::WrongSize},
        {{{"street.bin", files::Bytes(826, 0x41)}}, LeftOutReason::WrongSize},
        {{{"street.bin", serializedPreset()}}, LeftOutReason::SerializedPreset},
        {{{"street.bin", notAscii}}, LeftOutReason::PresetNotAscii},
        {{{"street.bin", presetFile("(empty)")}}, LeftOutReason::HoldsNoCar},
        {{{"street.bin", presetFile("0x00000000")}}, LeftOutReason::HoldsNoCar},
        {{{"rx7.u2ci", files::Bytes(962, 7)}}, LeftOutReason::LoneInventory},
        {{{"rx7.u2cc", files::Bytes(10, 1)}, {"rx7.u2ci", files::Bytes(962, 7)}}, LeftOutReason::WrongSize},
        {{{"notes.txt", slotFile(kMyCars)}}, LeftOutReason::NotACarFile},
        {{{"rx7.u2cc.pitvault-tmp", slotFile(kMyCars)}}, LeftOutReason::NotACarFile},
        {{{"rx7u2cc", slotFile(kMyCars)}}, LeftOutReason::NotACarFile},
    };
    for (const Case& c : cases) {
        // A new disk for each case, since many cases use the same file names.
        Library library;
        for (const File& file : c.files) {
            library.put(file.name, file.bytes);
        }
        const LibraryScan scan = library.scan();
        const std::string& subject = c.files.front().name;
        EXPECT_EQ(scan.failure, std::nullopt) << subject;
        if (const CarFileKind* kind = std::get_if<CarFileKind>(&c.outcome)) {
            // Has to stop the test here, as the next lines index the first car.
            ASSERT_EQ(scan.cars.size(), 1u) << subject;
            EXPECT_EQ(scan.cars[0].name, subject);
            EXPECT_EQ(scan.cars[0].kind, *kind) << subject;
            EXPECT_EQ(scan.leftOutFor(LeftOutReason::LoneInventory), c.loneInventories) << subject;
            EXPECT_EQ(scan.leftOutTotal(), c.loneInventories) << subject;
        } else {
            const LeftOutReason reason = std::get<LeftOutReason>(c.outcome);
            EXPECT_TRUE(scan.cars.empty()) << subject;
            EXPECT_EQ(scan.leftOutFor(reason), 1u) << subject;
            // The total beside the single reason shows that nothing was counted twice or under
            // another reason.
            EXPECT_EQ(scan.leftOutTotal(), 1u) << subject;
        }
        EXPECT_TRUE(scan.unread.empty()) << subject;
    }
}

TEST(LibraryScan, ACarCarriesWhatItsRowAndItsImportNeed) {
    Library library;
    const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(1797454800));
    library.put("Tuned/rx7.u2cc", slotFile(kCareer, kRx7, 1));
    // Set on the slot alone, so the time expected below has to come from the slot and not from its
    // inventory.
    library.fs.setModificationTime("/lib/Tuned/rx7.u2cc", changed);
    library.put("Tuned/rx7.u2ci", files::Bytes(962, 7));
    library.put("skyline.bin", presetFile("SKYLINE", "NIGHT RUN", true, 9, 2));

    const LibraryScan scan = library.scan();
    // Byte order puts capitals first: 'T' (0x54) comes before 's' (0x73).
    ASSERT_EQ(carNames(scan), (std::vector<std::string>{"Tuned/rx7.u2cc", "skyline.bin"}));
    const LibraryCar& slot = scan.cars[0];
    EXPECT_EQ(slot.path, "/lib/Tuned/rx7.u2cc");
    EXPECT_EQ(slot.kind, CarFileKind::CareerSlot);
    EXPECT_EQ(slot.hash, kRx7);
    // Digests are pinned as text, so a change to the bytes that go in or to the way they are
    // hashed fails here.
    EXPECT_EQ(slot.buildDigest, "1e13642f28b3277e6572ec31310b0d2c");
    EXPECT_EQ(slot.presetName, "");
    EXPECT_EQ(slot.modified, changed);

    const LibraryCar& preset = scan.cars[1];
    EXPECT_EQ(preset.path, "/lib/skyline.bin");
    EXPECT_EQ(preset.kind, CarFileKind::Preset);
    EXPECT_EQ(preset.xname, "SKYLINE");
    // The space within "NIGHT RUN" is dropped.
    EXPECT_EQ(preset.presetName, "NIGHTRUN");
    EXPECT_TRUE(preset.sponsor);
    // A level byte of 9 reads as Level3, and further down a byte of 1 as Level1.
    EXPECT_EQ(preset.level, presets::PerformanceLevel::Level3);
    EXPECT_EQ(preset.buildDigest, "b058e1d53e9b71c853a7981ddb16cea8");
    EXPECT_EQ(preset.modified, test::FakeFileSystem::kDefaultModificationTime);

    // The second scan has to pick up the new file and sort it between the two others, which makes
    // it cars[1].
    library.put("plain.bin", presetFile("RX8", "", false, 1, 2));
    const LibraryScan again = library.scan();
    ASSERT_EQ(carNames(again), (std::vector<std::string>{"Tuned/rx7.u2cc", "plain.bin", "skyline.bin"}));
    EXPECT_FALSE(again.cars[1].sponsor);
    EXPECT_EQ(again.cars[1].level, presets::PerformanceLevel::Level1);
}

TEST(LibraryScan, EntriesThatAreNoFilesOrCantBeReadAreLeftOutAndTheUnreadNamed) {
    Library library;
    library.put("rx7.u2cc", slotFile(kMyCars));
    library.fs.putLink("/lib/link.u2cc", "/lib/rx7.u2cc");
    // Leads above the library. Following it would bring the scan back to "/lib" again.
    library.fs.putLink("/lib/up", "/");
    library.fs.putOther("/lib/pipe.u2cc");
    library.fs.putOther("/lib/device.bin");
    library.put("locked.u2cc", slotFile(kMyCars));
    library.fs.failRead("/lib/locked.u2cc", "Permission denied");
    library.put("locked.bin", presetFile("SKYLINE"));
    library.fs.failRead("/lib/locked.bin", "Permission denied");
    // The slot itself can be read and just its inventory fails, so the car stays, without its
    // inventory.
    library.put("career.u2cc", slotFile(kCareer));
    library.put("career.u2ci", files::Bytes(962, 7));
    library.fs.failRead("/lib/career.u2ci", "Input/output error");
    library.put("Closed/tt.u2cc", slotFile(kMyCars));
    // The car inside appears nowhere in the result: the folder is named as unread in its place.
    library.fs.failListing("/lib/Closed", "Permission denied");

    const LibraryScan scan = library.scan();
    EXPECT_EQ(scan.failure, std::nullopt);
    ASSERT_EQ(carNames(scan), (std::vector<std::string>{"career.u2cc", "rx7.u2cc"}));
    EXPECT_EQ(scan.cars[0].kind, CarFileKind::CareerSlotWithoutInventory);
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::Link), 2u);
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::NotRegular), 2u);
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::Unreadable), 2u);
    // Two links, two that aren't regular and two unreadable car files make 6. The closed folder
    // and the failed inventory aren't counted here, though both are named in `unread`.
    EXPECT_EQ(scan.leftOutTotal(), 6u);
    EXPECT_EQ(scan.unread, (std::vector<UnreadEntry>{{"Closed", "Permission denied"},
                                                     {"career.u2ci", "Input/output error"},
                                                     {"locked.bin", "Permission denied"},
                                                     {"locked.u2cc", "Permission denied"}}));
    // Nothing is read but the first bytes a car file can have.
    EXPECT_EQ(library.fs.largestReadLimit(), 1072u);
}

TEST(LibraryScan, ReadsFourLevelsOfFoldersAndCountsTheDeeperOnes) {
    Library library;
    library.put("0.u2cc", slotFile(kMyCars));
    library.put("a/1.u2cc", slotFile(kMyCars));
    // Four folders below the library, the deepest that is still read. "e" and "f" are the fifth
    // level.
    library.put("a/b/c/d/4.u2cc", slotFile(kMyCars));
    library.put("a/b/c/d/e/5.u2cc", slotFile(kMyCars));
    library.put("a/b/c/d/f/5.bin", presetFile("SKYLINE"));

    const LibraryScan scan = library.scan();
    ASSERT_EQ(carNames(scan), (std::vector<std::string>{"0.u2cc", "a/1.u2cc", "a/b/c/d/4.u2cc"}));
    EXPECT_EQ(scan.cars[2].path, "/lib/a/b/c/d/4.u2cc");
    // The library itself comes first, as the empty name. Folders that were too deep aren't listed.
    EXPECT_EQ(scan.folders, (std::vector<std::string>{"", "a", "a/b", "a/b/c", "a/b/c/d"}));
    EXPECT_EQ(scan.foldersTooDeep, 2u);
    // The cars in the deeper folders aren't counted as left out, because those folders are never
    // looked into.
    EXPECT_EQ(scan.leftOutTotal(), 0u);
}

TEST(LibraryScan, ALibraryFolderThatIsNoneGivesNothingButWhy) {
    struct Case {
        const char* what;
        // Runs after the library is filled, so each case spoils a folder that would otherwise give
        // two cars.
        std::function<void(Library&)> make;
        LibraryFolderFailure failure;
    };
    const Case cases[] = {
        {"missing", [](Library& l) { l.fs.removeFolder("/lib"); }, {LibraryFolderProblem::Missing, ""}},
        {"a file",
         [](Library& l) {
             l.fs.removeFolder("/lib");
             l.fs.put("/lib", slotFile(kMyCars));
         },
         {LibraryFolderProblem::NotAFolder, ""}},
        {"a pipe",
         [](Library& l) {
             l.fs.removeFolder("/lib");
             l.fs.putOther("/lib");
         },
         {LibraryFolderProblem::NotAFolder, ""}},
        {"unlistable",
         [](Library& l) { l.fs.failListing("/lib", "Permission denied"); },
         {LibraryFolderProblem::Unreadable, "Permission denied"}},
        {"gone before its listing",
         [](Library& l) { l.fs.beforeStep(2, [&l] { l.fs.removeFolder("/lib"); }); },
         {LibraryFolderProblem::Missing, ""}},
        {"gone after its listing",
         [](Library& l) { l.fs.beforeStep(3, [&l] { l.fs.removeFolder("/lib"); }); },
         {LibraryFolderProblem::Missing, ""}},
        {"a file after its listing",
         [](Library& l) {
             // The hook runs later, inside scan(), when `make` has already returned. The reference
             // stays good because it leads to the library of the loop below, which outlives the
             // scan.
             l.fs.beforeStep(3, [&l] {
                 l.fs.removeFolder("/lib");
                 l.fs.put("/lib", files::Bytes(5, 0));
             });
         },
         {LibraryFolderProblem::NotAFolder, ""}},
    };
    for (const Case& c : cases) {
        Library library;
        library.put("rx7.u2cc", slotFile(kMyCars));
        library.put("Sub/tt.u2cc", slotFile(kMyCars));
        c.make(library);
        const LibraryScan scan = library.scan();
        // Compares the reason text too: it is empty for a missing folder or a non-folder, and the
        // system's words for an unreadable one.
        EXPECT_EQ(scan.failure, c.failure) << c.what;
        // Holds even where the folder vanished after its listing: what was found by then is thrown
        // away.
        EXPECT_TRUE(scan.cars.empty()) << c.what;
        EXPECT_TRUE(scan.unread.empty()) << c.what;
        EXPECT_EQ(scan.leftOutTotal(), 0u) << c.what;
    }
}

TEST(LibraryScan, ASubfolderGoneMidScanIsNamedAndTheRestIsRead) {
    Library library;
    library.put("rx7.u2cc", slotFile(kMyCars));
    library.put("Sub/tt.u2cc", slotFile(kMyCars));
    // By step 3 the library has been listed, so the scan knows of "Sub" but can't list it any
    // more. Losing a subfolder doesn't fail the scan, unlike losing the library folder.
    library.fs.beforeStep(3, [&] { library.fs.removeFolder("/lib/Sub"); });
    const LibraryScan scan = library.scan();
    EXPECT_EQ(scan.failure, std::nullopt);
    EXPECT_EQ(carNames(scan), std::vector<std::string>{"rx7.u2cc"});
    EXPECT_EQ(scan.unread, (std::vector<UnreadEntry>{{"Sub", "No such file or directory"}}));
}

TEST(LibraryScan, TakesAHundredThousandEntriesAtMostOverAllItsFolders) {
    Library library;
    library.put("0.u2cc", slotFile(kMyCars));
    // Made once here, because the loop puts its files straight on the disk.
    library.folder("Big");
    for (int i = 0; i < 100'000; ++i) {
        library.fs.put("/lib/Big/" + std::to_string(i) + ".txt", {});
    }
    const LibraryScan scan = library.scan();
    // The root takes 2 of the 100,000 entries, which leaves 99,998 for the 100,000 files in "Big".
    EXPECT_TRUE(scan.entryLimitReached);
    EXPECT_EQ(carNames(scan), std::vector<std::string>{"0.u2cc"});
    // The root's car and its folder, then what is left of the bound.
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::NotACarFile), 100'000u - 2u);

    ASSERT_TRUE(library.fs.remove("/lib/Big/0.txt").ok());
    ASSERT_TRUE(library.fs.remove("/lib/Big/1.txt").ok());
    const LibraryScan bounded = library.scan();
    // Now 2 + 99,998 entries fill the bound exactly. That isn't reaching the limit, as nothing had
    // to be skipped.
    EXPECT_FALSE(bounded.entryLimitReached);
    EXPECT_EQ(bounded.leftOutFor(LeftOutReason::NotACarFile), 100'000u - 2u);
}

#ifndef _WIN32
// The real disk: a pipe where a car file would be is never opened, a link is left out whatever it leads to, even
// back up to the library itself, and a library folder that is a link is read where it leads.
TEST(LibraryScan, OnTheRealDiskPipesAndLinkLoopsAreLeftOutWithoutAWait) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() /
                          ("pitvault-library-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The name can be the same in another run, and mkfifo fails on a name that is taken, so
    // leftovers go first.
    fs::remove_all(root);
    fs::create_directories(root / "cars" / "Sub");
    files::LocalFileSystem disk;
    ASSERT_TRUE(files::saveWholeFile(disk, (root / "cars" / "rx7.u2cc").string(), slotFile(kMyCars)).ok());
    ASSERT_TRUE(files::saveWholeFile(disk, (root / "cars" / "Sub" / "gt.bin").string(), presetFile("SKYLINE")).ok());
    // Opening a pipe to read waits until someone writes to it. Both pipes have the ending of a car
    // file, so their kind has to rule them out and not their name.
    ASSERT_EQ(::mkfifo((root / "cars" / "pipe.u2cc").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "cars" / "pipe.bin").c_str(), 0600), 0);
    // A relative target counts from the folder that holds the link, so this one leads back to
    // "cars", as "self" does.
    fs::create_directory_symlink("..", root / "cars" / "Sub" / "loop");
    fs::create_directory_symlink(".", root / "cars" / "self");
    fs::create_symlink("rx7.u2cc", root / "cars" / "again.u2cc");
    fs::create_symlink("missing.u2cc", root / "cars" / "nowhere.u2cc");
    fs::create_directory_symlink(root / "cars", root / "link-to-cars");

    const LibraryScan scan = scanLibrary(disk, (root / "link-to-cars").string());
    // Done before the checks, so that a failed one leaves no folder behind. They need just the
    // result and the path texts.
    fs::remove_all(root);
    EXPECT_EQ(scan.failure, std::nullopt);
    ASSERT_EQ(carNames(scan), (std::vector<std::string>{"Sub/gt.bin", "rx7.u2cc"}));
    // The path keeps the link as the caller spelled it and isn't resolved to "cars".
    EXPECT_EQ(scan.cars[1].path, (root / "link-to-cars" / "rx7.u2cc").string());
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::NotRegular), 2u);
    // "loop", "self", "again.u2cc" and "nowhere.u2cc": a good target, a missing one and a folder
    // all count alike.
    EXPECT_EQ(scan.leftOutFor(LeftOutReason::Link), 4u);
    EXPECT_EQ(scan.leftOutTotal(), 6u);
    EXPECT_TRUE(scan.unread.empty());
}
#endif

}  // namespace
}  // namespace pitvault::library
