// The directory history file (or its legacy name) as start-up reads it: a refused file ends the start
// with the table as it was; a loaded one keeps every member it has when the next folder is written,
// and reads back with the same folders.
#include "FuzzSupport.h"
#include "support/ProfileBuilder.h"

using namespace pitvault;

// Input: a choice byte (bit 0: the legacy name), then the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string file((input.byte() & 1) != 0 ? "Pitvault_userDirPaths.txt" : "Pitvault_userDirHistory.json");
    const files::Bytes text = input.rest();

    test::AppHarness h;
    h.fs.put(file, text);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    if (!h.app.startUp()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        // Open's chooser starts where it would with no table.
        PITVAULT_FUZZ_CHECK(h.chooserStartFolder(app::Command::OpenProfile).empty());
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);

    h.fs.put("/fuzz/profiles/save1", test::ProfileBuilder().build());
    h.openProfileFrom("/fuzz/profiles/save1");
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    const Result<settings::SettingsRead> read =
        settings::readSettingsFile(h.fs, {"Pitvault_userDirHistory.json", "Pitvault_userDirHistory.json"});
    PITVAULT_FUZZ_CHECK(read && read->found());
    const settings::SettingsRead& written = *read;
    PITVAULT_FUZZ_CHECK(written.value.at("openProfileDir") == "/fuzz/profiles");
    for (const auto& [name, value] : value.items()) {
        const bool folder =
            std::find(app::kDirKeyNames.begin(), app::kDirKeyNames.end(), name) != app::kDirKeyNames.end();
        const auto kept = written.value.find(name);
        PITVAULT_FUZZ_CHECK(kept != written.value.end() && (folder || *kept == value));
    }
    // Read again, the file gives the folders the window's choosers start in.
    app::DirectoryHistory again;
    PITVAULT_FUZZ_CHECK(again.load(h.fs).ok());
    std::string folders;
    for (const app::DirKey key :
         {app::DirKey::ExportSlot, app::DirKey::ImportSlot, app::DirKey::ExportPreset, app::DirKey::ImportPreset}) {
        folders += again.folder(key) + ";";
    }
    PITVAULT_FUZZ_CHECK(h.shownSettings({}).directoryHistory == folders + again.folder(app::DirKey::OpenProfile));
    return 0;
}
