// A slot dropped from another window: any program can put data of Pitvault's own kind on a drag. A payload
// that is not a whole slot is none and changes nothing; one that is reads back as it was written, lands in
// the row it was dropped on with only its position fields rewritten, and one Undo takes it back. An empty slot
// that would take from the Career garage the car the game needs there is refused with its reason, and changes
// nothing.
#include <algorithm>

#include "FuzzSupport.h"
#include "core/SlotTransfer.h"
#include "support/ProfileBuilder.h"

using namespace pitvault;

// Input: a choice byte (bit 0: dropped on Career, bits 1..5: the row), then the dragged data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const app::Garage garage = (choice & 1) != 0 ? app::Garage::Career : app::Garage::MyCars;
    const std::size_t row = static_cast<std::size_t>((choice >> 1) & 31) % core::garageSlotCount(garage);
    const files::Bytes dragged = input.rest();

    const std::optional<core::SlotTransfer> slot = core::decodeSlotTransfer(dragged);
    if (!slot) {
        return 0;
    }
    PITVAULT_FUZZ_CHECK(core::encodeSlotTransfer(*slot) == dragged);
    PITVAULT_FUZZ_CHECK(slot->record.size() == 1072 && (!slot->partInventory || slot->partInventory->size() == 962));

    test::AppHarness h;
    const files::Bytes profile = test::ProfileBuilder()
                                     .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                                     .careerSlot(1, "02CR", {1, 2, 3, 4})
                                     .build();
    h.fs.put("/p/save1", profile);
    h.openProfileFrom("/p/save1");
    const fuzz::AppSnapshot before = fuzz::snapshot(h);

    h.app.dropSlot(app::SlotRow{garage, row}, *slot);
    if (!h.prompts.boxes.empty() && h.prompts.boxes.back().kind == "error") {
        const bool emptySlot = std::all_of(slot->record.begin() + 24, slot->record.begin() + 28,
                                           [](std::uint8_t byte) { return byte == 0; });
        PITVAULT_FUZZ_CHECK(garage == app::Garage::Career && emptySlot);
        PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
        PITVAULT_FUZZ_CHECK(test::slotAreaOf(h.copiedProfile()) == test::slotAreaOf(profile));
        return 0;
    }

    // A copy of the profile holds the garages as the drop left them, unsaved.
    const files::Bytes copy = h.copiedProfile();
    const files::Bytes landed = fuzz::recordIn(copy, garage, row);
    for (std::size_t offset = 0; offset < 1072; ++offset) {
        PITVAULT_FUZZ_CHECK(fuzz::isPositionField(offset, garage) || landed[offset] == slot->record[offset]);
    }
    for (std::size_t other = 0; other < core::garageSlotCount(garage); ++other) {
        PITVAULT_FUZZ_CHECK(other == row ||
                            (fuzz::recordIn(copy, garage, other) == fuzz::recordIn(profile, garage, other) &&
                             (garage == app::Garage::MyCars ||
                              test::careerInventoryOf(copy, other) == test::careerInventoryOf(profile, other))));
    }
    if (garage == app::Garage::Career) {
        PITVAULT_FUZZ_CHECK(test::careerInventoryOf(copy, row) ==
                            (slot->partInventory ? *slot->partInventory : test::careerInventoryOf(profile, row)));
    }
    h.app.run(app::Command::Undo);
    PITVAULT_FUZZ_CHECK(test::slotAreaOf(h.copiedProfile()) == test::slotAreaOf(profile));
    PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
    return 0;
}
