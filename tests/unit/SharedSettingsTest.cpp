// The settings files that a second window changes too: a change made by the other window after this one read a
// file survives this window's own change to it, and this window then shows both; a change that can't be made is
// told and leaves the file and the window's table as they were.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

#include "files/LocalFileSystem.h"
#include "files/Md5.h"
#include "presets/DateText.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/SettingsText.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pitvault::app {
namespace {

using test::AppHarness;

const std::string kXnames = "Pitvault_userXnames.json";
const std::string kHistory = "Pitvault_presetHistory.json";
const std::string kFolders = "Pitvault_userDirHistory.json";
const std::string kLibrary = "Pitvault_library.json";

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The profile this window opens: My Cars 1 SKYLINE, 2 a car no table knows, 4 the car of OLDCAR, 5 the car addXname
// adds.
files::Bytes windowProfile() {
    return test::ProfileBuilder()
        .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
        .myCarsSlot(1, "02MC", {0xAB, 0x01, 0x02, 0xCD})
        .myCarsSlot(3, "04MC", {0x00, 0x00, 0x00, 0x01})
        .myCarsSlot(4, "05MC", {0x00, 0x00, 0x00, 0xAA})
        .build();
}

// This window: started, with a profile open and My Cars slot 1 selected. Slot 2 shows its hash, 0xAB0102CD.
void startWindow(AppHarness& h) {
    h.fs.put(kXnames, bytesOf(R"({"OLDCAR": "0x00000001"})"));
    ASSERT_TRUE(h.app.startUp());
    h.fs.put("/p/save1", windowProfile());
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::MyCars);
    h.choose(Garage::MyCars, 0);
}

// The digest the preset history keeps the build of My Cars slot `index` of the window's profile under.
std::string buildDigest(std::size_t index) {
    return files::md5Hex(test::slice(test::myCarsRecordOf(windowProfile(), index), 28, 748));
}

// The entry is queued before the command runs, since the fake prompt answers from it. The name
// goes in as aaacar and stands in the file as AAACAR.
void addXname(AppHarness& h) {
    h.prompts.xnameEntries.push_back(XnameFields{"aaacar", "0x000000AA"});
    h.app.run(Command::AddXname);
}

// One export changes two settings files: the history gets an entry for the slot's preset data, and
// the folder file gets /q as its export folder. So it serves as the change for both.
void exportSlot(AppHarness& h) {
    h.prompts.fileChoices.push_back("/q/car.u2cc");
    h.app.run(Command::ExportSlot);
}

void showLibrary(AppHarness& h) {
    h.app.setLibraryShown(true);
}

// The window's table of a settings file, as the window shows it for the cars and builds of the window's profile; the
// last thing a test looks at.
std::string tableOf(AppHarness& h, const std::string& file) {
    std::vector<files::Bytes> records;
    for (std::size_t slot = 0; slot < 20; ++slot) {
        records.push_back(test::myCarsRecordOf(windowProfile(), slot));
    }
    for (std::size_t slot = 0; slot < 5; ++slot) {
        records.push_back(test::careerRecordOf(windowProfile(), slot));
    }
    const test::ShownSettings shown = h.shownSettings(records);
    return file == kXnames    ? shown.userXnames
           : file == kHistory ? shown.presetHistory
           : file == kLibrary ? shown.library
                              : shown.directoryHistory;
}

struct SharedFile {
    std::string file;
    // This window's change to the file.
    std::function<void(AppHarness&)> change;
};

const SharedFile kSharedFiles[] = {
    {kXnames, addXname}, {kHistory, exportSlot}, {kFolders, exportSlot}, {kLibrary, showLibrary}};

