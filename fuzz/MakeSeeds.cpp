// Writes the seed corpora with the program's own writers: a profile saved by Save As, slot, inventory
// and preset files exported from it, a serialized preset rewritten by the XNAME change, and the four
// settings files as the program saves them. Each seed carries the choice bytes its target reads first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/RecentProfiles.h"
#include "core/SlotTransfer.h"
#include "presets/PresetHistory.h"
#include "presets/SerializedPreset.h"
#include "settings/SettingsFile.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "xname/UserXnameFile.h"

namespace {

using namespace pitvault;

// Set once by main before any seed is made; writeSeed puts each target's seeds in a subfolder of
// it.
std::filesystem::path g_corpus;

// Writes one seed as the choice bytes followed directly by the file, with no separator: the
// targets take their choices from the front and treat what is left as file content. A seed of the
// same name from an earlier run is replaced.
void writeSeed(const std::string& target, const std::string& name, const files::Bytes& choices,
               const files::Bytes& file) {
    const std::filesystem::path folder = g_corpus / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(choices.data()), static_cast<std::streamsize>(choices.size()));
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Gives a choice byte and a 16-bit length, low byte first: 1072 is 0x0430, so it becomes 0x30,
// 0x04. The length must stay below 65536, as higher bits are dropped.
files::Bytes withLength(std::uint8_t choice, std::size_t length) {
    return {choice, static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
}

// The commands run afterwards work on the slot chosen here, so this comes before each slot or
// preset export.
void select(test::AppHarness& h, app::Garage garage, int row) {
    h.app.activeTab(garage);
    h.choose(garage, row);
}

// One harness serves the whole function, and later seeds reuse files exported by earlier steps, so
// the order of the blocks matters.
void profileAndSlotSeeds() {
    test::AppHarness h;
    h.fs.put("/p/save1", test::ProfileBuilder()
                             .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                             .myCarsSlot(1, "02MC", {0x01, 0x02, 0x03, 0x04})
                             .careerSlot(0, "01CR", {0x00, 0xDC, 0x00, 0x00})
                             .build());
    h.openProfileFrom("/p/save1");
    // The answer to a file dialog is queued before the command that asks for it runs.
    h.prompts.fileChoices.push_back("/p/saved");
    h.app.run(app::Command::SaveProfileAs);
    const files::Bytes profile = h.fs.contents("/p/saved");
    writeSeed("profile", "saved-as", {}, profile);
    // Takes bytes 1196 to 32805, the end iterator being one past the last. That is 31610 bytes,
    // not a whole profile's 54966, so the target lays them over the slot area of a profile it
    // builds itself.
    writeSeed("profile", "slot-area", {}, files::Bytes(profile.begin() + 1196, profile.begin() + 32806));

    select(h, app::Garage::MyCars, 0);
    h.prompts.fileChoices.push_back("/x/skyline.u2cc");
    h.app.run(app::Command::ExportSlot);
    select(h, app::Garage::Career, 0);
    h.prompts.fileChoices.push_back("/x/rx7.u2cc");
    h.app.run(app::Command::ExportSlot);
    const files::Bytes& skyline = h.fs.contents("/x/skyline.u2cc");
    const files::Bytes& rx7 = h.fs.contents("/x/rx7.u2cc");
    files::Bytes rx7WithInventory = rx7;
    // Only the .u2cc path was queued; exporting a Career slot also writes the inventory beside it
    // under the same name.
    const files::Bytes& inventory = h.fs.contents("/x/rx7.u2ci");
    rx7WithInventory.insert(rx7WithInventory.end(), inventory.begin(), inventory.end());
    // Bit 0 is the garage and the row sits above it: 2 * 2 is My Cars row 2, the third slot. In
    // the next seed 1 | 2 | 64 is Career row 1 with bit 6 set for the inventory. The length there
    // counts the slot file alone, which marks where the inventory begins.
    writeSeed("slot_import", "my-cars-slot-3", withLength(2 * 2, skyline.size()), skyline);
    writeSeed("slot_import", "career-slot-2-with-inventory", withLength(1 | (1 * 2) | 64, rx7.size()),
              rx7WithInventory);

    // A My Cars slot dragged onto Career slot 3, and a Career slot with its inventory onto My Cars slot 8.
    writeSeed("slot_drop", "my-cars-slot-1-to-career-3", {1 | (2 * 2)},
              core::encodeSlotTransfer(*h.app.startDrag(app::SlotRow{app::Garage::MyCars, 0})));
    // 7 * 2 leaves bit 0 clear for My Cars and gives row 7, the eighth slot. The drag's result is
    // dereferenced unchecked, which relies on row 0 of both garages having been filled above.
    writeSeed("slot_drop", "career-slot-1-to-my-cars-8", {7 * 2},
              core::encodeSlotTransfer(*h.app.startDrag(app::SlotRow{app::Garage::Career, 0})));

    // A known car, and one whose XNAME is only its hash text.
    select(h, app::Garage::MyCars, 0);
    h.prompts.fileChoices.push_back("/x/skyline.bin");
    h.prompts.presetExportChoices.push_back(
        app::PresetExportChoice{"Street build", true, presets::PerformanceLevel::Level2});
    h.app.run(app::Command::ExportPreset);
    select(h, app::Garage::MyCars, 1);
    h.prompts.fileChoices.push_back("/x/unknown.bin");
    h.prompts.presetExportChoices.push_back(
        app::PresetExportChoice{"unknown", false, presets::PerformanceLevel::Level3});
    h.app.run(app::Command::ExportPreset);
    // The three bytes are My Cars row 0, detect the level from the file, and Cancel in the
    // add-XNAME dialog.
    writeSeed("preset_import", "skyline-detect-level", {0, 2, 0}, h.fs.contents("/x/skyline.bin"));
    files::Bytes unknown = h.fs.contents("/x/unknown.bin");
    // One byte more makes 825, the other size an import accepts. It lies past offset 823, the last
    // build byte the import copies.
    unknown.push_back(0xEE);
    // 1 | (3 * 2) is Career row 3, 4 is Level 1 (3 being Stock), and 0x5A answers the add-XNAME
    // dialog with the hash text 0x5A0000A1.
    writeSeed("preset_import", "unknown-car-825-bytes-level-1", {1 | (3 * 2), 4, 0x5A}, unknown);

    // A Career pair with a preset beside it, and a My Cars slot file named in upper case in a subfolder.
    files::Bytes careerPair = rx7WithInventory;
    const files::Bytes& skylinePreset = h.fs.contents("/x/skyline.bin");
    // The preset goes last because the target gives it whatever remains after the two counted
    // files.
    careerPair.insert(careerPair.end(), skylinePreset.begin(), skylinePreset.end());
    // Bits 0, 1 and 2 ask for all three files. The inventory's length follows the slot's in the
    // same byte order: 962 is 0xC2, 0x03.
    files::Bytes careerChoices = withLength(1 | 2 | 4, rx7.size());
    careerChoices.push_back(static_cast<std::uint8_t>(inventory.size() & 0xFF));
    careerChoices.push_back(static_cast<std::uint8_t>(inventory.size() >> 8));
    writeSeed("library_scan", "career-pair-and-preset", careerChoices, careerPair);
    // 1 | 8 | 16 makes the target store the slot as /lib/Sub/car.U2CC.
    files::Bytes myCarsChoices = withLength(1 | 8 | 16, skyline.size());
    // The inventory length is needed even when it is zero; without it, the first two bytes of the
    // slot file would be read as that length.
    myCarsChoices.push_back(0);
    myCarsChoices.push_back(0);
    writeSeed("library_scan", "my-cars-slot-in-a-subfolder", myCarsChoices, skyline);
}

// Builds a small serialized preset by hand, then uses its rewritten form as the second seed, so
// one seed names SKYLINE parts and the other comes from the program's own rewrite.
void serializedSeeds() {
    files::Bytes file{'g', 'M', 'p'};
    file.resize(28, 0);
    // After 28 bytes of header, offsets 28 and 29 hold 0x0210 low byte first, the same number
    // given to the rewrite below. The text starts at offset 30.
    file.push_back(0x10);
    file.push_back(0x02);
    const std::string body = "HEADER SKYLINE_BASE SKYLINE_KIT00_BUMPER_FRONT TT";
    file.insert(file.end(), body.begin(), body.end());
    const auto rewritten = presets::rewriteSerializedPreset(file, "SKYLINE", "RX7", 0x0210);
    const std::vector<std::uint8_t>& rx7 = rewritten.value();
    // The first choice byte counts the letters of the new name after it, 10 here and 2 for TT, and
    // must change with the name.
    writeSeed("serialized_preset", "skyline-to-lancerevo8", {10, 'L', 'A', 'N', 'C', 'E', 'R', 'E', 'V', 'O', '8'},
              file);
    writeSeed("serialized_preset", "rx7-to-tt", {2, 'T', 'T'}, files::Bytes(rx7.begin(), rx7.end()));
}

// A settings file the seeds are taken from must have been written.
template <typename T>
void mustSucceed(const Result<T>& result) {
    // Stops the whole run with exit code 1, so no seed is taken from a failed save; seeds written
    // before that stay in the corpus.
    if (!result) {
        std::cerr << "a seed's settings file could not be written: " << result.error() << "\n";
        std::exit(1);
    }
}

// All the settings files live in one in-memory file system, and each is copied into a seed only
// after its last save.
void settingsSeeds() {
    test::FakeFileSystem fs;
    xname::UserXnameTable userXnames;
    mustSucceed(xname::addUserXname(userXnames, fs, "MYCAR", "0x12345678"));
    mustSucceed(xname::addUserXname(userXnames, fs, "Zo\xC3\xABl_car", "0xABCDEF01"));
    const files::Bytes& xnames = fs.contents("Pitvault_userXnames.json");
    writeSeed("user_xnames", "current", {0}, xnames);
    // The same text serves both seeds; only the choice byte differs, here selecting the legacy
    // file name.
    writeSeed("user_xnames", "legacy", {1}, xnames);

    presets::PresetHistory history;
    fs.put("/p/a.u2cc", {});
    // Both builds have 748 bytes, the length of a slot's build, and differ in content, so they get
    // different digests and become two records.
    mustSucceed(history.registerBuild(fs, files::Bytes(748, 1), "", "/p/a.u2cc"));
    mustSucceed(history.registerBuild(fs, files::Bytes(748, 2), "STREET", "/p/\xC3\xA9.bin"));
    writeSeed("preset_history", "current", {0}, fs.contents("Pitvault_presetHistory.json"));
    // The legacy form maps each digest straight to its preset name, without path or date, so it is
    // assembled here from the records just registered.
    nlohmann::ordered_json legacy = nlohmann::ordered_json::object();
    for (const auto& [digest, record] : history.records()) {
        settings::appendNewMember(legacy, digest, record.presetName);
    }
    // The line ending is fixed rather than the platform's, so the host does not affect this seed's
    // line breaks.
    const std::string legacyText = settings::formatSettingsText(legacy, settings::LineEnding::Lf);
    writeSeed("preset_history", "legacy", {1}, files::Bytes(legacyText.begin(), legacyText.end()));

    app::DirectoryHistory folders;
    // The path style is passed explicitly, so both a POSIX and a Windows path are handled as such
    // on any host.
    mustSucceed(folders.remember(fs, app::DirKey::OpenProfile, "/home/me/saves/save1", files::PathPlatform::Posix));
    mustSucceed(folders.remember(fs, app::DirKey::ImportPreset, "C:/Users/Zo\xC3\xABl/preset.bin",
                                 files::PathPlatform::Windows));
    writeSeed("dir_history", "current", {0}, fs.contents("Pitvault_userDirHistory.json"));
    writeSeed("dir_history", "legacy", {1}, fs.contents("Pitvault_userDirHistory.json"));

    app::RecentProfiles recent;
    mustSucceed(recent.remember(fs, "/home/me/saves/save1/save1"));
    mustSucceed(recent.remember(fs, "C:/Users/Zo\xC3\xABl/AppData/Local/NFS Underground 2/Zo\xC3\xABl/Zo\xC3\xABl"));
    // No choice byte here or for the library settings: the input is the file's text alone.
    writeSeed("recent_profiles", "current", {}, fs.contents("Pitvault_recentProfiles.json"));
    app::LibrarySettings library;
    mustSucceed(library.setFolder(fs, "/home/Zo\xC3\xABl/cars"));
    // Both setters save to the same file, so the seed is read after the second one and carries the
    // folder as well as the hidden panel.
    mustSucceed(library.setPanelShown(fs, false));
    writeSeed("library_settings", "current", {}, fs.contents("Pitvault_library.json"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pitvault_fuzz_seeds CORPUS_FOLDER\n";
        return 2;
    }
    // Must come before the seed functions, which build their output paths from it.
    g_corpus = argv[1];
    profileAndSlotSeeds();
    serializedSeeds();
    settingsSeeds();
    return 0;
}
