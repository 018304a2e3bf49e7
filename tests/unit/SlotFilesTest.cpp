/*
 * Checks how a slot file's path gives the path of its part inventory, comparing each table row's
 * input with the expected result.
 */
#include <gtest/gtest.h>

#include "core/SlotFiles.h"

namespace pitvault::core {
namespace {

TEST(SlotFiles, PartInventoryLiesBesideItsSlotFile) {
    // Only a final .u2cc is swapped, keeping its letter case; a path without it gets .u2ci
    // appended, so car.u2ccx becomes car.u2ccx.u2ci.
    const std::pair<const char*, const char*> cases[] = {
        {"/x/car.u2cc", "/x/car.u2ci"},  {"C:\\Games\\car.u2cc", "C:\\Games\\car.u2ci"},
        {"/x/car.U2CC", "/x/car.U2CI"},  {"/x/car.u2cc.u2cc", "/x/car.u2cc.u2ci"},
        {"/a.u2cc/b", "/a.u2cc/b.u2ci"}, {"/x/car.bin", "/x/car.bin.u2ci"},
        {"/x/car", "/x/car.u2ci"},       {"/x/car.u2ccx", "/x/car.u2ccx.u2ci"},
    };
    for (const auto& [slotFile, inventory] : cases) {
        EXPECT_EQ(partInventoryPath(slotFile), inventory) << slotFile;
    }
}

}  // namespace
}  // namespace pitvault::core
