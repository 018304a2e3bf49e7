#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"

namespace pitvault::app {
namespace {

const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};

// My Cars 1 holds a car and My Cars 2 is empty. Every Career slot holds a car; only the slots of `inUse` (indexes)
// have their in-use flag, byte 1069 of the record, set.
files::Bytes guardedProfile(std::initializer_list<std::size_t> inUse = {1}) {
    files::Bytes bytes = test::ProfileBuilder()
                             .myCarsSlot(0, "01MC", kSkyline)
                             .myCarsSlot(1, "", {})
                             .careerSlot(0, "01CR", kSkyline)
                             .careerSlot(1, "02CR", kSkyline)
                             .build();
    for (std::size_t slot = 0; slot < 5; ++slot) {
        bytes[23705 + slot * 2034] = std::ranges::find(inUse, slot) != inUse.end() ? 1 : 0;
    }
    return bytes;
}

struct Load {
    const char* name;
    // Runs after the profile was opened and the slot chosen.
    std::function<void(test::AppHarness&)> run;
};

struct Guarded {
    Garage garage;
    int row;
    Command command;
    SlotButton button;
    const char* why;
};

const Load kLoads[] = {
    {"Open", [](test::AppHarness& h) { h.openProfileFrom("/p/save1"); }},
    {"Reload", [](test::AppHarness& h) { h.app.run(Command::ReloadProfile); }},
    {"the game's save, followed",
     [](test::AppHarness& h) {
         files::Bytes saved = guardedProfile();
         saved[1196 + 1072 - 1] ^= 0xFF;  // the last byte of My Cars 1's record
         h.fs.put("/p/save1", saved);
         h.watcher.notice();
         h.timers.advance(500);
     }},
};

const Guarded kGuarded[] = {
    {Garage::Career, 0, Command::ClearSlot, SlotButton::ClearSlot,
     "Career slot 1 can't be cleared: the game needs a car there"},
    {Garage::Career, 0, Command::MoveSlotDown, SlotButton::MoveSlotDown, "Career slot 1 stays where it is"},
    {Garage::Career, 2, Command::ClearSlot, SlotButton::ClearSlot,
     "Slot 3 can't be cleared: only one Career car is in use"},
    {Garage::MyCars, 1, Command::ClearSlot, SlotButton::ClearSlot, "Slot 2 is empty"},
    {Garage::MyCars, 1, Command::ExportSlot, SlotButton::ExportSlot, "Slot 2 is empty"},
    {Garage::MyCars, 1, Command::ExportPreset, SlotButton::ExportPreset, "Slot 2 is empty"},
    {Garage::MyCars, 1, Command::MoveSlotUp, SlotButton::MoveSlotUp, "Slot 2 is empty"},
};

// Whatever load brought the slot in, its buttons follow the selection rules, and a key that reaches the command
// anyway is refused with the reason, changing nothing and asking nothing.
TEST(SlotRulesAfterLoads, EveryLoadLeavesNoCommandOnASlotTheRulesProtect) {
    for (const Load& load : kLoads) {
        for (const Guarded& guarded : kGuarded) {
            SCOPED_TRACE(std::string(load.name) + ", " + guarded.why);
            test::AppHarness h;
            h.fs.put("/p/save1", guardedProfile());
            h.app.activeTab(guarded.garage);
            h.openProfileFrom("/p/save1");
            h.choose(guarded.garage, guarded.row);
            load.run(h);
            ASSERT_EQ(h.view.documentName, "save1");
            // What the load read.
            const files::Bytes loaded = h.fs.contents("/p/save1");
            const std::size_t choosers = h.prompts.chooserRequests.size();

            EXPECT_FALSE((h.view.slotButtonEnabled[{guarded.garage, guarded.button}]));
            h.app.run(guarded.command);

            EXPECT_FALSE(h.view.documentModified);
            EXPECT_EQ(h.prompts.chooserRequests.size(), choosers);
            EXPECT_TRUE(h.prompts.boxes.empty());
            EXPECT_EQ(h.view.statusText, guarded.why);
            EXPECT_EQ(test::slotAreaOf(h.savedProfile()), test::slotAreaOf(loaded));
        }
    }
}

// The rules still let everything else through: a load turns on what the chosen slot allows in the profile it reads.
TEST(SlotRulesAfterLoads, ALoadTurnsOnWhatTheChosenSlotAllows) {
    test::AppHarness h;
    h.fs.put("/p/save1", guardedProfile());
    h.app.activeTab(Garage::Career);
    h.openProfileFrom("/p/save1");
    h.choose(Garage::Career, 2);
    ASSERT_FALSE((h.view.slotButtonEnabled[{Garage::Career, SlotButton::ClearSlot}]));
    h.fs.put("/p/save1", guardedProfile({1, 2}));
    h.openProfileFrom("/p/save1");

    EXPECT_TRUE((h.view.slotButtonEnabled[{Garage::Career, SlotButton::ClearSlot}]));
    EXPECT_TRUE((h.view.slotButtonEnabled[{Garage::Career, SlotButton::MoveSlotUp}]));
    EXPECT_TRUE((h.view.slotButtonEnabled[{Garage::MyCars, SlotButton::ExportSlot}]));
    h.app.run(Command::ClearSlot);
    EXPECT_TRUE(h.view.documentModified);
    EXPECT_EQ(h.view.rows[Garage::Career][2], "(empty)");
}

}  // namespace
}  // namespace pitvault::app
