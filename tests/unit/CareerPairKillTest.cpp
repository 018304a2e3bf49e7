// A Career export over /x/car.u2cc killed before each of its steps in turn, until a run meets no kill. Whatever
// the kill leaves, with the writer's deletable side files deleted, is the pair as it was or as written, or one of
// them beside side files that hold what their names say; and the next Career import or export of the pair finds
// one whole pair, and no side file of it left.
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

#include "support/AppHarness.h"
#include "support/ProfileSlices.h"
#include "support/SampleProfile.h"

namespace pitvault::app {
namespace {

using Disk = std::map<std::string, files::Bytes>;
using test::careerInventoryOf;
using test::careerRecordOf;
using test::sampleProfile;

const files::Bytes kOldRecord(1072, 0x0C);
const files::Bytes kOldInventory(962, 0x1D);

// What stops the program at the step it reaches.
struct Killed {};

std::optional<files::Bytes> fileIn(const Disk& disk, const std::string& path) {
    const auto found = disk.find(path);
    return found == disk.end() ? std::nullopt : std::optional(found->second);
}

// The folder /x as the player finds it, with the writer's side files deleted, as their names allow.
Disk folderOf(const Disk& disk) {
    Disk folder;
    for (const auto& [path, bytes] : disk) {
        if (path.starts_with("/x/") && !path.ends_with(".pitvault-tmp")) {
            folder[path] = bytes;
        }
    }
    return folder;
}

struct Pair {
    std::optional<files::Bytes> record;
    std::optional<files::Bytes> inventory;
    bool operator==(const Pair&) const = default;
};

Pair pairIn(const Disk& disk) {
    return {fileIn(disk, "/x/car.u2cc"), fileIn(disk, "/x/car.u2ci")};
}

// The sample profile open on the Career tab, `folder` on the disk beside it.
void openWith(test::AppHarness& h, const Disk& folder) {
    h.fs.put("/p/save1", sampleProfile());
    for (const auto& [path, bytes] : folder) {
        h.fs.put(path, bytes);
    }
    h.openProfileFrom("/p/save1");
    h.app.activeTab(Garage::Career);
    h.prompts.boxes.clear();
}

void select(test::AppHarness& h, int row) {
    h.choose(Garage::Career, row);
}

// `command` run on the program opened beside `start`, killed right before its `step`-th step of the disk: the disk
// as the kill left it, or none when the command ended before that step.
std::optional<Disk> killed(const Disk& start, const std::function<void(test::AppHarness&)>& command, int step) {
    test::AppHarness h;
    openWith(h, start);
    Disk atKill;
    h.fs.beforeStep(step, [&h, &atKill] {
        atKill = h.fs.files();
        throw Killed{};
    });
    try {
        command(h);
    } catch (const Killed&) {
        return atKill;
    }
    return std::nullopt;
}

// Career slot 1 exported to /x/car.u2cc.
void exportFirstSlot(test::AppHarness& h) {
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ExportSlot);
}

// /x/car.u2cc imported into Career slot 2.
void importIntoSecondSlot(test::AppHarness& h) {
    select(h, 1);
    h.prompts.fileChoices.push_back("/x/car.u2cc");
    h.app.run(Command::ImportSlot);
}

bool hasSideFile(const Disk& folder) {
    return folder.contains("/x/car.u2ci.pitvault-old") || folder.contains("/x/car.u2cc.pitvault-new");
}

// The folder holds the pair as it was or as written, or one of them beside side files that hold what their names
// say, and nothing else.
void checkFolder(const Disk& folder, const Pair& before, const Pair& written) {
    const Pair now = pairIn(folder);
    if (!hasSideFile(folder)) {
        EXPECT_TRUE(now == before || now == written) << "a slot file beside another car's inventory";
    }
    for (const auto& [path, bytes] : folder) {
        if (path == "/x/car.u2ci.pitvault-old") {
            EXPECT_EQ(bytes, *before.inventory);
        } else if (path == "/x/car.u2cc.pitvault-new") {
            EXPECT_EQ(bytes, *written.record);
        } else {
            EXPECT_TRUE(path == "/x/car.u2cc" || path == "/x/car.u2ci") << path;
        }
    }
}

// The next Career import of the slot file takes one whole pair, and leaves it whole on disk.
void checkImportMakesWhole(const Disk& folder, const Pair& before, const Pair& written) {
    if (!folder.contains("/x/car.u2cc")) {
        return;
    }
    test::AppHarness next;
    openWith(next, folder);
    importIntoSecondSlot(next);
    const Disk after = folderOf(next.fs.files());
    EXPECT_TRUE(pairIn(after) == before || pairIn(after) == written) << "the import left no whole pair";
    EXPECT_FALSE(hasSideFile(after)) << "a side file outlived the import";
    const core::SlotTransfer slot = next.dragged(Garage::Career, 1);
    EXPECT_EQ(test::slice(slot.record, 28, 748), test::slice(*pairIn(after).record, 28, 748))
        << "the import took another record";
    if (pairIn(after).inventory) {
        EXPECT_EQ(slot.partInventory, *pairIn(after).inventory);
    }
}

TEST(CareerPairKill, AnExportKilledAtAnyStepLeavesAPairThatTheNextImportOrExportMakesWhole) {
    const Pair written{careerRecordOf(sampleProfile(), 0), careerInventoryOf(sampleProfile(), 0)};
    const struct {
        const char* what;
        Disk start;
    } starts[] = {
        {"over an older pair", {{"/x/car.u2cc", kOldRecord}, {"/x/car.u2ci", kOldInventory}}},
        {"over a slot file without an inventory", {{"/x/car.u2cc", kOldRecord}}},
        {"into an empty folder", {}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        const Pair before = pairIn(start.start);
        int killPoints = 0;
        for (int step = 1;; ++step) {
            ASSERT_LE(step, 400) << "the export never ends";
            const std::optional<Disk> atKill = killed(start.start, exportFirstSlot, step);
            if (!atKill) {
                break;
            }
            ++killPoints;
            SCOPED_TRACE("export killed before step " + std::to_string(step));
            const Disk folder = folderOf(*atKill);
            checkFolder(folder, before, written);
            checkImportMakesWhole(folder, before, written);

            // The import that puts the folder in order may be killed too: at every step it still holds a pair
            // that the import after it makes whole.
            for (int importStep = 1; hasSideFile(folder); ++importStep) {
                ASSERT_LE(importStep, 400) << "the import never ends";
                const std::optional<Disk> importKilled = killed(folder, importIntoSecondSlot, importStep);
                if (!importKilled) {
                    break;
                }
                SCOPED_TRACE("import killed before step " + std::to_string(importStep));
                checkFolder(folderOf(*importKilled), before, written);
                checkImportMakesWhole(folderOf(*importKilled), before, written);
            }

            // The next export of another car writes its pair whole, and nothing else stays.
            test::AppHarness again;
            openWith(again, folder);
            select(again, 1);
            exportFirstSlot(again);
            EXPECT_EQ(folderOf(again.fs.files()), (Disk{{"/x/car.u2cc", careerRecordOf(sampleProfile(), 1)},
                                                        {"/x/car.u2ci", careerInventoryOf(sampleProfile(), 1)}}));
            EXPECT_TRUE(again.prompts.boxes.empty());
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
        EXPECT_GT(killPoints, 0);
    }
}

}  // namespace
}  // namespace pitvault::app
