// Importing a slot file, and for a Career slot its part inventory file: a refused file changes
// nothing; an imported one becomes the slot's record with only its position fields rewritten, and
// the next Save writes nothing outside the slot area and the ID fields.
#include "FuzzSupport.h"
#include "support/ProfileBuilder.h"

using namespace pitvault;

// Input: a choice byte (bit 0: Career, bits 1..5: the row, bit 6: an inventory file lies beside the
// slot file), the slot file's length (16 bits, little-endian), the slot file, then the inventory file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const app::Garage garage = (choice & 1) != 0 ? app::Garage::Career : app::Garage::MyCars;
    const int row = static_cast<int>(static_cast<std::size_t>((choice >> 1) & 31) % core::garageSlotCount(garage));
    const bool withInventory = (choice & 64) != 0;
    const std::size_t slotFileLength = input.byte() | (static_cast<std::size_t>(input.byte()) << 8);
    const files::Bytes slotFile = input.bytes(slotFileLength);
    const files::Bytes inventoryFile = input.rest();

    test::AppHarness h;
    const files::Bytes profile = test::ProfileBuilder()
                                     .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                                     .careerSlot(1, "02CR", {1, 2, 3, 4})
                                     .build();
    h.fs.put("/p/save1", profile);
    h.openProfileFrom("/p/save1");
    fuzz::selectSlot(h, garage, row);
    h.fs.put("/s/car.u2cc", slotFile);
    if (withInventory) {
        h.fs.put("/s/car.u2ci", inventoryFile);
    }
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    const std::size_t boxesBefore = h.prompts.boxes.size();

    h.prompts.fileChoices.push_back("/s/car.u2cc");
    h.app.run(app::Command::ImportSlot);
    const bool refused = std::any_of(h.prompts.boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore),
                                     h.prompts.boxes.end(), [](const auto& box) { return box.kind == "error"; });
    if (refused) {
        PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
        PITVAULT_FUZZ_CHECK(test::slotAreaOf(h.copiedProfile()) == test::slotAreaOf(profile));
        return 0;
    }

    PITVAULT_FUZZ_CHECK(slotFile.size() == 1072 && h.view.documentModified);
    // Saved, the profile holds the garages as the import left them.
    h.app.run(app::Command::SaveProfile);
    PITVAULT_FUZZ_CHECK(!h.view.documentModified);
    const files::Bytes saved = h.fs.contents("/p/save1");
    const auto index = static_cast<std::size_t>(row);
    const files::Bytes imported = fuzz::recordIn(saved, garage, index);
    for (std::size_t offset = 0; offset < slotFile.size(); ++offset) {
        PITVAULT_FUZZ_CHECK(fuzz::isPositionField(offset, garage) || imported[offset] == slotFile[offset]);
    }
    if (garage == app::Garage::Career) {
        PITVAULT_FUZZ_CHECK(test::careerInventoryOf(saved, index) ==
                            (withInventory ? inventoryFile : test::careerInventoryOf(profile, index)));
    }
    for (std::size_t other = 0; other < core::garageSlotCount(garage); ++other) {
        PITVAULT_FUZZ_CHECK(other == index ||
                            (fuzz::recordIn(saved, garage, other) == fuzz::recordIn(profile, garage, other) &&
                             (garage == app::Garage::MyCars ||
                              test::careerInventoryOf(saved, other) == test::careerInventoryOf(profile, other))));
    }
    PITVAULT_FUZZ_CHECK(fuzz::differOnlyIn(profile, saved, {{1196, 32805}, {44415, 44418}, {50639, 50642}}));
    return 0;
}
