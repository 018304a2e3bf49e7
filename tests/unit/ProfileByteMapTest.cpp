/*
 * Checks the byte positions of a 54966-byte profile from both sides: reading garages out of it and
 * writing them back into a copy. A patterned profile is parsed by readGarages; the first test
 * compares what the records return with the raw bytes, while the other two edit slots, pass the
 * garages to profileCopyImage and look at the result. The positions are written out as plain
 * numbers, so a position that moves in the code under test shows up as a failure here.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "core/Garages.h"
#include "core/ProfileImage.h"

namespace pitvault::core {
namespace {

// Every byte of the profile carries a value derived from its own position, so reading one byte too early or
// too late gives another value.
files::Bytes patternedProfile() {
    files::Bytes bytes(54966);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 7 is odd, so the values go through all 256 byte values before they repeat, and two
        // places less than 256 bytes apart differ. Byte 0 holds 3, byte 1 holds 10, and byte 1196
        // holds 183 (8375 & 0xFF).
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xFF);
    }
    return bytes;
}

std::string textAt(const files::Bytes& bytes, std::size_t offset, std::size_t length) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

TEST(ProfileByteMap, EachFieldIsReadFromItsPlaceInTheProfile) {
    struct Field {
        const char* name;
        // Counted from the start of the slot's record, so one table serves both garages.
        std::size_t recordOffset;
        std::function<std::uint8_t(const SlotRecord&)> read;
    };
    const Field fields[] = {
        {"slot ID", 0, [](const SlotRecord& r) { return r.slotId()[0]; }},
        {"slot ID end", 3, [](const SlotRecord& r) { return r.slotId()[3]; }},
        {"second slot ID", 4, [](const SlotRecord& r) { return r.secondSlotId()[0]; }},
        {"garage kind", 12, [](const SlotRecord& r) { return r.garageKind(); }},
        {"hash first", 24, [](const SlotRecord& r) { return r.hashBytes()[0]; }},
        {"hash last", 27, [](const SlotRecord& r) { return r.hashBytes()[3]; }},
        {"preset data first", 28, [](const SlotRecord& r) { return r.presetData()[0]; }},
        {"preset data last", 775, [](const SlotRecord& r) { return r.presetData()[747]; }},
        {"career in-use", 1069, [](const SlotRecord& r) { return r.careerInUseFlag(); }},
        {"last byte", 1071, [](const SlotRecord& r) { return r.bytes()[1071]; }},
    };
    const files::Bytes bytes = patternedProfile();
    const Garages garages = readGarages(std::span<const std::uint8_t, 54966>(bytes));
    const auto checkRecord = [&](const SlotRecord& record, std::size_t start, const std::string& slot) {
        for (const Field& field : fields) {
            EXPECT_EQ(field.read(record), bytes[start + field.recordOffset]) << slot << ", " << field.name;
        }
    };
    // The records lie back to back: slot 20 starts at 1196 + 19 * 1072 = 21564 and ends at 22636,
    // where the Career slots begin.
    for (std::size_t n = 1; n <= 20; ++n) {
        checkRecord(garages.slotsOf(core::Garage::MyCars)[n - 1].record, 1196 + (n - 1) * 1072,
                    "My Cars " + std::to_string(n));
    }
    for (std::size_t n = 1; n <= 5; ++n) {
        // A Career slot is a 1072-byte record followed by 962 bytes of part inventory, 2034 in
        // all. The inventory therefore runs from offset 1072 to 2033, and slot 5 ends at 32806.
        const std::size_t start = 22636 + (n - 1) * 2034;
        const GarageSlot& slot = garages.slotsOf(core::Garage::Career)[n - 1];
        checkRecord(slot.record, start, "Career " + std::to_string(n));
        EXPECT_EQ(slot.partInventory->front(), bytes[start + 1072]) << n;
        EXPECT_EQ(slot.partInventory->back(), bytes[start + 2033]) << n;
    }
}

TEST(ProfileByteMap, SavedFieldsLandInTheirPlaces) {
    const files::Bytes original = patternedProfile();
    Garages garages = readGarages(std::span<const std::uint8_t, 54966>(original));
    // The pattern leaves bytes in every slot ID. With all of them cleared first, the two IDs set
    // below are the only ones left, and so the ones that reach the separate ID fields at 44415 and
    // 50639, although they belong to the third Career slot and the second My Cars slot.
    for (GarageSlot& slot : garages.slotsOf(core::Garage::MyCars)) {
        slot.record.setSlotId({});
    }
    for (GarageSlot& slot : garages.slotsOf(core::Garage::Career)) {
        slot.record.setSlotId({});
    }
    garages.slotsOf(core::Garage::MyCars)[1].record.setSlotId({'0', '2', 'M', 'C'});
    garages.slotsOf(core::Garage::Career)[2].record.setSlotId({'0', '3', 'C', 'R'});
    garages.slotsOf(core::Garage::Career)[2].record.setHashBytes({0xA1, 0xA2, 0xA3, 0xA4});
    garages.slotsOf(core::Garage::Career)[2].partInventory->back() = 0xEE;

    const files::Bytes copy = profileCopyImage(original, garages, "abcdefghij.sav");

    ASSERT_EQ(copy.size(), 54966u);
    EXPECT_EQ(textAt(copy, 1196 + 1072, 4), "02MC");
    EXPECT_EQ(textAt(copy, 22636 + 2 * 2034, 4), "03CR");
    EXPECT_EQ(textAt(copy, 22636 + 2 * 2034 + 24, 4), "\xA1\xA2\xA3\xA4");
    EXPECT_EQ(copy[22636 + 2 * 2034 + 2033], 0xEE);
    EXPECT_EQ(textAt(copy, 44415, 4), "03CR");
    EXPECT_EQ(textAt(copy, 50639, 4), "02MC");
    EXPECT_EQ(textAt(copy, 53797, 7), "abcdefg");
    // The bytes around the fields are the file's own.
    for (std::size_t untouched : {1195u, 32806u, 44414u, 44419u, 50638u, 50643u, 53796u, 53804u}) {
        // These are the nearest neighbours: the slot area runs from 1196 up to 32806, the ID
        // fields take 4 bytes each (44415 to 44418, 50639 to 50642), and the name takes 7 (53797
        // to 53803).
        EXPECT_EQ(copy[untouched], original[untouched]) << untouched;
    }
}

// The slot flag, the performance block and the reset block are only ever written: what shows they are at their
// places is where the written bytes land in the file.
TEST(ProfileByteMap, WrittenBlocksLandInTheirPlaces) {
    const files::Bytes original = patternedProfile();
    Garages garages = readGarages(std::span<const std::uint8_t, 54966>(original));
    struct Written {
        Garage garage;
        std::size_t index;
        std::size_t start;
    };
    const Written written[] = {{Garage::MyCars, 2, 1196 + 2 * 1072}, {Garage::Career, 3, 22636 + 3 * 2034}};
    std::array<std::uint8_t, slot_record::kPerformanceBlockSize> performance{};
    for (std::size_t i = 0; i < performance.size(); ++i) {
        // Falls by one per byte, from 0xF0 to 0xAD over the 68 bytes between offsets 788 and 856,
        // so a shifted or reversed block compares unequal.
        performance[i] = static_cast<std::uint8_t>(0xF0 - i);
    }
    constexpr std::uint8_t kFill = 0x5A;
    for (const auto& [garage, index, start] : written) {
        SlotRecord& record = garages.slotsOf(garage)[index].record;
        // The complement differs from the original in every bit, so the check below can't pass on
        // a byte that was left as it was.
        record.setSlotFlag(static_cast<std::uint8_t>(~original[start + 8]));
        record.setPerformanceBlock(performance);
        record.fillResetBlock(kFill);
    }

    const files::Bytes copy = profileCopyImage(original, garages, "abcdefghij.sav");

    ASSERT_EQ(copy.size(), 54966u);
    for (const Written& slot : written) {
        const std::size_t start = slot.start;
        const auto at = [&copy, start](std::size_t offset) {
            return copy.begin() + static_cast<std::ptrdiff_t>(start + offset);
        };
        EXPECT_EQ(copy[start + 8], static_cast<std::uint8_t>(~original[start + 8])) << start;
        EXPECT_EQ(files::Bytes(at(788), at(856)), files::Bytes(performance.begin(), performance.end())) << start;
        // Offsets 856 to 1060 are 205 bytes, so a count of 205 means that none was missed. Offset
        // 1061, checked below, is the first one past the block.
        EXPECT_EQ(std::count(at(856), at(1061), kFill), 205) << start;
        // The bytes on either side keep the file's own values.
        for (std::size_t untouched : {7u, 9u, 787u, 1061u}) {
            EXPECT_EQ(copy[start + untouched], original[start + untouched]) << start << "+" << untouched;
        }
    }
}

}  // namespace
}  // namespace pitvault::core