TEST(SharedSettings, AnotherWindowsChangeSurvivesThisWindowsChangeAndIsShown) {
    const struct {
        SharedFile shared;
        // What the other window wrote after this window read the file.
        std::function<std::string(const AppHarness&)> otherWindow;
        std::string expected;
        // What the window shows of the file as written: the other window's change and its own.
        std::function<void(AppHarness&)> check;
    } cases[] = {
        {kSharedFiles[0], [](const AppHarness&) { return R"({"BBBCAR": "0xAB0102CD", "OLDCAR": "0x00000001"})"; },
         "{\n"
         "    \"AAACAR\": \"0x000000AA\",\n"
         "    \"BBBCAR\": \"0xAB0102CD\",\n"
         "    \"OLDCAR\": \"0x00000001\"\n"
         "}",
         [](AppHarness& h) {
             EXPECT_EQ(h.view.rows.at(Garage::MyCars)[1], "BBBCAR");
             EXPECT_EQ(h.view.rows.at(Garage::MyCars)[3], "OLDCAR");
             EXPECT_EQ(h.view.rows.at(Garage::MyCars)[4], "AAACAR");
         }},
        {kSharedFiles[1],
         [](const AppHarness&) {
             return R"({")" + buildDigest(1) +
                    R"(": {"presetName": "OTHER", "lastPath": "/o/o.bin", "lastDate": "n/a"}})";
         },
         "",
         [](AppHarness& h) {
             EXPECT_EQ(h.view.rows.at(Garage::MyCars)[1], "0xAB0102CD (OTHER)");
             EXPECT_EQ(h.view.rows.at(Garage::MyCars)[0], "SKYLINE (car)");
             EXPECT_EQ(h.presetDetailsShown(Garage::MyCars, 1),
                       (std::vector<std::string>{"Preset OTHER last modified n/a", "Preset last path: /o/o.bin"}));
             EXPECT_EQ(h.presetDetailsShown(Garage::MyCars, 0),
                       (std::vector<std::string>{"Preset car last modified " +
                                                     presets::dateText(test::FakeFileSystem::kDefaultModificationTime),
                                                 "Preset last path: /q/car.u2cc"}));
         }},
        {kSharedFiles[2], [](const AppHarness&) { return R"({"openProfileDir": "/other", "extra": {"k": [1, 2]}})"; },
         "{\n"
         "    \"openProfileDir\": \"/other\",\n"
         "    \"extra\": {\"k\":[1,2]},\n"
         "    \"importPresetDir\": \"\",\n"
         "    \"exportPresetDir\": \"\",\n"
         "    \"importSlotDir\": \"\",\n"
         "    \"exportSlotDir\": \"/q\"\n"
         "}",
         // Export slot's chooser starts in /q, Open's in /other, the others where the system likes.
         [](AppHarness& h) { EXPECT_EQ(h.shownSettings({}).directoryHistory, "/q;;;;/other"); }},
        {kSharedFiles[3], [](const AppHarness&) { return R"({"libraryFolder": "/other", "extra": {"k": [1, 2]}})"; },
         "{\n"
         "    \"libraryFolder\": \"/other\",\n"
         "    \"extra\": {\"k\":[1,2]},\n"
         "    \"panelShown\": true\n"
         "}",
         [](AppHarness& h) { EXPECT_EQ(h.shownSettings({}).library, "/other;shown"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shared.file);
        AppHarness h;
        startWindow(h);
        h.fs.put(c.shared.file, bytesOf(c.otherWindow(h)));
        c.shared.change(h);

        EXPECT_TRUE(h.prompts.boxes.empty() && h.prompts.xnameRefusals.empty());
        std::string expected = c.expected;
        if (c.shared.file == kHistory) {
            expected =
                "{\n"
                "    \"" +
                buildDigest(1) +
                "\": {\n"
                "        \"presetName\": \"OTHER\",\n"
                "        \"lastPath\": \"/o/o.bin\",\n"
                "        \"lastDate\": \"n/a\"\n"
                "    },\n"
                "    \"" +
                buildDigest(0) +
                "\": {\n"
                "        \"presetName\": \"car\",\n"
                "        \"lastPath\": \"/q/car.u2cc\",\n"
                "        \"lastDate\": \"" +
                presets::dateText(test::FakeFileSystem::kDefaultModificationTime) +
                "\"\n"
                "    }\n"
                "}";
        }
        const std::string written = textOf(h.fs.contents(c.shared.file));
        EXPECT_EQ(written, test::withLineEnds(expected));
        c.check(h);
    }
}

