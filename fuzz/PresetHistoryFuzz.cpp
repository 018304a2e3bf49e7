// The preset history file (or its legacy form) as every Open reads it: a refused file leaves the
// table as it was; a loaded table that gains a record is written and read back as the same records ordered by
// preset name.
#include "FuzzSupport.h"
#include "files/Md5.h"

using namespace pitvault;

// Input: a choice byte (bit 0: the legacy name), then the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const bool legacy = (input.byte() & 1) != 0;
    const std::string file(legacy ? "Pitvault_slotPresetNames.txt" : "Pitvault_presetHistory.json");
    const files::Bytes text = input.rest();

    test::AppHarness h;
    app::SettingsTables& settings = h.app.settings();
    const presets::PresetHistory& history = settings.presetHistory();
    h.fs.put("/p/prior.bin", {});
    settings.registerBuildInHistoryFile(files::Bytes(748, 7), "PRIOR", "/p/prior.bin");
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    if (legacy) {
        PITVAULT_FUZZ_CHECK(h.fs.remove("Pitvault_presetHistory.json").ok());
    }
    h.fs.put(file, text);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);

    // With no profile open, Reload only reads the history again.
    h.app.run(app::Command::ReloadProfile);
    if (!h.prompts.boxes.empty()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);

    std::vector<presets::PresetHistory::Entry> records = history.records();
    PITVAULT_FUZZ_CHECK(records.size() == value.size());
    const files::Bytes build(748, 9);
    settings.registerBuildInHistoryFile(build, "FUZZ", "/p/prior.bin");
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    const std::string digest = files::md5Hex(build);
    const presets::PresetRecord added{"FUZZ", "/p/prior.bin", history.find(digest)->lastDate};
    const auto known =
        std::find_if(records.begin(), records.end(), [&](const auto& entry) { return entry.first == digest; });
    if (known != records.end()) {
        known->second = added;
    } else {
        records.emplace_back(digest, added);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.second.presetName < b.second.presetName; });
    PITVAULT_FUZZ_CHECK(history.records() == records);
    presets::PresetHistory again;
    PITVAULT_FUZZ_CHECK(again.load(h.fs).ok() && again.records() == records);
    return 0;
}
