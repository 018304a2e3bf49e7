/*
 * Checks the byte form in which one slot travels, with its garage, index, source path and optional
 * part inventory. Slots are encoded and decoded back to equal values, and then one good encoding
 * is spoiled in a single way at a time, which the decoder must answer with no slot at all.
 */
#include <functional>
#include <gtest/gtest.h>

#include "core/SlotTransfer.h"

namespace pitvault::core {
namespace {

std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The value wraps at 256 and neighbours differ by 7, so a field read one byte off does not
        // compare equal.
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

SlotTransfer careerSlot() {
    return {.garage = Garage::Career,
            .index = 4,
            .sourceProfile = "/home/p/Sav\xC3\xA9",
            .record = pattern(1072, 1),
            .partInventory = pattern(962, 2)};
}

TEST(SlotTransfer, ASlotComesOutAsItWentIn) {
    const SlotTransfer myCars{.garage = Garage::MyCars,
                              .index = 19,
                              .sourceProfile = "C:\\Users\\p\\save",
                              .record = pattern(1072, 3),
                              .partInventory = std::nullopt};
    // The window that shows the path writes out what could break or turn its line; the path itself travels whole.
    SlotTransfer oddPath = careerSlot();
    oddPath.sourceProfile = "/p/two\nlines\x1B[2J\xE2\x80\xAE\xFF";
    for (const SlotTransfer& slot : {myCars, careerSlot(), oddPath}) {
        const std::vector<std::uint8_t> bytes = encodeSlotTransfer(slot);
        // The inventory takes room only when there is one. The My Cars slot with its path of 15
        // bytes makes 1108 bytes, the Career slot with 13 makes 2068.
        EXPECT_EQ(bytes.size(), 16 + 2 + 1072 + 1 + (slot.partInventory ? 962 : 0) + 2 + slot.sourceProfile.size());
        EXPECT_EQ(decodeSlotTransfer(bytes), slot);
    }
}

TEST(SlotTransfer, AnythingButAWholeWellFormedSlotIsNone) {
    const std::vector<std::uint8_t> good = encodeSlotTransfer(careerSlot());
    // If the unspoiled bytes were refused too, the refusals below would prove nothing.
    ASSERT_TRUE(decodeSlotTransfer(good).has_value());
    // Offsets in the Career slot above: magic 0..15, garage 16, index 17, record 18..1089, inventory flag 1090,
    // inventory 1091..2052, path length 2053..2054, path from 2055.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"another magic", [](auto& b) { b[15] = '2'; }},
        {"a third garage", [](auto& b) { b[16] = 2; }},
        {"Career slot 6", [](auto& b) { b[17] = 5; }},
        {"My Cars slot 21", [](auto& b) { b[16] = 0, b[17] = 20; }},
        {"an inventory flag of 2", [](auto& b) { b[1090] = 2; }},
        {"cut in the record", [](auto& b) { b.resize(1000); }},
        {"cut in the inventory", [](auto& b) { b.resize(2000); }},
        {"without the path length", [](auto& b) { b.resize(2054); }},
        {"a path longer than given", [](auto& b) { b.push_back('x'); }},
        {"a path shorter than given", [](auto& b) { b.pop_back(); }},
        {"a path of 4097 bytes",
         [](auto& b) {
             // The old path is cut off and its length rewritten low byte first: 0x01, 0x10 is
             // 0x1001, or 4097. As many bytes follow, so length and content agree and only the
             // limit on the path can refuse it.
             b.resize(2055);
             b[2053] = 0x01, b[2054] = 0x10;
             b.resize(2055 + 4097, 'a');
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(decodeSlotTransfer(bytes).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace pitvault::core
