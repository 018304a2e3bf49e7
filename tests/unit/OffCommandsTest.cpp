#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "support/AppHarness.h"
#include "support/SampleProfile.h"

namespace pitvault::app {
namespace {

// A command whose control is off, reached by its key all the same: where the user stands, the command, the button
// that is off for it (none for Restore backup, a menu entry) and what the status line says.
struct OffCommand {
    bool profileOpen;
    Garage garage;
    int row;
    Command command;
    std::optional<SlotButton> button;
    const char* why;
};

constexpr const char* kOpenFirst = "Open a profile first: Ctrl+O";
constexpr const char* kSlot2Empty = "Slot 2 is empty";

// In the sample profile My Cars slot 2 is empty and Career slot 1 holds a car; no backup of it is kept.
const OffCommand kOffCommands[] = {
    {false, Garage::MyCars, 0, Command::ExportSlot, SlotButton::ExportSlot, kOpenFirst},
    {false, Garage::MyCars, 0, Command::ImportSlot, SlotButton::ImportSlot, kOpenFirst},
    {false, Garage::MyCars, 0, Command::ClearSlot, SlotButton::ClearSlot, kOpenFirst},
    {false, Garage::Career, 0, Command::MoveSlotUp, SlotButton::MoveSlotUp, kOpenFirst},
    {false, Garage::MyCars, 0, Command::MoveSlotDown, SlotButton::MoveSlotDown, kOpenFirst},
    {false, Garage::MyCars, 0, Command::ExportPreset, SlotButton::ExportPreset, kOpenFirst},
    {false, Garage::Career, 0, Command::ImportPreset, SlotButton::ImportPreset, kOpenFirst},
    {false, Garage::MyCars, 0, Command::RestoreBackup, std::nullopt, kOpenFirst},
    {true, Garage::Career, 0, Command::ClearSlot, SlotButton::ClearSlot,
     "Career slot 1 can't be cleared: the game needs a car there"},
    {true, Garage::Career, 0, Command::MoveSlotDown, SlotButton::MoveSlotDown, "Career slot 1 stays where it is"},
    {true, Garage::MyCars, 1, Command::ExportSlot, SlotButton::ExportSlot, kSlot2Empty},
    {true, Garage::MyCars, 1, Command::ClearSlot, SlotButton::ClearSlot, kSlot2Empty},
    {true, Garage::MyCars, 1, Command::MoveSlotUp, SlotButton::MoveSlotUp, kSlot2Empty},
    {true, Garage::MyCars, 1, Command::MoveSlotDown, SlotButton::MoveSlotDown, kSlot2Empty},
    {true, Garage::MyCars, 1, Command::ExportPreset, SlotButton::ExportPreset, kSlot2Empty},
    {true, Garage::MyCars, 1, Command::RestoreBackup, std::nullopt,
     "No backup of save1 yet: one is made before every save"},
};

// The command changes nothing and asks nothing, not even about unsaved changes; its reason stays on the status line
// for five seconds, then the file line is back.
TEST(OffCommands, AKeyOfACommandThatIsOffSaysWhyOnTheStatusLine) {
    for (const OffCommand& off : kOffCommands) {
        SCOPED_TRACE(off.why);
        test::AppHarness h;
        h.fs.put("/p/save1", test::sampleProfile());
        std::string fileLine;
        if (off.profileOpen) {
            h.openProfileFrom("/p/save1");
            // Unsaved changes elsewhere: a command that is off asks nothing about them.
            h.changeMyCarsRecord(4, 100, 0xEE);
            fileLine = h.view.statusText;
        }
        h.app.activeTab(off.garage);
        h.choose(off.garage, off.row);
        const test::EditorShown before = h.editorShown();
        const std::size_t choosers = h.prompts.chooserRequests.size();
        const std::size_t boxes = h.prompts.boxes.size();
        if (off.button) {
            EXPECT_FALSE((h.view.slotButtonEnabled[{off.garage, *off.button}]));
        } else {
            EXPECT_FALSE(h.app.restoreBackupAvailable());
        }

        h.app.run(off.command);

        EXPECT_EQ(h.view.statusText, off.why);
        EXPECT_EQ(h.prompts.chooserRequests.size(), choosers);
        EXPECT_EQ(h.prompts.boxes.size(), boxes);
        EXPECT_TRUE(h.prompts.backupListings.empty());
        EXPECT_EQ(h.editorShown(), before);
        h.timers.advance(4999);
        EXPECT_EQ(h.view.statusText, off.why);
        h.timers.advance(1);
        EXPECT_EQ(h.view.statusText, fileLine);
    }
}

}  // namespace
}  // namespace pitvault::app