TEST(SharedSettings, AChangeThatCantBeMadeIsToldAndChangesNeitherFileNorTable) {
    // Written with every character outside ASCII escaped, these grow to three times their size.
    std::string accents;
    for (std::size_t i = 0; i < 3000000; ++i) {
        accents += "\xC3\xA9";
    }
    const std::map<std::string, std::string> tooLarge{
        {kXnames, R"({"WIDE": ")" + accents + R"("})"},
        {kHistory, R"({"d": {"presetName": ")" + accents + R"(", "lastPath": "/x", "lastDate": "n/a"}})"},
        {kFolders, R"({"openProfileDir": "/p", "extra": ")" + accents + R"("})"},
        {kLibrary, R"({"libraryFolder": "/p", "extra": ")" + accents + R"("})"},
    };
    enum class Fault { Damaged, Locked, TooLarge };
    for (const SharedFile& shared : kSharedFiles) {
        for (Fault fault : {Fault::Damaged, Fault::Locked, Fault::TooLarge}) {
            SCOPED_TRACE(shared.file + " fault " + std::to_string(static_cast<int>(fault)));
            AppHarness h;
            startWindow(h);
            std::string expected;
            switch (fault) {
                case Fault::Damaged:
                    h.fs.put(shared.file, bytesOf("{broken"));
                    expected = shared.file + " is corrupted or misconfigured.";
                    break;
                case Fault::Locked:
                    h.fs.failLock(shared.file, "another Pitvault window holds " + shared.file + ".lock");
                    expected =
                        shared.file + " was not changed: another Pitvault window holds " + shared.file + ".lock.";
                    break;
                case Fault::TooLarge:
                    h.fs.put(shared.file, bytesOf(tooLarge.at(shared.file)));
                    expected = shared.file +
                               " was not changed: it would grow beyond what Pitvault can read back "
                               "(16 MiB).";
                    break;
            }
            const std::optional<files::Bytes> before =
                h.fs.has(shared.file) ? std::optional(h.fs.contents(shared.file)) : std::nullopt;
            AppHarness twin;
            startWindow(twin);
            const std::string tableBefore = tableOf(twin, shared.file);
            shared.change(h);

            std::vector<std::string> told = h.prompts.xnameRefusals;
            for (const test::FakePrompts::Box& box : h.prompts.boxes) {
                told.push_back(box.text);
            }
            EXPECT_EQ(told, std::vector<std::string>{expected});
            EXPECT_EQ(h.fs.has(shared.file) ? std::optional(h.fs.contents(shared.file)) : std::nullopt, before);
            if (shared.file == kHistory || shared.file == kFolders) {
                // The export itself stands.
                EXPECT_TRUE(h.fs.has("/q/car.u2cc"));
                EXPECT_EQ(h.view.statusText.rfind("Slot 1 exported to: ", 0), 0u);
            }
            EXPECT_EQ(tableOf(h, shared.file), tableBefore);
        }
    }
}

