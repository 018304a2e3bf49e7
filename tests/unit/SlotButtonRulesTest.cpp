/*
 * Checks which of the five slot buttons slotButtonStates turns on for the selected slot, counted
 * from 0, of a garage drawn as a string with one character per slot.
 */
#include <gtest/gtest.h>

#include "uirules/SlotButtonRules.h"

namespace pitvault::uirules {
namespace {

// "C" a car in use, "-" an empty slot.
std::vector<core::GarageSlot> garage(std::string_view layout) {
    std::vector<core::GarageSlot> slots(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const bool inUse = layout[i] == 'C';
        if (inUse) {
            // A slot whose four bytes from offset 24 are zero counts as empty, so one nonzero byte
            // makes a car.
            slots[i].record.bytes()[24] = 0x5E;
        }
        slots[i].record.setCareerInUseFlag(inUse ? 1 : 0);
    }
    return slots;
}

constexpr SlotButtonStates kAllOff{};
constexpr SlotButtonStates kAllOn{true, true, true, true, true};

TEST(SlotButtonRules, MyCars) {
    const auto slots = garage("CC-CCCCCCCCCCCCCCCCC");
    EXPECT_EQ(slotButtonStates(core::Garage::MyCars, slots, 0), (SlotButtonStates{true, true, false, true, true}));
    EXPECT_EQ(slotButtonStates(core::Garage::MyCars, slots, 19), (SlotButtonStates{true, true, true, false, true}));
    EXPECT_EQ(slotButtonStates(core::Garage::MyCars, slots, 1), kAllOn);
    EXPECT_EQ(slotButtonStates(core::Garage::MyCars, slots, 2), kAllOff);
}

TEST(SlotButtonRules, CareerProtectsTheFirstSlotAndTheLastCar) {
    // In "--C--" the only car in use is selected and the second button goes off; in "C---C"
    // another car remains, so it stays on, and the fourth goes off because index 4 is the last
    // slot.
    const std::tuple<const char*, std::size_t, SlotButtonStates> cases[] = {
        {"CC---", 0, {true, false, false, false, true}},
        {"CC---", 1, kAllOn},
        {"CC---", 2, kAllOff},
        {"--C--", 2, {true, false, true, true, true}},
        {"C---C", 4, {true, true, true, false, true}},
        {"----C", 4, {true, false, true, false, true}},
    };
    for (const auto& [layout, selected, expected] : cases) {
        EXPECT_EQ(slotButtonStates(core::Garage::Career, garage(layout), selected), expected)
            << layout << " slot " << selected + 1;
    }
}

}  // namespace
}  // namespace pitvault::uirules
