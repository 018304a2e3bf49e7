/*
 * Checks the rules for what may be written to, moved between or taken out of garage slots, calling
 * the core functions directly on records built in memory. Import and clear are judged byte by
 * byte: a patterned record goes in, and a list of differing offsets shows what was touched. The
 * Career rules are judged on garages spelled as short strings, so a table row shows the state
 * before and after. Moves run on garages whose records carry a mark of their starting position,
 * which tells where a record ended up apart from the IDs it was given. No state passes from one
 * test to the next.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

#include "core/SlotRules.h"

namespace pitvault::core {
namespace {

// A record whose every byte differs from its neighbours, as a slot file of the game would be.
SlotRecord patternedRecord(std::uint8_t seed) {
    SlotRecord record;
    for (std::size_t i = 0; i < 1072; ++i) {
        // The sum wraps at 256, so neighbours differ by 13 and the pattern repeats after 256
        // bytes. With seed 0x80, byte 0 is 0x80, byte 1 is 0x8D and byte 1069 is 0xC9.
        record.bytes()[i] = static_cast<std::uint8_t>(i * 13 + seed);
    }
    return record;
}

// The string is built from a range, not from a C string, so zero bytes stay in it and a zeroed ID
// can't pass for a shorter text. The range must lie inside the record.
std::string textAt(const SlotRecord& record, std::size_t offset, std::size_t length) {
    return std::string(record.bytes().begin() + static_cast<std::ptrdiff_t>(offset),
                       record.bytes().begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// The offsets at which two records differ.
std::vector<std::size_t> changedBytes(const SlotRecord& before, const SlotRecord& after) {
    // The offsets come out in ascending order, so a test can compare them with a literal list.
    // Only a changed value counts: writing the value a byte already had leaves no trace here.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < 1072; ++i) {
        if (before.bytes()[i] != after.bytes()[i]) {
            changed.push_back(i);
        }
    }
    return changed;
}

TEST(SlotRules, ImportWritesThePositionFieldsAndNothingElse) {
    struct Case {
        Garage garage;
        std::size_t index;
        const char* slotId;
        const char* secondSlotId;
        std::uint8_t garageKind;
    };
    const Case cases[] = {
        {Garage::MyCars, 0, "01MC", "MC01", 2}, {Garage::MyCars, 8, "09MC", "MC09", 2},
        {Garage::MyCars, 9, "10MC", "MC10", 2}, {Garage::MyCars, 19, "20MC", "MC20", 2},
        {Garage::Career, 2, "03CR", "CR03", 4}, {Garage::Career, 4, "05CR", "CR05", 4},
    };
    for (const Case& c : cases) {
        // With this seed none of the bytes at the position fields already holds the value import
        // should put there: byte 8 is 0xE8, byte 12 is 0x1C and byte 1069 is 0xC9. A field that
        // import skipped would therefore fail its check.
        const SlotRecord fromFile = patternedRecord(0x80);
        const SlotRecord imported = importedRecord(fromFile, c.garage, c.index);
        const std::string where = std::string(c.slotId);
        EXPECT_EQ(textAt(imported, 0, 4), c.slotId) << where;
        EXPECT_EQ(textAt(imported, 4, 4), c.secondSlotId) << where;
        EXPECT_EQ(imported.bytes()[8], 1) << where;
        EXPECT_EQ(imported.bytes()[12], c.garageKind) << where;
        const bool career = c.garage == Garage::Career;
        // My Cars leaves the Career in-use byte as the file has it.
        EXPECT_EQ(imported.bytes()[1069], career ? 1 : fromFile.bytes()[1069]) << where;
        // Bytes 0 to 3 and 4 to 7 are the two IDs, 8 and 12 the single-byte fields checked above.
        // Bytes 9 to 11 are left out on purpose, so an import that wrote byte 8 or 12 as something
        // wider would be caught.
        std::vector<std::size_t> allowed{0, 1, 2, 3, 4, 5, 6, 7, 8, 12};
        if (career) {
            allowed.push_back(1069);
        }
        for (std::size_t offset : changedBytes(fromFile, imported)) {
            EXPECT_NE(std::ranges::find(allowed, offset), allowed.end()) << where << " changed byte " << offset;
        }
    }
}

TEST(SlotRulesDeathTest, PositionsPastTheGarageHaveNoIds) {
    // Indexes count from 0, so 20 and 5 are the first ones past garages of 20 and 5 slots. The
    // death is expected in debug builds only; with NDEBUG defined the macro just runs the call.
    EXPECT_DEBUG_DEATH(static_cast<void>(positionIds(Garage::MyCars, 20)), "");
    EXPECT_DEBUG_DEATH(static_cast<void>(positionIds(Garage::Career, 5)), "");
}

TEST(SlotRules, ClearedRecord) {
    for (const auto& [garage, kind] : {std::pair{Garage::MyCars, 2}, std::pair{Garage::Career, 4}}) {
        const SlotRecord cleared = clearedRecord(garage);
        for (std::size_t i = 0; i < 1072; ++i) {
            // A cleared record is not all zeros: byte 8 stays 1, byte 12 keeps the garage kind,
            // and bytes 856 to 1060, both ends included, are 0x64. Both IDs and the in-use byte
            // 1069 are zero, so a cleared Career slot no longer counts as in use.
            const std::uint8_t expected = i == 8 ? 1 : i == 12 ? kind : (i >= 856 && i <= 1060) ? 0x64 : 0;
            ASSERT_EQ(cleared.bytes()[i], expected) << "byte " << i << " of garage kind " << kind;
        }
    }
}

// A Career garage written as one letter a slot: C a car in use, c a car not in use, E an empty slot flagged in
// use, e an empty slot not in use.
std::vector<GarageSlot> careerGarage(std::string_view slots) {
    std::vector<GarageSlot> garage(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto& bytes = garage[i].record.bytes();
        if (slots[i] == 'C' || slots[i] == 'c') {
            // This one byte, the first of the hash, is all that sets a slot with a car apart from
            // an empty one in these garages.
            bytes[24] = 0x5E;
        }
        // The flag is set independently of the car, which is how E comes to be an empty slot that
        // is still flagged.
        bytes[1069] = slots[i] == 'C' || slots[i] == 'E' ? 1 : 0;
    }
    return garage;
}

// A fault is what the change takes away, so both garages matter: a need counts only if the garage
// before met it. In "cCccc" to "cEccc" slot 2 keeps its flag but loses its car, which leaves no
// car in use and is a fault. From "ccccc" to the same garage is none, as no car was in use to
// begin with.
TEST(SlotRules, ACareerChangeIsRefusedForWhatItTakesFromTheGame) {
    using enum CareerGarageFault;
    const struct {
        const char* before;
        const char* after;
        std::optional<CareerGarageFault> fault;
    } cases[] = {
        {"CCccc", "ECccc", FirstSlotEmpty},
        {"CCccc", "eCccc", FirstSlotEmpty},
        // Both taken at once: slot 1 is told first.
        {"Ccccc", "Ecccc", FirstSlotEmpty},
        {"cCccc", "cEccc", NoCarInUse},
        {"cCccc", "ccccc", NoCarInUse},
        {"CCccc", "CEccc", std::nullopt},
        {"cCccc", "cCEcc", std::nullopt},
        {"cCccc", "cccCc", std::nullopt},
        // A need the garage already went without is not the change's to meet.
        {"eCccc", "eCEcc", std::nullopt},
        {"ccccc", "cEccc", std::nullopt},
        {"ECccc", "ECccC", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(careerChangeFault(careerGarage(c.before), careerGarage(c.after)), c.fault)
            << c.before << " to " << c.after;
    }
}

// Emptiness is told before the first-slot rule: moving slot 1 of "eCccc" gives EmptySlot, not
// CareerFirstSlot. Clearing is refused when exactly one flag is set, even if the slot to clear is
// not the flagged one, as in "cEccc" with index 2. With no flag set, as in "ccccc", there is
// nothing left to protect. A move keeps the number of flags, so the last car in use may still
// move.
TEST(SlotRules, AnActionOnASlotIsRefusedForTheGamesNeeds) {
    using enum SlotAction;
    using enum SlotRefusal;
    // The letters of careerGarage, in My Cars too, where only the cars count.
    const struct {
        Garage garage;
        const char* slots;
        std::size_t index;
        SlotAction action;
        std::optional<SlotRefusal> refusal;
    } cases[] = {
        {Garage::MyCars, "cE", 1, Export, EmptySlot},
        {Garage::MyCars, "cC", 0, Clear, std::nullopt},
        {Garage::MyCars, "cC", 0, Move, std::nullopt},
        {Garage::Career, "eCccc", 0, Move, EmptySlot},
        {Garage::Career, "Ccccc", 0, Export, std::nullopt},
        {Garage::Career, "CCccc", 0, Clear, CareerFirstSlot},
        {Garage::Career, "CCccc", 0, Move, CareerFirstSlot},
        {Garage::Career, "cCccc", 1, Clear, LastCareerCarInUse},
        {Garage::Career, "cCccc", 1, Move, std::nullopt},
        {Garage::Career, "CCccc", 1, Clear, std::nullopt},
        {Garage::Career, "ccccc", 3, Clear, std::nullopt},
        // The flags are counted as the game counts them, whatever their slots hold.
        {Garage::Career, "cEccc", 2, Clear, LastCareerCarInUse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotActionRefusal(c.garage, careerGarage(c.slots), c.index, c.action), c.refusal)
            << c.slots << " slot " << c.index + 1;
    }
}

class SlotMoves : public ::testing::Test {
protected:
    // A My Cars garage where every slot holds its own IDs and a hash naming its original position.
    std::vector<GarageSlot> myCars() {
        std::vector<GarageSlot> slots(20);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i].record = importedRecord(patternedRecord(static_cast<std::uint8_t>(i)), Garage::MyCars, i);
            // The hash is set after the import, since the import returns a whole new record. Its
            // first byte is the starting position counted from 1, so a 5 found at index 3 means
            // the car of slot 5 went there.
            slots[i].record.setHashBytes({static_cast<std::uint8_t>(i + 1), 0, 0, 0});
        }
        return slots;
    }
};

TEST_F(SlotMoves, SlotFiveUpSwapsWithSlotFourAndBothTakeTheirNewIds) {
    std::vector<GarageSlot> slots = myCars();
    slots[11].record.setSlotId({'9', '9', 'M', 'C'});  // a stale ID is put right too
    slots[12].record.setSlotId({0, 'M', 'C', 0});      // IDs that begin with zero bytes are IDs too
    slots[13].record.setSlotId({0, 0, 0, '1'});
    // Taken after the odd IDs are planted and before the move, so later differences are the move's
    // alone.
    const std::vector<GarageSlot> before = slots;

    // Positions count from 0 here: from 4 to 3 is slot 5 going up to slot 4.
    ASSERT_TRUE(moveSlot(slots, Garage::MyCars, 4, 3));

    EXPECT_EQ(slots[3].record.hashBytes()[0], 5);
    EXPECT_EQ(textAt(slots[3].record, 0, 8), "04MCMC04");
    EXPECT_EQ(slots[4].record.hashBytes()[0], 4);
    EXPECT_EQ(textAt(slots[4].record, 0, 8), "05MCMC05");
    EXPECT_EQ(textAt(slots[11].record, 0, 8), "12MCMC12");
    EXPECT_EQ(textAt(slots[12].record, 0, 8), "13MCMC13");
    EXPECT_EQ(textAt(slots[13].record, 0, 8), "14MCMC14");
    // Only the IDs change: the rest of each record is the one it had.
    EXPECT_EQ(changedBytes(before[4].record, slots[3].record), (std::vector<std::size_t>{1, 7}));
    // 04MCMC04 becomes 05MCMC05, so only the last digit of each ID differs, at offsets 1 and 7.
    // The tens digit and the letters are written with the same values.
    EXPECT_EQ(changedBytes(before[3].record, slots[4].record), (std::vector<std::size_t>{1, 7}));
    // The ends of the garage, the neighbours of the swapped pair and one slot further on. Their
    // IDs were right already, so they must come out unchanged; slots 12 to 14 are left out because
    // the move corrects theirs.
    for (std::size_t i : {0u, 2u, 5u, 10u, 19u}) {
        EXPECT_EQ(slots[i].record, before[i].record) << i;
    }
}

TEST_F(SlotMoves, ACareerSlotTakesItsPartInventoryAlong) {
    std::vector<GarageSlot> slots(5);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].record = importedRecord(patternedRecord(static_cast<std::uint8_t>(i)), Garage::Career, i);
        slots[i].partInventory.emplace();
        // A different fill for each slot shows whose inventory is whose: after the swap, 0xA2 must
        // lie at index 1 and 0xA1 at index 2.
        slots[i].partInventory->fill(static_cast<std::uint8_t>(0xA0 + i));
    }
    ASSERT_TRUE(moveSlot(slots, Garage::Career, 1, 2));
    EXPECT_EQ(textAt(slots[1].record, 0, 8), "02CRCR02");
    EXPECT_EQ(slots[1].partInventory->front(), 0xA2);
    EXPECT_EQ(textAt(slots[2].record, 0, 8), "03CRCR03");
    EXPECT_EQ(slots[2].partInventory->back(), 0xA1);
}

TEST_F(SlotMoves, TheLastPositionTakesItsIdsToo) {
    std::vector<GarageSlot> slots = myCars();
    ASSERT_TRUE(moveSlot(slots, Garage::MyCars, 19, 18));
    // The car that was pushed down from index 18 carries mark 19 and now holds the last position.
    EXPECT_EQ(slots[19].record.hashBytes()[0], 19);
    EXPECT_EQ(textAt(slots[19].record, 0, 8), "20MCMC20");

    std::vector<GarageSlot> career(5);
    for (std::size_t i = 0; i < career.size(); ++i) {
        career[i].record = importedRecord(patternedRecord(static_cast<std::uint8_t>(i)), Garage::Career, i);
        career[i].partInventory.emplace();
    }
    // The other direction: here the moved car itself lands in the last position.
    ASSERT_TRUE(moveSlot(career, Garage::Career, 3, 4));
    EXPECT_EQ(textAt(career[4].record, 0, 8), "05CRCR05");
}

TEST_F(SlotMoves, AClearedSlotMovesDownAndKeepsItsZeroIds) {
    std::vector<GarageSlot> slots = myCars();
    slots[2].record = clearedRecord(Garage::MyCars);
    ASSERT_TRUE(moveSlot(slots, Garage::MyCars, 3, 2));
    EXPECT_EQ(textAt(slots[2].record, 0, 8), "03MCMC03");
    EXPECT_EQ(slots[2].record.hashBytes()[0], 4);
    // The cleared record is compared whole, so the move must not give it 04MC and MC04. A slot
    // whose IDs are all zero stays without them, while the car that took its place gets the IDs of
    // slot 3.
    EXPECT_EQ(slots[3].record, clearedRecord(Garage::MyCars));
}

TEST_F(SlotMoves, MovesPastTheEndsAreRefused) {
    const std::vector<GarageSlot> original = myCars();
    // The cast of -1 is what index 0 minus 1 gives in an unsigned type, a huge number, so the
    // upper bound has to catch it. The pairs cover a target past either end, a source past the
    // end, and a move onto itself.
    const std::pair<std::size_t, std::size_t> refused[] = {
        {0, static_cast<std::size_t>(-1)},  // slot 1 up
        {19, 20},                           // slot 20 down
        {20, 19},
        {7, 7},
    };
    for (const auto& [from, to] : refused) {
        std::vector<GarageSlot> slots = original;
        EXPECT_FALSE(moveSlot(slots, Garage::MyCars, from, to)) << from << " to " << to;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].record, original[i].record) << from << " to " << to;
        }
    }
}

}  // namespace
}  // namespace pitvault::core
