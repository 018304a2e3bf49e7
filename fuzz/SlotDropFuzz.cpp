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
    h.fs.put("/p/save1", test::ProfileBuilder()
                             .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                             .careerSlot(1, "02CR", {1, 2, 3, 4})
                             .build());
    h.openProfileFrom("/p/save1");
    const fuzz::AppSnapshot before = fuzz::snapshot(h);

    h.app.dropSlot(app::SlotRow{garage, row}, *slot);
    if (!h.prompts.boxes.empty() && h.prompts.boxes.back().kind == "error") {
        const bool emptySlot = std::all_of(slot->record.begin() + 24, slot->record.begin() + 28,
                                           [](std::uint8_t byte) { return byte == 0; });
        PITVAULT_FUZZ_CHECK(garage == app::Garage::Career && emptySlot);
        PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
        return 0;
    }

    const std::vector<core::GarageSlot>& slots = h.app.loadedProfile().slotsOf(garage);
    const core::GarageSlot& landed = slots[row];
    for (std::size_t offset = 0; offset < 1072; ++offset) {
        PITVAULT_FUZZ_CHECK(fuzz::isPositionField(offset, garage) ||
                            landed.record.bytes()[offset] == slot->record[offset]);
    }
    const std::vector<core::GarageSlot>& slotsBefore = before.garages.slotsOf(garage);
    for (std::size_t other = 0; other < slots.size(); ++other) {
        PITVAULT_FUZZ_CHECK(other == row || slots[other] == slotsBefore[other]);
    }
    if (garage == app::Garage::Career) {
        const auto& inventory = *landed.partInventory;
        const auto& kept = *slotsBefore[row].partInventory;
        PITVAULT_FUZZ_CHECK(files::Bytes(inventory.begin(), inventory.end()) ==
                            (slot->partInventory ? *slot->partInventory : files::Bytes(kept.begin(), kept.end())));
    }
    h.app.run(app::Command::Undo);
    PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
    return 0;
}
