// Save killed at any step of its write into the profile: the process ends there, and whatever it wrote is what
// the disk keeps. The write in place must leave the profile old or new as a whole, never the slot area of one save
// beside the first-slot ID fields of the other.
#include <gtest/gtest.h>
#include <string>

#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace pitvault::app {
namespace {

using test::AppHarness;
using test::ProfileBuilder;

const std::string kProfile = "/p/save1";
const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};

// The process ends: nothing after the step runs.
struct Killed {};

// A profile whose first slots Save moves, so that the slot area and both first-slot ID fields change.
const files::Bytes kOpened = ProfileBuilder()
                                 .myCarsSlot(1, "02MC", kSkyline)
                                 .careerSlot(0, "01CR", kSkyline)
                                 .careerSlot(1, "02CR", kSkyline)
                                 .build();

void openAndMoveFirstSlots(AppHarness& h) {
    h.fs.put(kProfile, kOpened);
    h.openProfileFrom(kProfile);
    h.app.activeTab(Garage::MyCars);
    h.choose(Garage::MyCars, 1);
    h.app.run(Command::MoveSlotUp);
}

TEST(KilledSave, LeavesTheOldProfileOrTheNewOneWhole) {
    AppHarness unkilled;
    openAndMoveFirstSlots(unkilled);
    unkilled.app.run(Command::SaveProfile);
    const files::Bytes saved = unkilled.fs.contents(kProfile);
    // The move changes the slot area, from byte 1196, and the first-slot ID fields at 44415 and 50639.
    ASSERT_NE(saved, kOpened);
    int killedInTheWrite = 0;
    for (int step = 1;; ++step) {
        ASSERT_LE(step, 300) << "Save never stops stepping";
        SCOPED_TRACE("killed right before step " + std::to_string(step));
        AppHarness h;
        openAndMoveFirstSlots(h);
        h.fs.beforeStep(step, [] { throw Killed{}; });
        bool killed = false;
        try {
            h.app.run(Command::SaveProfile);
        } catch (const Killed&) {
            killed = true;
        }
        if (!killed) {
            break;
        }
        const files::Bytes& onDisk = h.fs.contents(kProfile);
        EXPECT_TRUE(onDisk == kOpened || onDisk == saved) << "the profile holds parts of both saves";
        killedInTheWrite += onDisk == saved ? 1 : 0;
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(killedInTheWrite, 0) << "no kill came after the write";
}

}  // namespace
}  // namespace pitvault::app
