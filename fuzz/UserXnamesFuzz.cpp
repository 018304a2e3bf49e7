// The user XNAME file (or its legacy name) as a reload reads it: a refused file leaves the table as it
// was; a loaded table that gains an entry is written and read back as the same table sorted by name.
#include "FuzzSupport.h"
#include "support/ProfileBuilder.h"
#include "xname/UserXnameFile.h"

using namespace pitvault;

// Input: a choice byte (bit 0: the legacy name), then the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string file((input.byte() & 1) != 0 ? "Pitvault_userXnames.txt" : "Pitvault_userXnames.json");
    const files::Bytes text = input.rest();

    test::AppHarness h;
    const std::string prior = R"({"PRIOR": "0x01020304"})";
    h.fs.put(file, files::Bytes(prior.begin(), prior.end()));
    PITVAULT_FUZZ_CHECK(h.app.startUp());
    // My Cars slot 1 holds the car of PRIOR.
    h.fs.put("/p/save1", test::ProfileBuilder().myCarsSlot(0, "01MC", {0x01, 0x02, 0x03, 0x04}).build());
    h.openProfileFrom("/p/save1");
    h.fs.put(file, text);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);

    h.app.run(app::Command::ReloadProfile);
    if (!h.prompts.boxes.empty()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        // The table the window holds still names the car of PRIOR.
        PITVAULT_FUZZ_CHECK(h.namesCarIn(app::Garage::MyCars, 0));
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);

    // The table as the program's own reading of the file gives it.
    xname::UserXnameTable read;
    PITVAULT_FUZZ_CHECK(read.load(h.fs));
    xname::UserXnames table = read.table();
    PITVAULT_FUZZ_CHECK(table.size() == value.size());
    xname::UserXnameTable written;
    const Result<void> added = xname::addUserXname(written, h.fs, "FUZZCAR", "0x01020304");
    xname::UserXnameTable again;
    const Result<settings::Loaded> reread = again.load(h.fs);
    table = xname::withUserXname(table, "FUZZCAR", "0x01020304");
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    PITVAULT_FUZZ_CHECK(added && written.table() == table && reread && again.table() == table);
    return 0;
}
