/*
 * Checks the rules of the add-XNAME dialog in two stages, with no window involved. First, what the
 * caller knows is turned into an opening: the message, the two prefilled fields and a flag for
 * preset imports. A form built from such an opening is then driven as a user would, by setting a
 * field and asking for the hash, the OK state, the mismatch note or the final check. The openings
 * given to the form are written out by hand, so a fault in the first stage doesn't spread to the
 * tests of the second.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "support/ResultText.h"
#include "uirules/AddXnameForm.h"
#include "uirules/AddXnameOpening.h"

namespace pitvault::uirules {
namespace {

constexpr const char* kEnter = "Please enter the XNAME and hash to add.\n";
constexpr const char* kUnknownCar =
    "Car XNAME does not exist in current lists, please add them.\nEnter the XNAME and hash to add.\n";

// Stands in for the lookup of known names. "(empty)" is in the set so that an empty slot isn't
// taken for an unknown car and its text isn't offered as a hash.
bool isKnown(std::string_view name) {
    // The transparent comparator lets contains take the string_view without building a string.
    static const std::set<std::string, std::less<>> known{"SKYLINE", "(empty)"};
    return known.contains(name);
}

// A slot's text is used only while a garage is shown and no preset name is given: with the flag
// false, "0x12345678" is dropped, and with preset "rx7" the name wins and the hash field stays
// empty. An empty preset name falls back to the slot but still counts as an import.
TEST(AddXnameOpening, EachCallerOpensTheDialogItsOwnWay) {
    const struct {
        const char* what;
        AddXnameCaller caller;
        AddXnameOpening opening;
    } cases[] = {
        {"Tools entry, no profile open, unknown slot left over",
         {false, std::nullopt, "0x12345678"},
         {kEnter, "", "", false}},
        {"Tools entry, slot shows a known XNAME", {true, std::nullopt, "SKYLINE"}, {kEnter, "", "", false}},
        {"Tools entry, empty slot", {true, std::nullopt, "(empty)"}, {kEnter, "", "", false}},
        {"Tools entry or preset export, slot shows its hash text",
         {true, std::nullopt, "0x12345678"},
         {kUnknownCar, "", "0x12345678", false}},
        {"preset import, unknown XNAME", {true, "rx7", "SKYLINE"}, {kUnknownCar, "rx7", "", true}},
        {"preset import, unknown XNAME wins over the slot's hash text",
         {true, "rx7", "0x12345678"},
         {kUnknownCar, "rx7", "", true}},
        {"preset import, empty XNAME, slot shows its hash text",
         {true, "", "0x12345678"},
         {kUnknownCar, "", "0x12345678", true}},
        {"preset import, empty XNAME, slot shows a known XNAME", {true, "", "SKYLINE"}, {kEnter, "", "", true}},
        {"no garage shown, preset XNAME", {false, "rx7", "0x12345678"}, {kEnter, "rx7", "", true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addXnameOpening(c.caller, isKnown), c.opening) << c.what;
    }
}

TEST(AddXnameForm, OpensWithOkDisabledUnlessAPresetImportGaveTheName) {
    const AddXnameForm tools({kUnknownCar, "", "0x12345678", false});
    EXPECT_EQ(tools.hashText(), "0x12345678");
    EXPECT_FALSE(tools.okEnabled());

    // No hash is passed in, so the form must work it out from the name as it opens.
    const AddXnameForm import({kUnknownCar, "mycar", "", true});
    EXPECT_EQ(import.xname(), "mycar");
    EXPECT_EQ(import.hashText(), "0x9B294E03");
    EXPECT_TRUE(import.okEnabled());

    // The import flag alone doesn't enable OK; without a name the slot's hash is kept and OK stays
    // off.
    const AddXnameForm nameless({kUnknownCar, "", "0x12345678", true});
    EXPECT_EQ(nameless.hashText(), "0x12345678");
    EXPECT_FALSE(nameless.okEnabled());
}

TEST(AddXnameForm, HashFollowsTheNameAsStoredAndAnEmptyNameKeepsIt) {
    AddXnameForm form({kUnknownCar, "", "0x12345678", false});
    form.generateHashString();
    EXPECT_EQ(form.hashText(), "0x12345678");

    // The name is stored upper-cased, so "rx7" is the game's RX7, not the hash of the lower-case text.
    form.setXname("rx7");
    form.generateHashString();
    EXPECT_EQ(form.hashText(), "0x00DC0000");

    // A hash typed by hand is replaced as long as a name is present.
    form.setHashText("5e3748be");
    form.generateHashString();
    EXPECT_EQ(form.hashText(), "0x00DC0000");

    // With the name gone there is nothing to hash, so the last result stays instead of being
    // cleared.
    form.setXname("");
    form.generateHashString();
    EXPECT_EQ(form.hashText(), "0x00DC0000");
}

// The note compares hash values, not their text: "0x00dc0000" matches RX7 despite its lower-case
// digits. An empty name gives no note, nor does a form opened without a slot hash.
TEST(AddXnameForm, ANameWhoseHashIsNotTheSlotsIsNoted) {
    // RX7's hash is 0x00DC0000.
    const struct {
        const char* slotHash;
        const char* xname;
        std::string note;
    } cases[] = {
        {"0x00DC0000", "", ""},
        {"0x00DC0000", "rx",
         "The hash of RX is 0xA9060000, not the slot's 0x00DC0000: the XNAME is probably mistyped."},
        // The note is shown on one line; a typed line feed is written out.
        {"0x00DC0000", "r\nx",
         "The hash of R\\u000AX is 0x13D20000, not the slot's 0x00DC0000: the XNAME is probably mistyped."},
        {"0x00DC0000", "rx7", ""},
        {"0x00dc0000", "RX7", ""},
        {"", "rx", ""},
    };
    for (const auto& c : cases) {
        AddXnameForm form({kUnknownCar, "", c.slotHash, false});
        // Wrapped in a string because comparing two char pointers would compare addresses.
        EXPECT_EQ(form.watchesSlotHash(), std::string(c.slotHash) != "") << c.xname;
        form.setXname(c.xname);
        EXPECT_EQ(form.slotHashNote(), c.note) << c.slotHash << " / " << c.xname;
    }
}

// One form goes through all the steps, so OK must also turn off again when either field is
// emptied.
TEST(AddXnameForm, OkNeedsBothFields) {
    AddXnameForm form({kEnter, "", "", false});
    const struct {
        const char* xname;
        const char* hash;
        bool enabled;
    } steps[] = {{"SKYLINE", "", false},
                 {"SKYLINE", "0x5E3748BE", true},
                 {"", "0x5E3748BE", false},
                 {"SKYLINE", "0x5E3748BE", true},
                 {"SKYLINE", "", false}};
    for (const auto& step : steps) {
        form.setXname(step.xname);
        form.setHashText(step.hash);
        form.addXnameOkToggle();
        EXPECT_EQ(form.okEnabled(), step.enabled) << step.xname << " / " << step.hash;
    }
}

// Size is judged by value, not by digit count: "0000000001" has ten digits and passes, while
// "100000000" is one more than 0xFFFFFFFF and is refused. A hash that isn't the name's own is
// accepted here, as MYCAR with RX7's hash shows.
TEST(AddXnameForm, OkRefusesWhatTheUserTableCannotHold) {
    const char* notHex = "The hash must be a hexadecimal number, such as 0x5E3748BE.";
    const char* tooBig = "The hash must fit in 32 bits, up to 0xFFFFFFFF.";
    const struct {
        const char* xname;
        const char* hash;
        std::optional<std::string> refusal;
    } cases[] = {
        {"MYCAR", "0x00DC0000", std::nullopt},
        {"mycar", "5e3748be", std::nullopt},
        {"MYCAR", "1", std::nullopt},
        {"MYCAR", "0X5E3748BE", std::nullopt},
        {"MYCAR", "0000000001", std::nullopt},
        {"MYCAR", "0xFFFFFFFF", std::nullopt},
        {"MYCAR", "x", notHex},
        {"MYCAR", "0x", notHex},
        {"MYCAR", "5E 37", notHex},
        {"MYCAR", "x5E", notHex},
        {"MYCAR", "", notHex},
        {"MYCAR", "100000000", tooBig},
        {"MYCAR", "FFFFFFFFFF", tooBig},
        {"", "0x00DC0000", "Enter the car's XNAME."},
        {"RXé", "0x00DC0000", "The XNAME may hold ASCII characters only, as the game's files do."},
    };
    for (const auto& c : cases) {
        AddXnameForm form({kEnter, c.xname, c.hash, false});
        EXPECT_EQ(test::failureText(form.checkOk()), c.refusal) << c.xname << " / " << c.hash;
    }
}

}  // namespace
}  // namespace pitvault::uirules
