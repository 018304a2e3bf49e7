// The settings files that a second window changes too: a change made by the other window after this one read a
// file survives this window's own change to it, and this window then shows both; a change that can't be made is
// told and leaves the file and the window's table as they were.
#include <functional>
#include <gtest/gtest.h>

#include "files/Md5.h"
#include "presets/DateText.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/SettingsText.h"

namespace pitvault::app {
namespace {

using test::AppHarness;

// Bare names with no folder: the fake file system is keyed by them, and the refusal messages
// expected below repeat them.
const std::string kXnames = "Pitvault_userXnames.json";
const std::string kHistory = "Pitvault_presetHistory.json";
const std::string kFolders = "Pitvault_userDirHistory.json";

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// This window: started, with a profile open and My Cars slot 1 selected. Slot 2 shows its hash, 0xAB0102CD.
void startWindow(AppHarness& h) {
    // Put before startUp, so OLDCAR is what this window read. Whatever a test puts under the same
    // name later stands for the other window's write.
    h.fs.put(kXnames, bytesOf(R"({"OLDCAR": "0x00000001"})"));
    ASSERT_TRUE(h.app.startUp());
    h.fs.put("/p/save1", test::ProfileBuilder()
                             .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                             .myCarsSlot(1, "02MC", {0xAB, 0x01, 0x02, 0xCD})
                             .build());
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::MyCars);
    // Rows count from 0, so this highlights slot 1, the one exportSlot sends out. Slot 2 stays
    // free to show the other window's changes.
    h.view.highlighted[Garage::MyCars] = 0;
    h.app.loadSlots();
}

// The history file is keyed by the MD5 of a slot's preset data. An entry under this digest
// therefore belongs to the car in slot 2, and its name shows up in that slot's row.
std::string slot2Digest(const AppHarness& h) {
    return files::md5Hex(h.app.loadedProfile().garages().myCarsSlots[1].record.presetData());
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

// The window's table of a settings file, as text.
std::string tableOf(const AppHarness& h, const std::string& file) {
    std::string table;
    if (file == kXnames) {
        for (const auto& [name, hashText] : h.app.settings().catalogue().userXnames()) {
            table += name + "=" + hashText + ";";
        }
    } else if (file == kHistory) {
        for (const auto& [digest, record] : h.app.settings().presetHistory().records()) {
            table += digest + "=" + record.presetName + "|" + record.lastPath + "|" + record.lastDate + ";";
        }
    } else {
        // The cast needs the DirKey values to run from 0 up to the size of kDirKeyNames. A key
        // such as "extra" in the tests has no part in this text.
        for (std::size_t key = 0; key < app::kDirKeyNames.size(); ++key) {
            table += h.app.settings().directoryHistory().folder(static_cast<app::DirKey>(key)) + ";";
        }
    }
    return table;
}

struct SharedFile {
    std::string file;
    // This window's change to the file.
    std::function<void(AppHarness&)> change;
};

const SharedFile kSharedFiles[] = {{kXnames, addXname}, {kHistory, exportSlot}, {kFolders, exportSlot}};

TEST(SharedSettings, AnotherWindowsChangeSurvivesThisWindowsChangeAndIsShown) {
    const struct {
        SharedFile shared;
        // What the other window wrote after this window read the file.
        std::function<std::string(const AppHarness&)> otherWindow;
        // Empty for the history file, whose text holds digests and a date and is put together in
        // the loop.
        std::string expected;
        std::function<void(const AppHarness&)> check;
    } cases[] = {
        {kSharedFiles[0], [](const AppHarness&) { return R"({"BBBCAR": "0xAB0102CD", "OLDCAR": "0x00000001"})"; },
         "{\n"
         "    \"AAACAR\": \"0x000000AA\",\n"
         "    \"BBBCAR\": \"0xAB0102CD\",\n"
         "    \"OLDCAR\": \"0x00000001\"\n"
         "}",
         [](const AppHarness& h) { EXPECT_EQ(h.view.rows.at(Garage::MyCars)[1], "BBBCAR"); }},
        {kSharedFiles[1],
         [](const AppHarness& h) {
             // The digest is known only once a profile is loaded, which is why otherWindow is a
             // function, called after startWindow.
             return R"({")" + slot2Digest(h) +
                    R"(": {"presetName": "OTHER", "lastPath": "/o/o.bin", "lastDate": "n/a"}})";
         },
         "", [](const AppHarness& h) { EXPECT_EQ(h.view.rows.at(Garage::MyCars)[1], "0xAB0102CD (OTHER)"); }},
        {kSharedFiles[2], [](const AppHarness&) { return R"({"openProfileDir": "/other", "extra": {"k": [1, 2]}})"; },
         "{\n"
         "    \"openProfileDir\": \"/other\",\n"
         "    \"extra\": {\"k\":[1,2]},\n"
         "    \"importPresetDir\": \"\",\n"
         "    \"exportPresetDir\": \"\",\n"
         "    \"importSlotDir\": \"\",\n"
         "    \"exportSlotDir\": \"/q\"\n"
         "}",
         [](const AppHarness& h) {
             EXPECT_EQ(h.app.settings().directoryHistory().folder(app::DirKey::OpenProfile), "/other");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shared.file);
        AppHarness h;
        startWindow(h);
        // From here on the file holds something this window has not read. Were the next change
        // written from the window's old table alone, BBBCAR, OTHER or /other would be lost.
        h.fs.put(c.shared.file, bytesOf(c.otherWindow(h)));
        c.shared.change(h);

        EXPECT_TRUE(h.prompts.boxes.empty() && h.prompts.xnameRefusals.empty());
        std::string expected = c.expected;
        if (c.shared.file == kHistory) {
            // Slot 1 was just exported, so the history must hold two entries: the other window's
            // for slot 2, untouched, and a new one named car after the exported file and dated
            // with its modification time.
            const std::string exported =
                files::md5Hex(h.app.loadedProfile().garages().myCarsSlots[0].record.presetData());
            expected =
                "{\n"
                "    \"" +
                slot2Digest(h) +
                "\": {\n"
                "        \"presetName\": \"OTHER\",\n"
                "        \"lastPath\": \"/o/o.bin\",\n"
                "        \"lastDate\": \"n/a\"\n"
                "    },\n"
                "    \"" +
                exported +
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

        // The window's table is the file as written.
        AppHarness fresh;
        // The fresh harness gets this settings file alone, so its table shows what the written
        // text means. Equal tables prove that this window took over the other's entries as well as
        // saving them.
        fresh.fs.put(c.shared.file, bytesOf(written));
        ASSERT_TRUE(fresh.app.startUp());
        fresh.app.run(app::Command::ReloadProfile);
        EXPECT_EQ(tableOf(h, c.shared.file), tableOf(fresh, c.shared.file));
    }
}

TEST(SharedSettings, AChangeThatCantBeMadeIsToldAndChangesNeitherFileNorTable) {
    // Written with every character outside ASCII escaped, these grow to three times their size.
    std::string accents;
    // The character takes 2 bytes in UTF-8, so the text is 6,000,000 bytes and fits in 16 MiB
    // (16,777,216 bytes). Escaped as six characters each it becomes 18,000,000 bytes, which does
    // not fit.
    for (std::size_t i = 0; i < 3000000; ++i) {
        accents += "\xC3\xA9";
    }
    const std::map<std::string, std::string> tooLarge{
        {kXnames, R"({"WIDE": ")" + accents + R"("})"},
        {kHistory, R"({"d": {"presetName": ")" + accents + R"(", "lastPath": "/x", "lastDate": "n/a"}})"},
        {kFolders, R"({"openProfileDir": "/p", "extra": ")" + accents + R"("})"},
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
            // Taken after the fault is in place, because two of the faults replace the file. A
            // missing file counts as nullopt, so a refused change that created it would fail the
            // comparison.
            const std::optional<files::Bytes> before =
                h.fs.has(shared.file) ? std::optional(h.fs.contents(shared.file)) : std::nullopt;
            // This table was read before the fault, so the check below also fails if the window
            // picks up the content of a file whose change was refused.
            const std::string tableBefore = tableOf(h, shared.file);
            shared.change(h);

            // A refused Xname is told through xnameRefusals, a failed history or folder update
            // through a box. Joined in one list, they must come to exactly one message.
            std::vector<std::string> told = h.prompts.xnameRefusals;
            for (const test::FakePrompts::Box& box : h.prompts.boxes) {
                told.push_back(box.text);
            }
            EXPECT_EQ(told, std::vector<std::string>{expected});
            EXPECT_EQ(h.fs.has(shared.file) ? std::optional(h.fs.contents(shared.file)) : std::nullopt, before);
            EXPECT_EQ(tableOf(h, shared.file), tableBefore);
            if (shared.file != kXnames) {
                // The export itself stands.
                EXPECT_TRUE(h.fs.has("/q/car.u2cc"));
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                EXPECT_EQ(h.view.statusText.rfind("Slot 1 exported to: ", 0), 0u);
            }
        }
    }
}

}  // namespace
}  // namespace pitvault::app
