// Importing a preset file (824 or 825 bytes) with a performance level: a refused or cancelled import
// changes nothing but an XNAME the user chose to add on the way; an imported one changes only the
// slot's build, hash, performance block and position fields.
#include "FuzzSupport.h"
#include "presets/PerformanceTables.h"
#include "support/ProfileBuilder.h"

namespace {

using namespace pitvault;

bool writtenByImport(std::size_t offset, app::Garage garage) {
    return offset < 9 || offset == 12 || (offset >= 24 && offset <= 775) || (offset >= 788 && offset <= 855) ||
           (garage == app::Garage::Career && offset == 1069);
}

}  // namespace

// Input: the slot choice (bit 0: Career, bits 1..5: the row), the performance dialog's answer (0:
// Cancel, 1: don't set, 2: detect, 3..6: Stock to Level 3), the add-XNAME dialog's answer (0: Cancel,
// else an entry with that byte in its hash), then the preset file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t slotChoice = input.byte();
    const app::Garage garage = (slotChoice & 1) != 0 ? app::Garage::Career : app::Garage::MyCars;
    const int row = static_cast<int>(static_cast<std::size_t>((slotChoice >> 1) & 31) % core::garageSlotCount(garage));
    const int performanceAnswer = input.byte() % 7;
    const std::uint8_t xnameAnswer = input.byte();
    const files::Bytes presetFile = input.rest();

    test::AppHarness h;
    const files::Bytes profile = test::ProfileBuilder().myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).build();
    h.fs.put("/p/save1", profile);
    h.openProfileFrom("/p/save1");
    fuzz::selectSlot(h, garage, row);
    h.fs.put("/i/preset.bin", presetFile);
    fuzz::AppSnapshot before = fuzz::snapshot(h);
    const std::size_t boxesBefore = h.prompts.boxes.size();

    h.prompts.fileChoices.push_back("/i/preset.bin");
    if (performanceAnswer > 0) {
        using enum app::PerformanceChoice;
        const app::PerformanceChoice choices[] = {KeepSlotsBlock, DetectFromFile, Stock, Level1, Level2, Level3};
        h.prompts.performanceChoices.push_back(choices[performanceAnswer - 1]);
    }
    if (xnameAnswer != 0) {
        char hashText[11];
        std::snprintf(hashText, sizeof hashText, "0x%02X0000A1", xnameAnswer);
        h.prompts.xnameEntries.push_back(app::XnameFields{"FUZZCAR", hashText});
    }
    h.app.run(app::Command::ImportPreset);

    // An XNAME added on the way stays, whatever the import does next.
    if (xnameAnswer != 0 && !h.prompts.addXnameOpenings.empty() && h.prompts.xnameRefusals.empty()) {
        before.disk["Pitvault_userXnames.json"] = h.fs.contents("Pitvault_userXnames.json");
    }
    const auto box = h.prompts.boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore);
    const bool imported = std::none_of(box, h.prompts.boxes.end(), [](const auto& b) { return b.kind == "error"; }) &&
                          h.view.documentModified;
    if (!imported) {
        PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
        PITVAULT_FUZZ_CHECK(test::slotAreaOf(h.copiedProfile()) == test::slotAreaOf(profile));
        return 0;
    }

    PITVAULT_FUZZ_CHECK(presetFile.size() == 824 || presetFile.size() == 825);
    PITVAULT_FUZZ_CHECK(performanceAnswer > 0);
    // Saved, the profile holds the garages as the import left them.
    const files::Bytes saved = h.savedProfile();
    const auto index = static_cast<std::size_t>(row);
    const files::Bytes record = fuzz::recordIn(saved, garage, index);
    const files::Bytes recordBefore = fuzz::recordIn(profile, garage, index);
    for (std::size_t offset = 0; offset < 1072; ++offset) {
        PITVAULT_FUZZ_CHECK(writtenByImport(offset, garage) || record[offset] == recordBefore[offset]);
    }
    PITVAULT_FUZZ_CHECK(std::equal(presetFile.begin() + 76, presetFile.begin() + 824, record.begin() + 28));
    const auto block = record.begin() + 788;
    if (performanceAnswer == 1) {
        PITVAULT_FUZZ_CHECK(std::equal(block, block + 68, recordBefore.begin() + 788));
    } else {
        const int level = performanceAnswer == 2 ? std::min<int>(presetFile[72], 3) : performanceAnswer - 3;
        const presets::PerformanceTable& table = presets::perfLevels[static_cast<std::size_t>(level)];
        PITVAULT_FUZZ_CHECK(std::equal(block, block + 68, table.begin()));
    }
    for (std::size_t other = 0; other < core::garageSlotCount(garage); ++other) {
        PITVAULT_FUZZ_CHECK(other == index ||
                            fuzz::recordIn(saved, garage, other) == fuzz::recordIn(profile, garage, other));
    }
    // The slot keeps its part inventory, and so does every other.
    for (std::size_t slot = 0; slot < core::garageSlotCount(app::Garage::Career); ++slot) {
        PITVAULT_FUZZ_CHECK(test::careerInventoryOf(saved, slot) == test::careerInventoryOf(profile, slot));
    }
    return 0;
}
