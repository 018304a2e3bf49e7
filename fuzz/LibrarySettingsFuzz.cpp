// The library settings file as start-up reads it: a refused file ends the start with the library where it would be
// without the file; a loaded one keeps every member it has when the panel's state is written, and reads back with
// the same folder.
#include "FuzzSupport.h"

using namespace pitvault;

// Input: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = "Pitvault_library.json";
    test::AppHarness h;
    h.fs.put(file, files::Bytes(data, data + size));
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    if (!h.app.startUp()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        PITVAULT_FUZZ_CHECK(h.app.libraryFolder() == "Pitvault_library" && !h.app.libraryShown());
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);
    const std::string folder = h.app.libraryFolder();
    const bool shown = h.app.libraryShown();
    PITVAULT_FUZZ_CHECK(!folder.empty());

    h.app.setLibraryShown(!shown);
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    const Result<settings::SettingsRead> read = settings::readSettingsFile(h.fs, {file, file});
    PITVAULT_FUZZ_CHECK(read && read->found());
    const settings::SettingsRead& written = *read;
    PITVAULT_FUZZ_CHECK(written.value.at("panelShown") == !shown);
    for (const auto& [name, member] : value.items()) {
        const auto kept = written.value.find(name);
        PITVAULT_FUZZ_CHECK(kept != written.value.end() &&
                            (name == "panelShown" || name == "libraryFolder" || *kept == member));
    }
    // Read again, the file gives the library the window shows.
    test::AppHarness again(h.fs);
    PITVAULT_FUZZ_CHECK(again.app.startUp().ok());
    PITVAULT_FUZZ_CHECK(again.app.libraryFolder() == folder && again.app.libraryShown() == !shown);
    return 0;
}
