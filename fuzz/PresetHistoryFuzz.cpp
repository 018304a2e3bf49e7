// The preset history file (or its legacy form) as every Open reads it: a refused file leaves the
// table as it was; a loaded table that gains a record is written and read back as the same records ordered by
// preset name.
#include "FuzzSupport.h"
#include "files/Md5.h"
#include "support/ProfileBuilder.h"

using namespace pitvault;

namespace {

// Exports the build of My Cars slot `row` as the preset `name`: the history records it under that name and file.
void exportPreset(test::AppHarness& h, int row, const std::string& name, const std::string& path) {
    fuzz::selectSlot(h, app::Garage::MyCars, row);
    h.prompts.fileChoices.push_back(path);
    h.prompts.presetExportChoices.push_back(app::PresetExportChoice{.presetName = name});
    h.app.run(app::Command::ExportPreset);
}

}  // namespace

// Input: a choice byte (bit 0: the legacy name), then the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const bool legacy = (input.byte() & 1) != 0;
    const std::string file(legacy ? "Pitvault_slotPresetNames.txt" : "Pitvault_presetHistory.json");
    const files::Bytes text = input.rest();

    test::AppHarness h;
    // Two SKYLINEs whose builds differ: the first is in the history before the file is read, the second goes in after.
    const xname::HashBytes skyline{0x5E, 0x37, 0x48, 0xBE};
    const files::Bytes profile =
        test::ProfileBuilder().myCarsSlot(0, "01MC", skyline).myCarsSlot(1, "02MC", skyline).build();
    h.fs.put("/p/save1", profile);
    h.openProfileFrom("/p/save1");
    exportPreset(h, 0, "PRIOR", "/p/prior.bin");
    presets::PresetHistory prior;
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty() && prior.load(h.fs).ok() && prior.records().size() == 1);
    PITVAULT_FUZZ_CHECK(h.view.rows.at(app::Garage::MyCars)[0] == "SKYLINE (PRIOR)");
    if (legacy) {
        PITVAULT_FUZZ_CHECK(h.fs.remove("Pitvault_presetHistory.json").ok());
    }
    h.fs.put(file, text);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);

    // Reload reads the history again before the profile.
    h.app.run(app::Command::ReloadProfile);
    if (!h.prompts.boxes.empty()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        // The history the window holds still knows the first build.
        PITVAULT_FUZZ_CHECK(h.presetDetailsShown(app::Garage::MyCars, 0).front().starts_with("Preset PRIOR "));
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);

    // The table as the program's own reading of the file gives it.
    presets::PresetHistory read;
    PITVAULT_FUZZ_CHECK(read.load(h.fs).ok());
    std::vector<presets::PresetHistory::Entry> records = read.records();
    PITVAULT_FUZZ_CHECK(records.size() == value.size());
    exportPreset(h, 1, "FUZZ", "/p/prior.bin");
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    // The window names the build by the history as written.
    PITVAULT_FUZZ_CHECK(h.view.rows.at(app::Garage::MyCars)[1] == "SKYLINE (FUZZ)");
    const std::string digest = files::md5Hex(test::slice(test::myCarsRecordOf(profile, 1), 28, 748));
    presets::PresetHistory again;
    PITVAULT_FUZZ_CHECK(again.load(h.fs).ok() && again.find(digest) != nullptr);
    const presets::PresetRecord added{"FUZZ", "/p/prior.bin", again.find(digest)->lastDate};
    const auto known =
        std::find_if(records.begin(), records.end(), [&](const auto& entry) { return entry.first == digest; });
    if (known != records.end()) {
        known->second = added;
    } else {
        records.emplace_back(digest, added);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.second.presetName < b.second.presetName; });
    PITVAULT_FUZZ_CHECK(again.records() == records);
    return 0;
}
