/*
 * Runs the Add XNAME command against a fake file system and scripted dialog entries, and follows
 * an entry to the user's settings file, the name shown for a hash and the rows of an open profile.
 * What the dialog offers when it opens depends on the selected slot. A refused entry leaves the
 * dialog open and the next queued one is tried, so one run of the command can use several.
 */
#include <gtest/gtest.h>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/SettingsText.h"

namespace pitvault::app {
namespace {

const std::string kUserFile = "Pitvault_userXnames.json";

std::string textOf(const files::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class XnameCommands : public ::testing::Test {
protected:
    // Slot 0 holds 0x5E3748BE, already known as SKYLINE, and slot 1 holds 0xAB0102CD, which has no
    // name until a test adds one. The four bytes read in order as the digits of the hash.
    void openSample() {
        h.fs.put("/p/save1", test::ProfileBuilder()
                                 .myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE})
                                 .myCarsSlot(1, "02MC", {0xAB, 0x01, 0x02, 0xCD})
                                 .build());
        h.openProfileFrom("/p/save1");
    }

    test::AppHarness h;
};

// The entry is stored in one spelling whatever was typed: myCar becomes MYCAR, and ab0102cd gains
// its 0x and capital digits.
TEST_F(XnameCommands, WithoutAProfileTheDialogLooksAtNoGarage) {
    h.app.activeTab(Garage::Career);
    h.prompts.xnameEntries.push_back(XnameFields{"myCar", "ab0102cd"});
    h.app.run(Command::AddXname);

    ASSERT_EQ(h.prompts.addXnameOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.addXnameOpenings[0].message, "Please enter the XNAME and hash to add.\n");
    EXPECT_EQ(h.prompts.addXnameOpenings[0].hashText, "");
    EXPECT_EQ(textOf(h.fs.contents(kUserFile)), test::withLineEnds("{\n    \"MYCAR\": \"0xAB0102CD\"\n}"));
    EXPECT_EQ(h.view.rowFills, 0);
    EXPECT_EQ(h.app.selection().activeList(), Garage::Career);
    EXPECT_EQ(h.nameShownFor({0xAB, 0x01, 0x02, 0xCD}), "MYCAR");
}

TEST_F(XnameCommands, ASlotShowingItsHashOffersThatHashAndIsNamedAtOnce) {
    openSample();
    h.app.activeTab(Garage::MyCars);
    h.choose(Garage::MyCars, 1);
    h.prompts.xnameEntries.push_back(XnameFields{"NEWCAR", "0xAB0102CD"});
    h.app.run(Command::AddXname);

    ASSERT_EQ(h.prompts.addXnameOpenings.size(), 1u);
    EXPECT_EQ(h.prompts.addXnameOpenings[0].message,
              "Car XNAME does not exist in current lists, please add them.\nEnter the XNAME and hash to add.\n");
    EXPECT_EQ(h.prompts.addXnameOpenings[0].hashText, "0xAB0102CD");
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], "NEWCAR");

    // A known car selected: nothing is offered.
    h.choose(Garage::MyCars, 0);
    h.app.run(Command::AddXname);
    EXPECT_EQ(h.prompts.addXnameOpenings[1].message, "Please enter the XNAME and hash to add.\n");
    EXPECT_EQ(h.prompts.addXnameOpenings[1].hashText, "");
}

TEST_F(XnameCommands, AnEntryThatCantBeStoredKeepsTheDialogOpenAndChangesNothing) {
    h.fs.put(kUserFile, files::Bytes{'{', '}'});
    // The new text is put in place by a rename, so this failure leaves the old file whole. The
    // name must not stay in memory either, which is why the hash is still shown at the end.
    h.fs.failRename(kUserFile, "No space left on device");
    h.prompts.xnameEntries.push_back(XnameFields{"MYCAR", "0x00000001"});
    h.app.run(Command::AddXname);
    ASSERT_EQ(h.prompts.xnameRefusals.size(), 1u);
    EXPECT_NE(h.prompts.xnameRefusals[0].find("No space left on device"), std::string::npos);
    EXPECT_EQ(textOf(h.fs.contents(kUserFile)), "{}");
    EXPECT_EQ(h.nameShownFor({0x00, 0x00, 0x00, 0x01}), "0x00000001");
}

TEST_F(XnameCommands, TheGamesOwnCarsAreNotTaughtAgainButAUsersEntryStaysAsWritten) {
    // Written by hand: the hash of the lower-case name, kept as the user wrote it.
    const std::string_view handWritten = R"({"RX7": "0x40680100"})";
    h.fs.put(kUserFile, files::Bytes(handWritten.begin(), handWritten.end()));
    openSample();
    // The single run below uses up all four: three are refused in turn and the last is stored.
    h.prompts.xnameEntries = {XnameFields{"rx7", "0x00DC0000"}, XnameFields{"MYCAR", "5e3748be"},
                              XnameFields{"MYCAR", "0"}, XnameFields{"MYCAR", "0xAB0102CD"}};
    h.app.run(Command::AddXname);

    EXPECT_EQ(h.prompts.xnameRefusals,
              (std::vector<std::string>{"RX7 is already known, with hash 0x00DC0000.",
                                        "The hash 0x5E3748BE belongs to SKYLINE, a car Pitvault already knows.",
                                        "The hash 0x00000000 stands for an empty slot and can't name a car."}));
    // Adding MYCAR writes the whole file anew, so the hand-written RX7 entry has to pass through
    // with its hash unchanged.
    EXPECT_EQ(textOf(h.fs.contents(kUserFile)),
              test::withLineEnds("{\n    \"MYCAR\": \"0xAB0102CD\",\n    \"RX7\": \"0x40680100\"\n}"));
    EXPECT_EQ(h.view.rows[Garage::MyCars][1], "MYCAR");
}

}  // namespace
}  // namespace pitvault::app
