/*
 * Builds whole profile images in memory and checks what comes back out of them: the regions that a
 * save writes over the profile, and the full image of a copy under another file name. Both start
 * from the Garages value that readGarages makes of the bytes, so a builder's output passes through
 * garagesOf before anything is compared. The last test covers which file names fit the name field.
 */
#include <gtest/gtest.h>

#include "core/Garages.h"
#include "core/ProfileImage.h"
#include "support/ProfileBuilder.h"

namespace pitvault::core {
namespace {

using test::ProfileBuilder;

// The span has a fixed extent of kSize, so the vector must hold exactly that many bytes: another
// size makes the conversion undefined instead of failing a test.
Garages garagesOf(const files::Bytes& profileBytes) {
    return readGarages(std::span<const std::uint8_t, profile::kSize>(profileBytes));
}

files::Bytes bytesOf(std::string_view text) {
    return files::Bytes(text.begin(), text.end());
}

// Gives the first region that starts exactly at the offset, or null when none does. The pointer
// leads into the caller's vector, which must outlive it.
const files::Region* regionAt(const std::vector<files::Region>& regions, std::size_t offset) {
    for (const files::Region& region : regions) {
        if (region.offset == offset) {
            return &region;
        }
    }
    return nullptr;
}

TEST(Garages, SplitsTheSlotAreaAndWritesItBackUnchanged) {
    const files::Bytes profileBytes = ProfileBuilder()
                                          .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                                          .myCarsSlot(19, "20MC", {1, 2, 3, 4})
                                          .careerSlot(4, "05CR", {9, 8, 7, 6})
                                          .build();
    const Garages garages = garagesOf(profileBytes);
    ASSERT_EQ(garages.slotsOf(core::Garage::MyCars).size(), 20u);
    ASSERT_EQ(garages.slotsOf(core::Garage::Career).size(), 5u);
    EXPECT_EQ(garages.slotsOf(core::Garage::MyCars)[0].record.hashBytes(), (xname::HashBytes{0x5E, 0x37, 0x48, 0xBE}));
    EXPECT_EQ(garages.slotsOf(core::Garage::MyCars)[19].record.hashBytes(), (xname::HashBytes{1, 2, 3, 4}));
    EXPECT_EQ(garages.slotsOf(core::Garage::Career)[4].record.hashBytes(), (xname::HashBytes{9, 8, 7, 6}));
    EXPECT_FALSE(garages.slotsOf(core::Garage::MyCars)[0].partInventory.has_value());
    ASSERT_TRUE(garages.slotsOf(core::Garage::Career)[4].partInventory.has_value());
    EXPECT_EQ(garages.slotsOf(core::Garage::Career)[4].partInventory->back(),
              ProfileBuilder::fillByte(profile::careerSlotOffset(4) + profile::kCareerEntrySize - 1));

    const std::vector<std::uint8_t> area = slotAreaBytes(garages);
    const auto original = profileBytes.begin() + profile::kSlotAreaOffset;
    // With both end iterators given, std::equal also fails on a different length, so a short slot
    // area can't pass as a matching prefix.
    EXPECT_TRUE(std::equal(area.begin(), area.end(), original, original + profile::kSlotAreaSize));
}

// A garage's field takes the ID of its first slot that has one, so with slot 1 blank and 02MC in
// slot 2 the field reads 02MC. Without any ID, My Cars gets four fixed bytes, while Career gets no
// region at all, which the cases write as nullopt.
TEST(Garages, FirstSlotIdFields) {
    struct Case {
        const char* what;
        ProfileBuilder profile;
        files::Bytes myCarsField;
        std::optional<files::Bytes> careerField;
    };
    const auto noIds = [] {
        ProfileBuilder profile;
        for (std::size_t i = 0; i < profile::kMyCarsSlotCount; ++i) {
            profile.myCarsSlot(i, "", {});
        }
        for (std::size_t i = 0; i < profile::kCareerSlotCount; ++i) {
            profile.careerSlot(i, "", {});
        }
        return profile;
    };
    const Case cases[] = {
        {"no ids anywhere", noIds(), files::Bytes{0x16, 0x1E, 0x9B, 0x95}, std::nullopt},
        {"slot 1 cleared, slot 2 holds 02MC", noIds().myCarsSlot(1, "02MC", {}), bytesOf("02MC"), std::nullopt},
        {"career 1 and 3", noIds().careerSlot(0, "01CR", {}).careerSlot(2, "03CR", {}),
         files::Bytes{0x16, 0x1E, 0x9B, 0x95}, bytesOf("01CR")},
        {"career 2 only", noIds().myCarsSlot(4, "05MC", {}).careerSlot(1, "02CR", {}), bytesOf("05MC"),
         bytesOf("02CR")},
    };
    for (const Case& c : cases) {
        const std::vector<files::Region> regions = profileSaveRegions(garagesOf(c.profile.build()));
        const files::Region* myCars = regionAt(regions, profile::kFirstMyCarsIdOffset);
        ASSERT_NE(myCars, nullptr) << c.what;
        EXPECT_EQ(myCars->bytes, c.myCarsField) << c.what;
        const files::Region* career = regionAt(regions, profile::kFirstCareerIdOffset);
        EXPECT_EQ(career ? std::optional(career->bytes) : std::nullopt, c.careerField) << c.what;
        EXPECT_EQ(regions.size(), c.careerField ? 3u : 2u) << c.what;
    }
}

TEST(ProfileImage, CopyCarriesGaragesIdsAndTheNewFileName) {
    const files::Bytes onDisk = ProfileBuilder().build();
    const Garages garages = garagesOf(ProfileBuilder().myCarsSlot(0, "01MC", {1, 1, 1, 1}).build());
    // The field holds seven bytes: ab is padded with five zeros, save1234.bak is cut to save123,
    // and a seven-letter name fills it without a terminator. The explicit length 7 keeps the
    // zeros, at which a view made from the bare literal would stop.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"ab", std::string_view("ab\0\0\0\0\0", 7)},
        {"save1234.bak", "save123"},
        {"1234567", "1234567"},
    };
    for (const auto& [name, field] : names) {
        const files::Bytes copy = profileCopyImage(onDisk, garages, name);
        ASSERT_EQ(copy.size(), profile::kSize);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(copy.data()) + profile::kFileNameFieldOffset, 7),
                  field);
        EXPECT_EQ(copy[profile::myCarsSlotOffset(0) + slot_record::kHashOffset], 1);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(copy.data()) + profile::kFirstMyCarsIdOffset, 4),
                  "01MC");
        // Everything outside the written regions is the file's own.
        EXPECT_EQ(copy[profile::kFileNameFieldOffset + 7], onDisk[profile::kFileNameFieldOffset + 7]);
        EXPECT_EQ(copy[profile::kSlotAreaOffset - 1], onDisk[profile::kSlotAreaOffset - 1]);
        EXPECT_EQ(copy[profile::kFirstCareerIdOffset + 4], onDisk[profile::kFirstCareerIdOffset + 4]);
    }
}

// Just the first seven bytes of the name reach the field, so a character outside ASCII matters
// only when one of its bytes falls among them.
TEST(ProfileImage, OnlyAsciiFileNamesCanBeStored) {
    EXPECT_TRUE(isStorableFileName("save1"));
    EXPECT_TRUE(isStorableFileName("1234567\xC3\xA9"));  // the accent is the eighth character
    EXPECT_FALSE(isStorableFileName("sav\xC3\xA9"));
    EXPECT_FALSE(isStorableFileName("abcdef\xC3\xA9"));  // the accent's first byte is the seventh
    EXPECT_FALSE(isStorableFileName("\xE6\x97\xA5save"));
}

}  // namespace
}  // namespace pitvault::core