// The files on the disk whose names hold ".damaged".
std::vector<std::string> movedAside(const test::FakeFileSystem& disk) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : disk.files()) {
        if (name.find(".damaged") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// Two windows started over one damaged settings file, each at its question about it. The first has it moved aside
// and makes a change to the file while the second's question is still up, the second started a second and a half
// later or within the same second. The second window's "Move it aside" then leaves the first window's file where it
// is, takes in what it holds and says so.
TEST(SharedSettings, MovingADamagedFileAsideLeavesWhatAnotherWindowWroteThereMeanwhile) {
    const std::string movedOnly =
        "was not moved aside: it changed while the question was up, most likely in "
        "another Pitvault window. Pitvault starts ";
    const auto holdsTheAddedXname = [](AppHarness& h) {
        EXPECT_EQ(h.nameShownFor({0x00, 0x00, 0x00, 0xAA}), "AAACAR");
    };
    const struct {
        // The damaged file, and the one the first window's change writes.
        std::string damaged;
        std::string written;
        // The first window's change after its move aside; none leaves no file at the name.
        std::function<void(AppHarness&)> change;
        std::string told;
        std::function<void(AppHarness&)> check;
    } cases[] = {
        {kXnames, kXnames, addXname, kXnames + " " + movedOnly + "with what it holds now.", holdsTheAddedXname},
        {kFolders, kFolders,
         [](AppHarness& h) {
             h.fs.put("/p/save1", test::ProfileBuilder().build());
             h.openProfileFrom("/p/save1");
         },
         kFolders + " " + movedOnly + "with what it holds now.",
         [](AppHarness& h) { EXPECT_EQ(h.chooserStartFolder(Command::OpenProfile), "/p"); }},
        {kXnames, kXnames, nullptr, kXnames + " " + movedOnly + "without it.",
         [](AppHarness& h) {
             EXPECT_EQ(h.nameShownFor({0x00, 0x00, 0x00, 0xAA}), "0x000000AA");
         }},
        {"Pitvault_userXnames.txt", kXnames, addXname,
         "Pitvault_userXnames.txt " + movedOnly + "with what " + kXnames + " holds.", holdsTheAddedXname},
    };
    const files::Bytes damaged = bytesOf("{broken");
    for (const auto& c : cases) {
        for (const int secondStartsAt : {10, 9}) {
            SCOPED_TRACE(c.damaged + (c.change ? " changed" : " moved aside only") + ", second window at second " +
                         std::to_string(secondStartsAt));
            AppHarness first;
            first.fs.put(c.damaged, damaged);
            AppHarness second(first.fs);
            second.localNow->second = secondStartsAt;
            first.prompts.moveAsideAnswers.push_back(true);
            second.prompts.moveAsideAnswers.push_back(true);
            std::optional<files::Bytes> firstWrote;
            second.prompts.whileMoveAsideQuestionShows = [&] {
                ASSERT_TRUE(first.app.startUp());
                if (c.change) {
                    c.change(first);
                    firstWrote = first.fs.contents(c.written);
                }
            };

            EXPECT_TRUE(second.app.startUp());

            EXPECT_EQ(first.fs.has(c.written) ? std::optional(first.fs.contents(c.written)) : std::nullopt, firstWrote);
            EXPECT_EQ(movedAside(first.fs), std::vector<std::string>{c.damaged + ".damaged-20261216-074009"});
            EXPECT_EQ(first.fs.contents(c.damaged + ".damaged-20261216-074009"), damaged);
            ASSERT_EQ(second.prompts.boxes.size(), 2u);
            EXPECT_EQ(second.prompts.boxes[1].kind, "information");
            EXPECT_EQ(second.prompts.boxes[1].title, "Attention");
            EXPECT_EQ(second.prompts.boxes[1].text, c.told);
            c.check(second);
        }
    }
}

TEST(SharedSettings, AFileDamagedOtherwiseWhileTheQuestionWasUpIsAskedAboutAgainBeforeItIsMoved) {
    AppHarness h;
    h.fs.put(kXnames, bytesOf("{broken"));
    h.prompts.whileMoveAsideQuestionShows = [&h] { h.fs.replace(kXnames, bytesOf("[1]")); };
    h.prompts.moveAsideAnswers = {true, true};

    EXPECT_TRUE(h.app.startUp());

    ASSERT_EQ(h.prompts.boxes.size(), 2u);
    EXPECT_EQ(h.prompts.boxes[1].kind, "move aside or quit question");
    EXPECT_EQ(h.prompts.boxes[1].text,
              kXnames +
                  " changed while the last question was up, most likely in another Pitvault window, and was not "
                  "moved aside. This is what it holds now.\n\n" +
                  kXnames + " is corrupted or misconfigured.\n\n" + kXnames +
                  ": its text is JSON, but not the {...} object Pitvault writes.\n\nMend it in a text editor and "
                  "start Pitvault again, or move it aside: it is renamed " +
                  kXnames + ".damaged-20261216-074009, and Pitvault starts without what it holds.");
    EXPECT_EQ(movedAside(h.fs), std::vector<std::string>{kXnames + ".damaged-20261216-074009"});
    EXPECT_EQ(h.fs.contents(kXnames + ".damaged-20261216-074009"), bytesOf("[1]"));
    EXPECT_FALSE(h.fs.has(kXnames));
}

#ifndef _WIN32
// A window started in a folder of its own whose user XNAME file is a link to a damaged file that other windows
// share: moving it aside moves the shared file, as the window's writes write through the link, and leaves the link.
TEST(SharedSettings, ADamagedFileThatIsALinkHasTheFileItLeadsToMovedAside) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("pitvault-linked-damage-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "shared");
    fs::create_directories(root / "work");
    std::ofstream(root / "shared" / kXnames) << "{broken";
    const fs::path link = root / "work" / kXnames;
    fs::create_symlink(fs::path("..") / "shared" / kXnames, link);
    const fs::path before = fs::current_path();
    fs::current_path(root / "work");
    files::LocalFileSystem disk;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    Application app(disk, prompts, timers);
    app.setWallClock([] { return LocalDateTime{2026, 12, 16, 7, 40, 9}; });
    prompts.moveAsideAnswers.push_back(true);

    const bool started = app.startUp().ok();
    fs::current_path(before);

    EXPECT_TRUE(started);
    const std::string aside = (fs::canonical(root / "shared") / kXnames).string() + ".damaged-20261216-074009";
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_TRUE(prompts.boxes[0].text.ends_with("or move it aside: the file it links to is renamed " + aside +
                                                ", and Pitvault starts without what it holds."))
        << prompts.boxes[0].text;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("..") / "shared" / kXnames);
    EXPECT_FALSE(fs::exists(root / "shared" / kXnames));
    std::ifstream movedFile(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(movedFile), {}), "{broken");
    fs::remove_all(root);
}
#endif

}  // namespace
}  // namespace pitvault::app
