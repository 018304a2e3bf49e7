/*
 * Checks which name a stored four-byte hash is shown under, and which hash text a name leads to,
 * when built-in and user entries overlap. Tests with user entries pass them to replaceUserXnames
 * as name and hash-text pairs before asking, since the answers depend on that list. The last test
 * needs no catalogue: checkNotBuiltIn judges a proposed pair by itself.
 */
#include <gtest/gtest.h>

#include "support/ResultText.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::xname {
namespace {

TEST(XnameCatalogue, NamesSlotsFromTheirStoredBytes) {
    XnameCatalogue catalogue;
    EXPECT_EQ(catalogue.checkSlotXname({0x5E, 0x37, 0x48, 0xBE}), "SKYLINE");
    EXPECT_EQ(catalogue.checkSlotXname({0, 0, 0, 0}), "(empty)");
    // No entry has this hash, so the slot shows the hash itself: the bytes in stored order, two
    // upper-case digits each.
    EXPECT_EQ(catalogue.checkSlotXname({0xab, 0x01, 0x02, 0xcd}), "0xAB0102CD");
}

TEST(XnameCatalogue, UserEntriesNameUnknownHashes) {
    XnameCatalogue catalogue;
    catalogue.replaceUserXnames({{"MYCAR", "0xAB0102CD"}});
    EXPECT_EQ(catalogue.checkSlotXname({0xab, 0x01, 0x02, 0xcd}), "MYCAR");
    EXPECT_TRUE(catalogue.isKnownXname("MYCAR"));
    EXPECT_TRUE(catalogue.isKnownXname("(empty)"));
    EXPECT_FALSE(catalogue.isKnownXname("mycar"));
}

TEST(XnameCatalogue, HashTextsMustMatchExactly) {
    XnameCatalogue catalogue;
    // Hash texts are compared character by character. The bytes are sought as 0xAB0102CD, so
    // neither the lower-case text nor the one without a prefix is found; entries must be
    // normalised before they get here.
    catalogue.replaceUserXnames({{"LOWER", "0xab0102cd"}, {"NOPREFIX", "AB0102CD"}});
    EXPECT_EQ(catalogue.checkSlotXname({0xab, 0x01, 0x02, 0xcd}), "0xAB0102CD");
}

TEST(XnameCatalogue, SharedHashTextPrefersPeugeotThenUserEntriesInFileOrder) {
    XnameCatalogue catalogue;
    catalogue.replaceUserXnames({
        {"NOTPEUGOT", "0x13E5B272"},
        {"MYSKY", "0x5E3748BE"},
        {"OTHERSKY", "0x5E3748BE"},
    });
    // PEUGOT keeps its name against a user entry, while SKYLINE gives way to one. Of two user
    // entries with the same hash, the earlier wins.
    EXPECT_EQ(catalogue.checkSlotXname({0x13, 0xE5, 0xB2, 0x72}), "PEUGOT");
    EXPECT_EQ(catalogue.checkSlotXname({0x5E, 0x37, 0x48, 0xBE}), "MYSKY");
    EXPECT_EQ(catalogue.checkSlotXname({0xEE, 0x36, 0x02, 0x03}), "IS300");
}

TEST(XnameCatalogue, OnlyTheZeroHashNamesAnEmptySlot) {
    XnameCatalogue catalogue;
    catalogue.replaceUserXnames({{"ZERO", "0x00000000"}, {"(empty)", "0x5E3748BE"}, {"(empty)", "0xAB0102CD"}});
    // The zero hash ignores the user's ZERO, and user entries called (empty) are passed over for
    // other hashes; otherwise an occupied slot would look free.
    EXPECT_EQ(catalogue.checkSlotXname({0, 0, 0, 0}), "(empty)");
    EXPECT_EQ(catalogue.checkSlotXname({0x5E, 0x37, 0x48, 0xBE}), "SKYLINE");
    EXPECT_EQ(catalogue.checkSlotXname({0xab, 0x01, 0x02, 0xcd}), "0xAB0102CD");
}

TEST(XnameCatalogue, TheUsersHashTextWinsForAName) {
    XnameCatalogue catalogue;
    catalogue.replaceUserXnames({{"SKYLINE", "0x00000001"}, {"MYCAR", "0xAB0102CD"}, {"mycar", "0x00000003"}});
    EXPECT_EQ(catalogue.hashTextOf("SKYLINE"), "0x00000001");
    EXPECT_EQ(catalogue.hashTextOf("RX7"), "0x00DC0000");
    EXPECT_EQ(catalogue.hashTextOf("MYCAR"), "0xAB0102CD");
    EXPECT_EQ(catalogue.hashTextOf("OTHER"), std::nullopt);
}

TEST(XnameCatalogue, ANameIsLookedUpAsWrittenThenUpperCased) {
    XnameCatalogue catalogue;
    catalogue.replaceUserXnames({{"MYCAR", "0xAB0102CD"}, {"mycar", "0x00000003"}});
    EXPECT_EQ(catalogue.hashTextOf("rx7"), "0x00DC0000");
    EXPECT_EQ(catalogue.hashTextOf("Skyline"), "0x5E3748BE");
    EXPECT_EQ(catalogue.hashTextOf("mycar"), "0x00000003");
    // No entry is spelt myCar, so the upper-cased MYCAR answers. The name mycar has an entry of
    // its own and is found before any upper-casing.
    EXPECT_EQ(catalogue.hashTextOf("myCar"), "0xAB0102CD");
    EXPECT_EQ(catalogue.hashTextOf("(EMPTY)"), std::nullopt);
}

TEST(XnameCatalogue, TheGamesOwnNamesAndHashesCantBeGivenToAnotherEntry) {
    const struct {
        const char* xname;
        const char* hashText;
        // Holds no value when the pair is accepted. RX7 with its own hash is reported by name, so
        // the name is tested before the hash.
        std::optional<std::string> conflict;
    } cases[] = {
        {"RX7", "0x00DC0000", "RX7 is already known, with hash 0x00DC0000."},
        {"SKYLINE", "0x40680100", "SKYLINE is already known, with hash 0x5E3748BE."},
        {"MYCAR", "0x5E3748BE", "The hash 0x5E3748BE belongs to SKYLINE, a car Pitvault already knows."},
        {"MYCAR", "0x13E5B272", "The hash 0x13E5B272 belongs to PEUGOT, a car Pitvault already knows."},
        {"MYCAR", "0x00000000", "The hash 0x00000000 stands for an empty slot and can't name a car."},
        {"MYCAR", "0x9B294E03", std::nullopt},
        {"RX9", "0x00DC0001", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::failureText(checkNotBuiltIn(c.xname, c.hashText)), c.conflict)
            << c.xname << " / " << c.hashText;
    }
}

}  // namespace
}  // namespace pitvault::xname
