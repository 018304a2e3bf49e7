// The car library as the window uses it: where its folder is, what its panel lists and says under the rows, the cars
// taken from it into a garage, the slots kept in it, the files copied into it and the files moved from it to the
// trash, with what the status line tells of each.
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SlotFiles.h"
#include "library/LibraryScan.h"
#include "presets/DateText.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"
#include "support/SettingsText.h"

namespace pitvault::app {
namespace {

using test::kRx7;
using test::kSkyline;

const xname::HashBytes kUnknown{0xAB, 0x01, 0x02, 0xCD};
const std::string kLibrary = "Pitvault_library";

std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// My Cars 1 SKYLINE, 3 RX7, 5 SKYLINE, Career 1 and 2 RX7; every other slot empty.
files::Bytes libraryProfile() {
    test::ProfileBuilder builder;
    // All 25 slots are blanked before some are filled, so that none keeps what the builder puts
    // there by itself. The import tests count on the slots that stay empty: My Cars 2, 4 and 6 to
    // 20, and Career 3 to 5.
    for (std::size_t slot = 0; slot < 20; ++slot) {
        builder.myCarsSlot(slot, "", {});
    }
    for (std::size_t slot = 0; slot < 5; ++slot) {
        builder.careerSlot(slot, "", {});
    }
    return builder.myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(2, "03MC", kRx7)
        .myCarsSlot(4, "05MC", kSkyline)
        .careerSlot(0, "01CR", kRx7)
        .careerSlot(1, "02CR", kRx7)
        .build();
}

// A slot file of Career slot `index` of the library profile, marked as Career's as an export writes it.
files::Bytes careerSlotFile(std::size_t index) {
    files::Bytes record = test::careerRecordOf(libraryProfile(), index);
    record[12] = 4;
    return record;
}

// A slot file of a car that no table knows.
files::Bytes unknownCarSlotFile() {
    return test::myCarsRecordOf(test::ProfileBuilder().myCarsSlot(0, "01MC", kUnknown).build(), 0);
}

// A preset file of the game: the XNAME and name fields as given, level 2, a recognisable build.
files::Bytes presetFile(std::string_view xnameField, std::string_view nameField) {
    // The XNAME field starts at 8 and the name field at 40, so an XNAME of more than 32 bytes
    // would run into the name, and a name of more than 32 into the level at 72. Both are copied
    // without a check; the zeros already in the buffer fill the rest of each field.
    files::Bytes bytes(824, 0);
    std::copy(xnameField.begin(), xnameField.end(), bytes.begin() + 8);
    std::copy(nameField.begin(), nameField.end(), bytes.begin() + 40);
    bytes[72] = 2;
    for (std::size_t i = 76; i < 824; ++i) {
        // The cast keeps the low byte, so offset 76 holds 988 mod 256 = 220. Neighbouring bytes
        // differ, and a copy shifted by one would not match.
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    }
    return bytes;
}

// The paths on the disk that start with `prefix`, in order.
std::vector<std::string> filesUnder(const test::FakeFileSystem& fs, const std::string& prefix) {
    // The prefix is compared as plain text, so Pitvault_library would take in
    // Pitvault_library.json too; the tests that pass the default folder never cause that settings
    // file to be written. The order is that of the paths' bytes: a space sorts before a dot, which
    // puts RX7 2.u2cc ahead of RX7.u2cc.
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : fs.files()) {
        if (path.starts_with(prefix)) {
            paths.push_back(path);
        }
    }
    return paths;
}

// The texts of every box shown.
std::vector<std::string> boxTexts(const test::AppHarness& h) {
    std::vector<std::string> texts;
    for (const test::FakePrompts::Box& box : h.prompts.boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

// Opens the library profile in the member harness before each test, with My Cars shown and slot 1
// chosen. The helpers are static and take a harness, because the tests that run a table of cases
// give each case a fresh one: a shared harness would carry files, boxes, rescans and undo history
// from one case to the next. The helpers' parameter h hides the member of the same name.
class Library : public ::testing::Test {
protected:
    void SetUp() override { open(h); }

    static void open(test::AppHarness& h) {
        h.fs.put("/p/save1", libraryProfile());
        h.openProfileFrom("/p/save1");
        h.app.activeTab(Garage::MyCars);
        h.choose(Garage::MyCars, 0);
    }

    static void select(test::AppHarness& h, Garage garage, std::size_t row) {
        h.app.activeTab(garage);
        h.choose(garage, row);
    }

    // The library as the window scans it, handed to the application.
    static void scan(test::AppHarness& h) { h.app.showLibrary(library::scanLibrary(h.fs, h.app.libraryFolder())); }

    test::AppHarness h;
};

// Walks one application through a cancelled choice, a real choice and a panel switch, then starts
// a second one on the same disk. What the settings file holds is checked along with what the
// application answers, because the second run has just the file to go by.
TEST(LibraryFolder, IsBesideTheSettingsFilesUntilOneIsChosenWhichItsSettingsFileKeeps) {
    test::AppHarness h;
    ASSERT_TRUE(h.app.startUp());
    EXPECT_EQ(h.app.libraryFolder(), "Pitvault_library");
    EXPECT_FALSE(h.app.libraryShown());

    // No folder choice is queued, so the fake dialog answers as if cancelled. A cancelled choice
    // must change nothing: no settings file and no rescan.
    EXPECT_FALSE(h.app.chooseLibraryFolder());
    ASSERT_EQ(h.prompts.folderRequests.size(), 1u);
    EXPECT_EQ(h.prompts.folderRequests[0].title, "Choose library folder");
    EXPECT_EQ(h.prompts.folderRequests[0].startFolder, "Pitvault_library");
    EXPECT_FALSE(h.fs.has("Pitvault_library.json"));
    EXPECT_EQ(h.view.libraryRescans, 0);

    h.prompts.folderChoices.push_back("/home/me/cars");
    EXPECT_TRUE(h.app.chooseLibraryFolder());
    EXPECT_EQ(h.app.libraryFolder(), "/home/me/cars");
    EXPECT_EQ(h.view.statusText, "The library folder is now /home/me/cars");
    EXPECT_EQ(h.view.libraryRescans, 1);
    // Both settings are written each time: choosing a folder writes panelShown too, and showing
    // the panel below writes the chosen folder again, so neither setting erases the other.
    EXPECT_EQ(textOf(h.fs.contents("Pitvault_library.json")),
              test::withLineEnds("{\n"
                                 "    \"libraryFolder\": \"/home/me/cars\",\n"
                                 "    \"panelShown\": false\n"
                                 "}"));

    h.app.setLibraryShown(true);
    EXPECT_TRUE(h.app.libraryShown());
    EXPECT_EQ(textOf(h.fs.contents("Pitvault_library.json")),
              test::withLineEnds("{\n"
                                 "    \"libraryFolder\": \"/home/me/cars\",\n"
                                 "    \"panelShown\": true\n"
                                 "}"));
    EXPECT_TRUE(h.prompts.boxes.empty());

    // The next run, or another window started in the same folder, finds the library where it was left.
    test::AppHarness next(h.fs);
    ASSERT_TRUE(next.app.startUp());
    EXPECT_EQ(next.app.libraryFolder(), "/home/me/cars");
    EXPECT_TRUE(next.app.libraryShown());
    EXPECT_FALSE(next.app.chooseLibraryFolder());
    EXPECT_EQ(next.prompts.folderRequests.back().startFolder, "/home/me/cars");
}

// A name is free when neither a slot file nor an inventory of that stem is there, even for a My
// Cars keep that writes no inventory: a lone RX7.u2ci already sends the car to RX7 2. Otherwise
// the stranger's inventory would lie beside the new slot file as if it were its own. With RX7 and
// RX7 2 taken, Career slot 2 becomes RX7 3.
TEST_F(Library, AKeptSlotTakesTheCarsNameOrTheFirstNumberFreeAndNothingThereChanges) {
    const files::Bytes other(1072, 0x5A);
    const files::Bytes otherInventory(962, 0x6B);
    const files::Bytes profile = libraryProfile();
    const auto keepRow = [](Garage garage, std::size_t row) {
        return [=](test::AppHarness& h) {
            select(h, garage, row);
            h.app.run(Command::KeepSlotInLibrary);
        };
    };
    // The row label after the keep is the car's name with the kept file's stem in brackets, so a
    // numbered file shows as RX7 (RX7 2). The last case drags slot 5 while slot 1 is selected,
    // which shows that the dragged slot is the one kept.
    const struct {
        const char* what;
        std::map<std::string, files::Bytes> there;
        std::function<void(test::AppHarness&)> keep;
        Garage garage;
        std::size_t row;
        std::string kept;
        std::string rowAfter;
    } cases[] = {
        {"My Cars slot 3, the library folder not made yet",
         {},
         keepRow(Garage::MyCars, 2),
         Garage::MyCars,
         2,
         "Pitvault_library/RX7.u2cc",
         "RX7 (RX7)"},
        {"its name taken",
         {{"Pitvault_library/RX7.u2cc", other}},
         keepRow(Garage::MyCars, 2),
         Garage::MyCars,
         2,
         "Pitvault_library/RX7 2.u2cc",
         "RX7 (RX7 2)"},
        {"an inventory of its name there",
         {{"Pitvault_library/RX7.u2ci", otherInventory}},
         keepRow(Garage::MyCars, 2),
         Garage::MyCars,
         2,
         "Pitvault_library/RX7 2.u2cc",
         "RX7 (RX7 2)"},
        {"Career slot 1, with its inventory",
         {},
         keepRow(Garage::Career, 0),
         Garage::Career,
         0,
         "Pitvault_library/RX7.u2cc",
         "RX7 (RX7)"},
        {"Career slot 2 beside a kept pair and another number",
         {{"Pitvault_library/RX7.u2cc", other},
          {"Pitvault_library/RX7.u2ci", otherInventory},
          {"Pitvault_library/RX7 2.u2cc", other}},
         keepRow(Garage::Career, 1),
         Garage::Career,
         1,
         "Pitvault_library/RX7 3.u2cc",
         "RX7 (RX7 3)"},
        {"My Cars slot 5 dragged onto the library",
         {},
         [](test::AppHarness& h) {
             h.app.dropSlotOnLibrary({Garage::MyCars, 4});
         },
         Garage::MyCars,
         4,
         "Pitvault_library/SKYLINE.u2cc",
         "SKYLINE (SKYLINE)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        open(fresh);
        for (const auto& [path, bytes] : c.there) {
            fresh.fs.put(path, bytes);
        }
        c.keep(fresh);

        EXPECT_EQ(boxTexts(fresh), std::vector<std::string>{});
        const bool career = c.garage == Garage::Career;
        const std::string inventory = c.kept.substr(0, c.kept.size() - 1) + "i";
        ASSERT_TRUE(fresh.fs.has(c.kept));
        EXPECT_EQ(fresh.fs.contents(c.kept),
                  career ? test::careerRecordOf(profile, c.row) : test::myCarsRecordOf(profile, c.row));
        if (career) {
            EXPECT_EQ(fresh.fs.contents(inventory), test::careerInventoryOf(profile, c.row));
        } else {
            EXPECT_EQ(fresh.fs.has(inventory), c.there.contains(inventory));
        }
        for (const auto& [path, bytes] : c.there) {
            EXPECT_EQ(fresh.fs.contents(path), bytes) << path;
        }
        EXPECT_EQ(fresh.fs.status(kLibrary)->kind, files::FileKind::Folder);
        EXPECT_EQ(fresh.view.statusText, "Slot " + std::to_string(c.row + 1) + " kept in the library as " + c.kept);
        EXPECT_EQ(fresh.view.rows.at(c.garage)[c.row], c.rowAfter);
        EXPECT_EQ(fresh.view.libraryRescans, 1);
        // The keep puts a new name in the row, yet it must not count as a change to the profile.
        EXPECT_FALSE(fresh.view.documentModified);
    }
}

// The slot is refused before the disk is touched, so not even the folder is made and the panel has
// nothing to read again.
TEST_F(Library, AnEmptySlotIsNotKept) {
    select(h, Garage::MyCars, 1);
    h.app.run(Command::KeepSlotInLibrary);
    EXPECT_EQ(h.view.statusText, "Slot 2 is empty");
    EXPECT_EQ(h.fs.status(kLibrary)->kind, files::FileKind::Missing);
    EXPECT_EQ(h.view.libraryRescans, 0);
}

TEST_F(Library, AKeptSlotGoesIntoTheChosenFolder) {
    h.prompts.folderChoices.push_back("/cars");
    ASSERT_TRUE(h.app.chooseLibraryFolder());
    select(h, Garage::MyCars, 2);
    h.app.run(Command::KeepSlotInLibrary);
    EXPECT_EQ(filesUnder(h.fs, "/cars"), std::vector<std::string>{"/cars/RX7.u2cc"});
    EXPECT_EQ(h.fs.status(kLibrary)->kind, files::FileKind::Missing);
}

// Another program makes a file of the kept slot's name at each step of the keep in turn: before the name is chosen
// the keep takes the next number; after, the write fails rather than replace it, and leaves nothing of its own.
TEST(LibraryKeep, AFileMadeUnderTheNameAtAnyStepIsNeverWrittenOver) {
    const files::Bytes theirs(500, 0x77);
    const files::Bytes profile = libraryProfile();
    const struct {
        Garage garage;
        std::string appears;
    } cases[] = {
        {Garage::MyCars, "Pitvault_library/RX7.u2cc"},
        {Garage::Career, "Pitvault_library/RX7.u2cc"},
        {Garage::Career, "Pitvault_library/RX7.u2ci"},
    };
    for (const auto& c : cases) {
        const bool career = c.garage == Garage::Career;
        // Career slot 1 and My Cars slot 3 both hold an RX7, so in each case the keep first tries
        // the name that the foreign file is given.
        const std::size_t row = career ? 0 : 2;
        int refused = 0;
        int numbered = 0;
        // Each round starts over with a new application and lets the file appear one step of the
        // file system later than the round before. The loop ends when a keep finishes in fewer
        // steps than that, which is when the action has not run; the limit of 300 turns a keep
        // that never stops stepping into a failure.
        for (int step = 1;; ++step) {
            ASSERT_LE(step, 300);
            SCOPED_TRACE(c.appears + " appears at step " + std::to_string(step) + (career ? " of a Career keep" : ""));
            test::AppHarness h;
            h.fs.put("/p/save1", profile);
            h.openProfileFrom("/p/save1");
            h.app.activeTab(c.garage);
            h.choose(c.garage, row);
            // Made new, as the keep makes its own: a name the keep took already stays the keep's.
            bool appeared = false;
            h.fs.beforeStep(step, [&] {
                if (!h.fs.has(c.appears)) {
                    h.fs.put(c.appears, theirs);
                    appeared = true;
                }
            });
            h.app.run(Command::KeepSlotInLibrary);
            if (!h.fs.stepActionRan()) {
                break;
            }
            // When the keep got to the name first, nothing was put there and the file is the
            // keep's own, so the bytes are compared only if the other program's file did appear.
            if (appeared) {
                EXPECT_EQ(h.fs.contents(c.appears), theirs);
            }
            for (const std::string& path : filesUnder(h.fs, kLibrary)) {
                EXPECT_EQ(path.find("pitvault-"), std::string::npos) << path << " is left behind";
            }
            const std::string keptAs = "Slot " + std::to_string(row + 1) + " kept in the library as ";
            if (!h.view.statusText.starts_with(keptAs)) {
                ++refused;
                ASSERT_EQ(h.prompts.boxes.size(), 1u);
                EXPECT_NE(h.prompts.boxes[0].text.find(c.appears), std::string::npos) << h.prompts.boxes[0].text;
                // Just the foreign file may be left. For a Career keep this means that if one file
                // of the pair was already written when the other's name turned out to be taken, it
                // is gone again, so no half of a pair remains.
                EXPECT_EQ(filesUnder(h.fs, kLibrary), std::vector<std::string>{c.appears});
                continue;
            }
            const std::string kept = h.view.statusText.substr(keptAs.size());
            numbered += kept == "Pitvault_library/RX7 2.u2cc" ? 1 : 0;
            if (appeared) {
                EXPECT_NE(kept, c.appears);
            }
            EXPECT_EQ(h.fs.contents(kept),
                      career ? test::careerRecordOf(profile, row) : test::myCarsRecordOf(profile, row));
            if (career) {
                EXPECT_EQ(h.fs.contents(core::partInventoryPath(kept)), test::careerInventoryOf(profile, row));
            }
        }
        // Both outcomes must turn up over the rounds. Without these counts the loop would pass
        // even if no step fell before the name was chosen, or none after it.
        EXPECT_GT(refused, 0) << c.appears;
        EXPECT_GT(numbered, 0) << c.appears;
    }
}

// Cars are kept in slot order: My Cars gives SKYLINE, then RX7, then SKYLINE 2 for slot 5. The
// first one that can't be written ends the command, and the cars kept before it stay. That is why
// a fault on RX7 leaves one file of three, and a fault on the first SKYLINE leaves none.
TEST_F(Library, KeepGarageKeepsEveryCarOfTheShownGarageAndTellsHowManyOrWhereItStopped) {
    // An empty status means that the line must stay as it was, since a failure is told in the box.
    // The kept files are listed in path order, not in the order of keeping, so SKYLINE 2 comes
    // before SKYLINE.
    const struct {
        const char* what;
        Garage garage;
        std::function<void(test::AppHarness&)> faults;
        std::vector<std::string> kept;
        std::string status;
        std::vector<std::string> boxes;
    } cases[] = {
        {"My Cars",
         Garage::MyCars,
         {},
         {"Pitvault_library/RX7.u2cc", "Pitvault_library/SKYLINE 2.u2cc", "Pitvault_library/SKYLINE.u2cc"},
         "Kept 3 cars of My Cars in the library: Pitvault_library",
         {}},
        {"Career",
         Garage::Career,
         {},
         {"Pitvault_library/RX7 2.u2cc", "Pitvault_library/RX7 2.u2ci", "Pitvault_library/RX7.u2cc",
          "Pitvault_library/RX7.u2ci"},
         "Kept 2 cars of the Career garage in the library: Pitvault_library",
         {}},
        {"My Cars, the second car not written",
         Garage::MyCars,
         [](test::AppHarness& h) { h.fs.failOpen("Pitvault_library/RX7.u2cc", "No space left on device"); },
         {"Pitvault_library/SKYLINE.u2cc"},
         "",
         {"Could not write Pitvault_library/RX7.u2cc: the folder Pitvault_library can't take a new file (No space "
          "left on device).\nNo file was created.\n1 of the 3 cars of My Cars was kept in the library before it, and "
          "the others were not."}},
        {"My Cars, the first car not written",
         Garage::MyCars,
         [](test::AppHarness& h) { h.fs.failOpen("Pitvault_library/SKYLINE.u2cc", "Permission denied"); },
         {},
         "",
         {"Could not write Pitvault_library/SKYLINE.u2cc: the folder Pitvault_library can't take a new file "
          "(Permission denied).\nNo file was created.\nNo car of My Cars was kept in the library."}},
        {"the library folder can't be made",
         Garage::MyCars,
         [](test::AppHarness& h) { h.fs.failCreateDirectory("Pitvault_library", "Read-only file system"); },
         {},
         "",
         {"The library folder Pitvault_library could not be made: Read-only file system.\nNothing was kept."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        open(fresh);
        // Slot 2 is chosen, an empty one in My Cars, to show that the command goes by the garage
        // shown and not by the selected slot.
        select(fresh, c.garage, 1);
        const std::string statusBefore = fresh.view.statusText;
        if (c.faults) {
            c.faults(fresh);
        }
        fresh.app.run(Command::KeepGarageInLibrary);
        EXPECT_EQ(filesUnder(fresh.fs, kLibrary), c.kept);
        EXPECT_EQ(fresh.view.statusText, c.status.empty() ? statusBefore : c.status);
        EXPECT_EQ(boxTexts(fresh), c.boxes);
        // Even a keep that stopped halfway has put files in the folder, so the panel must read it
        // again; with nothing kept there is no reason to.
        EXPECT_EQ(fresh.view.libraryRescans, c.kept.empty() ? 0 : 1);
    }
}

// Just My Cars is blanked. The Career slots stay as the builder makes them, so the answer has to
// come from the garage shown, and no folder is made for nothing.
TEST(LibraryKeep, AGarageWithoutACarKeepsNothing) {
    test::AppHarness h;
    test::ProfileBuilder builder;
    for (std::size_t slot = 0; slot < 20; ++slot) {
        builder.myCarsSlot(slot, "", {});
    }
    h.fs.put("/p/save1", builder.build());
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::MyCars);
    h.app.run(Command::KeepGarageInLibrary);
    EXPECT_EQ(h.view.statusText, "My Cars holds no car to keep in the library");
    EXPECT_EQ(h.fs.status(kLibrary)->kind, files::FileKind::Missing);
}

// The library's files that the import tests take cars from.
void putLibraryFiles(test::FakeFileSystem& fs) {
    // Good and bad files side by side: bad.u2cc has the wrong size, empty.bin is a preset without
    // a car, and short.u2cc is itself a whole record whose inventory is too short. c.u2cc has no
    // inventory, which matters when it goes into Career. The inventory bytes 0x3C tell an imported
    // inventory from the one in the profile.
    fs.put("/lib/a.u2cc", unknownCarSlotFile());
    fs.put("/lib/b.bin", presetFile("SKYLINE", "FAST"));
    fs.put("/lib/c.u2cc", test::myCarsRecordOf(libraryProfile(), 2));
    fs.put("/lib/career.u2cc", test::careerRecordOf(libraryProfile(), 0));
    fs.put("/lib/career.u2ci", files::Bytes(962, 0x3C));
    fs.put("/lib/bad.u2cc", files::Bytes(5, 1));
    fs.put("/lib/empty.bin", presetFile("(empty)", "NONE"));
    fs.put("/lib/short.u2cc", test::careerRecordOf(libraryProfile(), 1));
    fs.put("/lib/short.u2ci", files::Bytes(10, 0x3C));
}

// The cars go into empty slots in the order given, and full slots are passed over. From slot 1 the
// free ones are 2, 4 and 6, at indexes 1, 3 and 5. A drop counts from the slot it lands on,
// whatever is selected, and the target itself is used if it is empty, so a drop on slot 6 fills 6
// and 7.
TEST_F(Library, SeveralCarsGoIntoTheEmptySlotsFromTheSelectedOneOnAsOneEdit) {
    const struct {
        const char* what;
        std::function<void(test::AppHarness&)> import;
        std::vector<std::size_t> slots;
        std::vector<xname::HashBytes> cars;
        std::string status;
    } cases[] = {
        {"from My Cars slot 1",
         [](test::AppHarness& h) {
             h.app.importLibraryRows({"/lib/a.u2cc", "/lib/b.bin", "/lib/c.u2cc"});
         },
         {1, 3, 5},
         {kUnknown, kSkyline, kRx7},
         "Imported 3 cars from the library into My Cars slots 2, 4 and 6"},
        {"from My Cars slot 3",
         [](test::AppHarness& h) {
             select(h, Garage::MyCars, 2);
             h.app.importLibraryRows({"/lib/c.u2cc", "/lib/a.u2cc"});
         },
         {3, 5},
         {kRx7, kUnknown},
         "Imported 2 cars from the library into My Cars slots 4 and 6"},
        {"dropped on My Cars slot 6",
         [](test::AppHarness& h) {
             h.app.dropLibraryRows({"/lib/a.u2cc", "/lib/c.u2cc"}, {Garage::MyCars, 5});
         },
         {5, 6},
         {kUnknown, kRx7},
         "Imported 2 cars from the library into My Cars slots 6 and 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        open(fresh);
        putLibraryFiles(fresh.fs);
        // Answers the performance question that the preset b.bin raises. Without a queued answer
        // the dialog counts as cancelled, and the whole import would come to nothing.
        fresh.prompts.performanceChoices.push_back(PerformanceChoice::DetectFromFile);
        const auto before = test::draggedGarages(fresh.app, fresh.view);
        select(fresh, Garage::MyCars, 0);

        c.import(fresh);

        EXPECT_EQ(boxTexts(fresh), std::vector<std::string>{});
        EXPECT_EQ(fresh.view.statusText, c.status);
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(test::hashOf(fresh.dragged(Garage::MyCars, c.slots[i]).record), c.cars[i]) << c.slots[i];
        }
        const auto after = test::draggedGarages(fresh.app, fresh.view);
        // The hashes above cover just the slots that should change. Counting the differences
        // between the snapshots catches a car that landed in another slot as well.
        std::size_t changed = 0;
        for (std::size_t slot = 0; slot < after.size(); ++slot) {
            changed += after[slot] == before[slot] ? 0 : 1;
        }
        EXPECT_EQ(changed, c.slots.size());
        const std::string edit = "import of " + std::to_string(c.slots.size()) + " cars from the library into My Cars";
        EXPECT_EQ(fresh.view.undoWhat, edit);

        // One undo must bring back all the slots at once, and as the import was the only edit,
        // nothing is left to undo and the profile counts as unmodified again.
        fresh.app.run(Command::Undo);
        EXPECT_EQ(fresh.view.statusText, "Undone: " + edit);
        EXPECT_EQ(fresh.view.undoWhat, std::nullopt);
        EXPECT_FALSE(fresh.view.documentModified);
        EXPECT_TRUE(test::draggedGarages(fresh.app, fresh.view) == before);
        fresh.app.run(Command::Redo);
        EXPECT_TRUE(test::draggedGarages(fresh.app, fresh.view) == after);
    }
}

// A list of one car is told like an ordinary import: the car goes into the selected slot, and the
// messages name the file and the slot, not a number of cars.
TEST_F(Library, OneCarGoesIntoTheSelectedSlotAsItsImportTakesIt) {
    putLibraryFiles(h.fs);
    select(h, Garage::MyCars, 1);
    h.app.importLibraryRows({"/lib/c.u2cc"});
    EXPECT_EQ(h.view.statusText, "Imported /lib/c.u2cc to slot 2");
    EXPECT_EQ(h.view.undoWhat, "import into My Cars slot 2");
    // A slot file has its preset name taken from the file name, so c.u2cc shows as (c). The preset
    // below brings its own from its name field, so its row shows FAST and not the b of b.bin.
    EXPECT_EQ(h.view.rows.at(Garage::MyCars)[1], "RX7 (c)");
    EXPECT_EQ(h.chooserStartFolder(Command::ImportSlot), "/lib");

    select(h, Garage::MyCars, 3);
    h.prompts.performanceChoices.push_back(PerformanceChoice::KeepSlotsBlock);
    h.app.importLibraryRows({"/lib/b.bin"});
    EXPECT_EQ(h.prompts.performanceOpenings, std::vector<std::string>{"Level 2"});
    EXPECT_EQ(h.view.statusText, "Imported /lib/b.bin to slot 4");
    EXPECT_EQ(h.view.undoWhat, "preset import into My Cars slot 4");
    EXPECT_EQ(h.view.rows.at(Garage::MyCars)[3], "SKYLINE (FAST)");
}

// An import of several cars is all or nothing. In the case of the wrong size, a.u2cc would fit
// slot 2, but the second file fails for slot 4, so slot 2 must stay empty as well. The box names
// the slot that the failing file was meant for, counted over the empty slots. A cancelled dialog
// brings up no box.
TEST_F(Library, CarsThatCantAllGoInImportNothing) {
    // Free slots are counted from the selected one to the end of the garage, without going round
    // to the start: from My Cars slot 19 there are two, though slots 2 and 4 are free as well.
    // Career from slot 2 on has three, slots 3 to 5.
    const struct {
        const char* what;
        Garage garage;
        std::size_t selected;
        std::vector<std::string> files;
        std::vector<std::string> boxes;
        // The performance dialog is cancelled.
        bool cancelled = false;
        // Edits made before.
        std::function<void(test::AppHarness&)> setUp = {};
    } cases[] = {
        {"too few empty slots",
         Garage::MyCars,
         18,
         {"/lib/a.u2cc", "/lib/b.bin", "/lib/c.u2cc"},
         {"Only 2 slots from My Cars slot 19 on are empty, and 3 cars were chosen: nothing was imported."}},
        {"one empty slot",
         Garage::MyCars,
         19,
         {"/lib/a.u2cc", "/lib/c.u2cc"},
         {"Only 1 slot from My Cars slot 20 on is empty, and 2 cars were chosen: nothing was imported."}},
        {"four cars for three Career slots",
         Garage::Career,
         1,
         {"/lib/a.u2cc", "/lib/c.u2cc", "/lib/career.u2cc", "/lib/c.u2cc"},
         {"Only 3 slots from Career slot 2 on are empty, and 4 cars were chosen: nothing was imported."}},
        {"no empty slot",
         Garage::Career,
         0,
         {"/lib/a.u2cc", "/lib/c.u2cc"},
         {"No slot from Career slot 1 on is empty, and 2 cars were chosen: nothing was imported."},
         false,
         [](test::AppHarness& h) {
             // Fills Career slots 3 to 5, the free ones. c.u2cc has no inventory beside it, so
             // each import shows a box, and these are cleared or they would be compared along with
             // the box under test.
             for (std::size_t row = 2; row < 5; ++row) {
                 select(h, Garage::Career, row);
                 h.app.importLibraryRows({"/lib/c.u2cc"});
             }
             h.prompts.boxes.clear();
         }},
        {"a file of the wrong size",
         Garage::MyCars,
         0,
         {"/lib/a.u2cc", "/lib/bad.u2cc", "/lib/c.u2cc"},
         {"None of the 3 cars was imported: /lib/bad.u2cc can't go into My Cars slot 4.\n/lib/bad.u2cc is not a slot "
          "file: it must hold exactly 1072 bytes, and it holds 5 bytes. Nothing was imported."}},
        {"a preset without a car",
         Garage::MyCars,
         0,
         {"/lib/c.u2cc", "/lib/empty.bin"},
         {"None of the 2 cars was imported: /lib/empty.bin can't go into My Cars slot 4.\n/lib/empty.bin can't be "
          "imported: it was exported from an empty slot and holds no car."}},
        {"an inventory that is none",
         Garage::Career,
         0,
         {"/lib/career.u2cc", "/lib/short.u2cc"},
         {"None of the 2 cars was imported: /lib/short.u2cc can't go into Career slot 4.\n/lib/short.u2ci is not a "
          "part inventory file: it must hold exactly 962 bytes, and it holds 10 bytes. Nothing was imported."}},
        {"the performance dialog cancelled", Garage::MyCars, 0, {"/lib/c.u2cc", "/lib/b.bin"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppHarness fresh;
        open(fresh);
        putLibraryFiles(fresh.fs);
        if (c.setUp) {
            c.setUp(fresh);
        }
        if (!c.cancelled) {
            fresh.prompts.performanceChoices.push_back(PerformanceChoice::DetectFromFile);
        }
        const auto before = test::draggedGarages(fresh.app, fresh.view);
        select(fresh, c.garage, c.selected);
        const test::EditorShown editorBefore = fresh.editorShown();
        const std::string statusBefore = fresh.view.statusText;
        // The history file may not exist, and the optional tells that apart from an empty one: the
        // failed import must neither create it nor change it.
        const std::optional<files::Bytes> historyBefore =
            fresh.fs.has("Pitvault_presetHistory.json")
                ? std::optional(fresh.fs.contents("Pitvault_presetHistory.json"))
                : std::nullopt;

        fresh.app.importLibraryRows(c.files);

        EXPECT_EQ(boxTexts(fresh), c.boxes);
        EXPECT_EQ(fresh.view.statusText, statusBefore);
        EXPECT_EQ(fresh.editorShown(), editorBefore);
        EXPECT_TRUE(test::draggedGarages(fresh.app, fresh.view) == before);
        EXPECT_EQ(fresh.fs.has("Pitvault_presetHistory.json")
                      ? std::optional(fresh.fs.contents("Pitvault_presetHistory.json"))
                      : std::nullopt,
                  historyBefore);
    }
}

// From Career slot 2, which is full, the cars go into slots 3, 4 and 5. Only the first has an
// inventory file, and its bytes become the inventory of slot 3. The other two are named in one
// box, files and slots in the same order, so that a long import doesn't bring up a box for each
// car.
TEST_F(Library, CareerCarsWithoutAnInventoryFileAreToldOfInOneBox) {
    putLibraryFiles(h.fs);
    h.fs.put("/lib/alone.u2cc", test::careerRecordOf(libraryProfile(), 1));
    select(h, Garage::Career, 1);
    h.app.importLibraryRows({"/lib/career.u2cc", "/lib/alone.u2cc", "/lib/c.u2cc"});
    EXPECT_EQ(h.view.statusText, "Imported 3 cars from the library into Career slots 3, 4 and 5");
    EXPECT_EQ(h.dragged(Garage::Career, 2).partInventory, files::Bytes(962, 0x3C));
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].title, "Attention");
    EXPECT_EQ(h.prompts.boxes[0].text,
              "No part inventory file (*.u2ci) lies beside /lib/alone.u2cc and /lib/c.u2cc: Career slots 4 and 5 keep "
              "the inventory they had in the save file.");
}

// A library folder of the default name: a Career pair, a preset, a slot file below, a slot file whose inventory name
// is a link, a link to a file outside, a folder reached through a link, a pipe; and a file outside.
void putLibraryToTidy(test::FakeFileSystem& fs) {
    for (const char* folder : {"Pitvault_library", "Pitvault_library/sub", "/elsewhere"}) {
        ASSERT_TRUE(fs.createDirectory(folder).ok());
    }
    fs.put("Pitvault_library/RX7.u2cc", files::Bytes(1072, 1));
    fs.put("Pitvault_library/RX7.u2ci", files::Bytes(962, 2));
    fs.put("Pitvault_library/fast.bin", files::Bytes(824, 3));
    fs.put("Pitvault_library/sub/deep.u2cc", files::Bytes(1072, 4));
    fs.put("Pitvault_library/L.u2cc", files::Bytes(1072, 5));
    fs.putLink("Pitvault_library/L.u2ci", "/elsewhere/x.u2ci");
    fs.put("/elsewhere/x.u2cc", files::Bytes(1072, 6));
    fs.put("/elsewhere/x.u2ci", files::Bytes(962, 7));
    fs.putLink("Pitvault_library/link.u2cc", "/elsewhere/x.u2cc");
    fs.putLink("Pitvault_library/linked", "/elsewhere");
    fs.putOther("Pitvault_library/pipe.u2cc");
}

// Four rows are given and four files go, but not one for one: RX7 takes its inventory along,
// deep.u2cc and L.u2cc go alone, and gone.bin, which is not there, is passed over without a box.
// L.u2ci is a link, so neither it nor the file it leads to goes to the trash.
TEST_F(Library, RemovedRowsFilesGoToTheTrashWithTheInventoryBesideThem) {
    putLibraryToTidy(h.fs);
    const auto onDisk = h.fs.files();

    h.app.removeLibraryRows({"Pitvault_library/RX7.u2cc", "Pitvault_library/sub/deep.u2cc", "Pitvault_library/L.u2cc",
                             "Pitvault_library/gone.bin"});

    std::vector<std::string> trashed;
    for (const auto& [path, bytes] : h.trash.trashed) {
        trashed.push_back(path);
        EXPECT_EQ(bytes, onDisk.at(path)) << path;
        EXPECT_FALSE(h.fs.has(path)) << path;
    }
    EXPECT_EQ(trashed, (std::vector<std::string>{"Pitvault_library/RX7.u2cc", "Pitvault_library/RX7.u2ci",
                                                 "Pitvault_library/sub/deep.u2cc", "Pitvault_library/L.u2cc"}));
    EXPECT_EQ(h.fs.contents("/elsewhere/x.u2ci"), files::Bytes(962, 7));
    EXPECT_EQ(h.view.statusText, "Moved 4 files to the trash");
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.view.libraryRescans, 1);
}

// Paths with . or .. in them are turned down as outside the library even if, like ./fast.bin, they
// lead to a file in it. A file reached through a linked folder is refused too, though its path
// starts with the library's, because the file itself lies elsewhere.
TEST_F(Library, OnlyRegularFilesOfTheLibraryReachedThroughNoLinkAreEverRemoved) {
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {"Pitvault_library/link.u2cc", "is a link"},
        {"Pitvault_library/linked/x.u2cc", "lies in a folder that is a link"},
        {"/elsewhere/x.u2cc", "is not in the library folder Pitvault_library"},
        {"Pitvault_library/../elsewhere/x.u2cc", "is not in the library folder Pitvault_library"},
        {"Pitvault_library/./fast.bin", "is not in the library folder Pitvault_library"},
        {"Pitvault_library", "is not in the library folder Pitvault_library"},
        {"Pitvault_library/sub", "is a folder"},
        {"Pitvault_library/pipe.u2cc", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        test::AppHarness fresh;
        putLibraryToTidy(fresh.fs);
        const auto onDisk = fresh.fs.files();

        // fast.bin alone could be removed. It comes first in the list to show that one refused row
        // holds back all of them: the checks must be done before the first file moves.
        fresh.app.removeLibraryRows({"Pitvault_library/fast.bin", c.path});

        EXPECT_EQ(boxTexts(fresh),
                  std::vector<std::string>{"Nothing was moved to the trash: " + c.path + " " + c.why + "."});
        EXPECT_TRUE(fresh.trash.trashed.empty());
        EXPECT_EQ(fresh.fs.files(), onDisk);
    }
}

// Unlike a refused path, a failing trash is found out only while files are moving, so what went
// before stays in the trash. The count is in files, not rows: RX7 and its inventory make two.
// L.u2cc, listed after the failure, stays where it is.
TEST_F(Library, AFileTheTrashDoesNotTakeStopsTheRemovalAndSaysWhatWasMovedBefore) {
    putLibraryToTidy(h.fs);
    h.trash.failFor("Pitvault_library/fast.bin", "Permission denied");
    h.app.removeLibraryRows({"Pitvault_library/RX7.u2cc", "Pitvault_library/fast.bin", "Pitvault_library/L.u2cc"});
    EXPECT_EQ(h.trash.trashed.size(), 2u);
    EXPECT_TRUE(h.fs.has("Pitvault_library/fast.bin"));
    EXPECT_TRUE(h.fs.has("Pitvault_library/L.u2cc"));
    EXPECT_EQ(boxTexts(h), std::vector<std::string>{"Pitvault_library/fast.bin could not be moved to the trash: "
                                                    "Permission denied.\n2 files were moved to the trash before it."});
    EXPECT_EQ(h.view.libraryRescans, 1);
}

TEST_F(Library, TheRowsGoToThePanelWithTheirPathsAndALineOnWhatIsLeftOut) {
    ASSERT_TRUE(h.fs.createDirectory(kLibrary).ok());
    h.fs.put("Pitvault_library/RX7.u2cc", test::myCarsRecordOf(libraryProfile(), 2));
    h.fs.put("Pitvault_library/career.u2cc", careerSlotFile(0));
    h.fs.put("Pitvault_library/career.u2ci", files::Bytes(962, 1));
    h.fs.put("Pitvault_library/fast.bin", presetFile("SKYLINE", "FAST"));
    for (const char* other : {"notes.txt", "readme.md", "car.jpg"}) {
        h.fs.put(kLibrary + "/" + other, files::Bytes(3, 1));
    }
    h.fs.put("Pitvault_library/lone.u2ci", files::Bytes(962, 1));
    h.fs.putLink("Pitvault_library/link.u2cc", "/elsewhere/x.u2cc");
    // Of the right size for a slot file, so that the read failure set below is the one reason for
    // leaving it out.
    h.fs.put("Pitvault_library/bad.u2cc", files::Bytes(1072, 1));
    h.fs.failRead("Pitvault_library/bad.u2cc", "Permission denied");

    scan(h);

    ASSERT_EQ(h.view.libraryRows.size(), 3u);
    // Capitals sort before small letters, so RX7 comes ahead of career and fast. The path at an
    // index belongs to the row at the same index, so the two lists must be kept in step.
    EXPECT_EQ(h.view.libraryPaths,
              (std::vector<std::string>{"Pitvault_library/RX7.u2cc", "Pitvault_library/career.u2cc",
                                        "Pitvault_library/fast.bin"}));
    EXPECT_EQ(h.view.libraryRows[0], (library::LibraryRow{"RX7", "", "My Cars slot", "RX7.u2cc", "2026-01-02 03:04"}));
    EXPECT_EQ(h.view.libraryRows[1].kind, "Career slot");
    EXPECT_EQ(h.view.libraryRows[2].preset, "FAST");
    EXPECT_EQ(h.view.libraryNote,
              "3 files are not cars. 1 part inventory file has no slot file beside it. 1 link is not followed. "
              "bad.u2cc could not be read: Permission denied.");
    EXPECT_EQ(h.view.libraryShows, 1);
}

TEST_F(Library, TheLineUnderTheRowsSaysInWholeSentencesWhatWasLeftOutAndWhy) {
    using library::LeftOutReason;
    const auto failed = [](library::LibraryFolderProblem problem, std::string reason) {
        library::LibraryScan scan;
        scan.failure = library::LibraryFolderFailure{problem, std::move(reason)};
        return scan;
    };
    const auto leftOut = [](std::size_t each, std::vector<library::UnreadEntry> unread, std::size_t tooDeep,
                            bool limit) {
        library::LibraryScan scan;
        // One car, so that the library is not empty: otherwise the hint for an empty library would
        // be the line to expect.
        scan.cars.resize(1);
        for (std::size_t reason = 0; reason < library::kLeftOutReasonCount; ++reason) {
            scan.leftOut[reason] = each;
        }
        // The loop gave this reason the same count as the others. Here it is set to the length of
        // the list, since the line tells the number as well as a name from the list, and the two
        // have to agree.
        scan.leftOut[static_cast<std::size_t>(LeftOutReason::Unreadable)] = unread.size();
        scan.unread = std::move(unread);
        scan.foldersTooDeep = tooDeep;
        scan.entryLimitReached = limit;
        return scan;
    };
    const std::string empty =
        "The library is empty: Tools > Keep slot in library (Ctrl+K) puts the selected car in it.";
    // A missing default folder reads as an empty library, because the first keep makes it. One
    // unreadable file gets its own sentence with its reason, while two are counted and just the
    // first is named. With a count of one the verbs, nouns and pronouns change too.
    const struct {
        const char* what;
        library::LibraryScan scan;
        std::string note;
    } cases[] = {
        {"an empty folder", {}, empty},
        {"no folder yet", failed(library::LibraryFolderProblem::Missing, ""), empty},
        {"a file in its place", failed(library::LibraryFolderProblem::NotAFolder, ""),
         "The library folder Pitvault_library could not be read: it is not a folder."},
        {"a folder that can't be read", failed(library::LibraryFolderProblem::Unreadable, "Permission denied"),
         "The library folder Pitvault_library could not be read: Permission denied."},
        {"nothing left out", leftOut(0, {}, 0, false), ""},
        {"one of each", leftOut(1, {{"a/b.u2cc", "Input/output error"}}, 1, false),
         "1 file is not a car. 1 part inventory file has no slot file beside it. 1 file has the wrong size for a car "
         "file. 1 file is a serialized preset, which goes into no slot. 1 preset file has a name that is not ASCII. 1 "
         "file holds no car. 1 link is not followed. 1 file is not a regular file. a/b.u2cc could not be read: "
         "Input/output error. 1 folder lies more than 4 levels down and was not read."},
        {"several of each", leftOut(2, {{"a.u2cc", "Permission denied"}, {"b.bin", "Permission denied"}}, 3, true),
         "2 files are not cars. 2 part inventory files have no slot file beside them. 2 files have the wrong size for "
         "car files. 2 files are serialized presets, which go into no slot. 2 preset files have names that are not "
         "ASCII. 2 files hold no car. 2 links are not followed. 2 files are not regular files. 2 files could not be "
         "read, among them a.u2cc: Permission denied. 3 folders lie more than 4 levels down and were not read. The "
         "library holds more than 100000 names, and only the first 100000 were read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.app.showLibrary(c.scan);
        EXPECT_EQ(h.view.libraryNote, c.note);
    }

    // A missing folder that the user chose is a different matter from the default one not made
    // yet, so here the same scan result is told as a problem.
    h.prompts.folderChoices.push_back("/cars");
    ASSERT_TRUE(h.app.chooseLibraryFolder());
    h.app.showLibrary(failed(library::LibraryFolderProblem::Missing, ""));
    EXPECT_EQ(h.view.libraryNote, "The library folder /cars does not exist.");
}

TEST_F(Library, TheRowsNameTheirCarsAgainOnceACommandTeachesPitvaultTheCar) {
    ASSERT_TRUE(h.fs.createDirectory(kLibrary).ok());
    h.fs.put("Pitvault_library/a.u2cc", unknownCarSlotFile());
    scan(h);
    ASSERT_EQ(h.view.libraryRows.size(), 1u);
    EXPECT_EQ(h.view.libraryRows[0].car, "0xAB0102CD");

    // A command that teaches no car must not send the rows again: the count stays at the 1 from
    // the scan.
    h.app.run(Command::MoveSlotUp);
    EXPECT_EQ(h.view.libraryShows, 1);

    // The hash is that of the file in the library. The name typed as abcar comes out in capitals,
    // and the rows are shown a second time from the scan already held, as the test doesn't scan
    // again.
    h.prompts.xnameEntries.push_back(XnameFields{"abcar", "0xAB0102CD"});
    h.app.run(Command::AddXname);
    EXPECT_EQ(h.view.libraryRows[0].car, "ABCAR");
    EXPECT_EQ(h.view.libraryShows, 2);
}

TEST_F(Library, AChosenRowsFileIsToldOnTheStatusLineUntilTheFileLineComesBack) {
    select(h, Garage::MyCars, 2);
    // The slot is kept through the application, not put on the disk by hand, so that RX7.u2cc has
    // the preset name and modification time that the first line below tells.
    h.app.run(Command::KeepSlotInLibrary);
    h.fs.put("Pitvault_library/fast.bin", presetFile("SKYLINE", "FAST"));
    h.fs.put("Pitvault_library/alone.u2cc", careerSlotFile(1));
    scan(h);
    h.timers.advance(5000);

    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {"Pitvault_library/RX7.u2cc", "RX7 · preset RX7 last modified " +
                                          presets::dateText(test::FakeFileSystem::kDefaultModificationTime) +
                                          " · My Cars slot · Pitvault_library/RX7.u2cc"},
        {"Pitvault_library/fast.bin", "SKYLINE · preset FAST · Preset, Level 2 · Pitvault_library/fast.bin"},
        {"Pitvault_library/alone.u2cc", "RX7 · Career slot, no inventory · Pitvault_library/alone.u2cc"},
    };
    for (const auto& c : cases) {
        h.app.chooseLibraryRow(c.path);
        EXPECT_EQ(h.view.wholeStatusText, c.line);
    }
    // The details last for 7000 on the timers: at 6999 they are still there, and one more brings
    // back the file line.
    h.timers.advance(6999);
    EXPECT_EQ(h.view.wholeStatusText, cases[2].line);
    h.timers.advance(1);
    EXPECT_EQ(h.view.statusText, "File: /p/save1");

    // A garage's row chosen ends the details at once.
    h.app.chooseLibraryRow(cases[1].path);
    select(h, Garage::MyCars, 1);
    EXPECT_EQ(h.view.statusText, "File: /p/save1");
}

// Thirteen paths are dropped: four are cars and are copied, eight are refused with a reason, and
// pair.u2ci goes along with its slot file without a mention. beside.u2ci was not dropped, yet it
// is copied because it lies beside a dropped slot file.
TEST_F(Library, FilesDroppedOnTheLibraryAreCopiedInUnderNamesNothingHolds) {
    const files::Bytes slotFile = test::myCarsRecordOf(libraryProfile(), 2);
    const files::Bytes careerFile = test::careerRecordOf(libraryProfile(), 0);
    const files::Bytes inventory(962, 0x3C);
    const files::Bytes preset = presetFile("SKYLINE", "FAST");
    ASSERT_TRUE(h.fs.createDirectory("/out").ok());
    ASSERT_TRUE(h.fs.createDirectory("/out/folder.u2cc").ok());
    h.fs.put("/out/My RX7.u2cc", slotFile);
    h.fs.put("/out/pair.u2cc", careerFile);
    h.fs.put("/out/pair.u2ci", inventory);
    h.fs.put("/out/beside.u2cc", careerFile);
    h.fs.put("/out/beside.u2ci", inventory);
    h.fs.put("/out/fast.bin", preset);
    h.fs.put("/out/notes.txt", files::Bytes(4, 1));
    h.fs.put("/out/short.u2cc", files::Bytes(5, 1));
    h.fs.put("/out/lone.u2ci", inventory);
    h.fs.put("/out/empty.u2cc", test::myCarsRecordOf(libraryProfile(), 1));
    h.fs.put("/out/noname.bin", presetFile("(empty)", "NONE"));
    h.fs.putLink("/out/link.u2cc", "/out/My RX7.u2cc");
    h.fs.putOther("/out/pipe.bin");
    ASSERT_TRUE(h.fs.createDirectory(kLibrary).ok());
    // Takes the name that the first dropped file would get, so that one must become My RX7 2 and
    // this one must keep its bytes.
    h.fs.put("Pitvault_library/My RX7.u2cc", files::Bytes(1072, 9));

    h.app.copyIntoLibrary({"/out/My RX7.u2cc", "/out/pair.u2cc", "/out/pair.u2ci", "/out/beside.u2cc", "/out/fast.bin",
                           "/out/notes.txt", "/out/short.u2cc", "/out/lone.u2ci", "/out/empty.u2cc", "/out/noname.bin",
                           "/out/link.u2cc", "/out/folder.u2cc", "/out/pipe.bin"});

    // The whole library is compared, so a refused file that was copied all the same, or an
    // unfinished one left over, fails here as well.
    const std::map<std::string, files::Bytes> expected{{"Pitvault_library/My RX7.u2cc", files::Bytes(1072, 9)},
                                                       {"Pitvault_library/My RX7 2.u2cc", slotFile},
                                                       {"Pitvault_library/beside.u2cc", careerFile},
                                                       {"Pitvault_library/beside.u2ci", inventory},
                                                       {"Pitvault_library/fast.bin", preset},
                                                       {"Pitvault_library/pair.u2cc", careerFile},
                                                       {"Pitvault_library/pair.u2ci", inventory}};
    std::map<std::string, files::Bytes> library;
    for (const std::string& path : filesUnder(h.fs, kLibrary)) {
        library[path] = h.fs.contents(path);
    }
    EXPECT_EQ(library, expected);
    EXPECT_EQ(h.view.statusText, "Copied 4 cars into the library: Pitvault_library");
    EXPECT_EQ(h.view.libraryRescans, 1);
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    EXPECT_EQ(h.prompts.boxes[0].title, "Attention");
    EXPECT_EQ(h.prompts.boxes[0].text,
              "/out/notes.txt was not copied: it is not a car file.\n"
              "/out/short.u2cc was not copied: it is not a slot file of 1072 bytes.\n"
              "/out/lone.u2ci was not copied: it is a part inventory file without its slot file.\n"
              "/out/empty.u2cc was not copied: it holds no car.\n"
              "/out/noname.bin was not copied: it holds no car.\n"
              "/out/link.u2cc was not copied: it is a link.\n"
              "/out/folder.u2cc was not copied: it is a folder.\n"
              "/out/pipe.bin was not copied: it is not a regular file.");
}

// The folder may be made only once there is something to copy, so a drop of nothing but refused
// files leaves the disk as it was.
TEST_F(Library, ADropOfNoCarFileCopiesNothingAndMakesNoFolder) {
    h.fs.put("/out/notes.txt", files::Bytes(4, 1));
    h.app.copyIntoLibrary({"/out/notes.txt"});
    EXPECT_EQ(boxTexts(h), std::vector<std::string>{"/out/notes.txt was not copied: it is not a car file."});
    EXPECT_EQ(h.fs.status(kLibrary)->kind, files::FileKind::Missing);
    EXPECT_EQ(h.view.libraryRescans, 0);
}

// b.u2cc fails between two good files. a.u2cc was finished before it and stays, b's inventory is
// not left there without its slot file, and c.u2cc is not copied though nothing is wrong with it.
TEST_F(Library, ACopyThatCantBeWrittenStopsTheDropAndLeavesNoPartOfIt) {
    const files::Bytes careerFile = test::careerRecordOf(libraryProfile(), 0);
    for (const char* name : {"/out/a.u2cc", "/out/b.u2cc", "/out/c.u2cc"}) {
        h.fs.put(name, careerFile);
    }
    h.fs.put("/out/b.u2ci", files::Bytes(962, 0x3C));
    h.fs.failOpen("Pitvault_library/b.u2cc", "No space left on device");

    h.app.copyIntoLibrary({"/out/a.u2cc", "/out/b.u2cc", "/out/c.u2cc"});

    EXPECT_EQ(filesUnder(h.fs, kLibrary), std::vector<std::string>{"Pitvault_library/a.u2cc"});
    EXPECT_EQ(boxTexts(h),
              std::vector<std::string>{
                  "Could not write Pitvault_library/b.u2cc: the folder Pitvault_library can't take a new "
                  "file (No space left on device).\nNo file was created.\nThis car was not copied.\n1 car was "
                  "copied into the library before it, and the others were not."});
    EXPECT_EQ(h.view.libraryRescans, 1);
}

}  // namespace
}  // namespace pitvault::app
