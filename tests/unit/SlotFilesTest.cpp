#include <gtest/gtest.h>

#include "core/SlotFiles.h"

namespace pitvault::core {
namespace {

TEST(SlotFiles, PartInventoryLiesBesideItsSlotFile) {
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

TEST(SlotFiles, OnlyWholeRecordsAndInventoriesAreAccepted) {
    EXPECT_EQ(slotFileSizeProblem(1072), std::nullopt);
    EXPECT_EQ(partInventoryFileSizeProblem(962), std::nullopt);
    for (std::size_t size : {0u, 962u, 1071u, 1073u}) {
        const std::optional<std::string> problem = slotFileSizeProblem(size);
        ASSERT_TRUE(problem.has_value()) << size;
        EXPECT_NE(problem->find("1072 bytes"), std::string::npos) << *problem;
    }
    for (std::size_t size : {961u, 963u, 1072u}) {
        const std::optional<std::string> problem = partInventoryFileSizeProblem(size);
        ASSERT_TRUE(problem.has_value()) << size;
        EXPECT_NE(problem->find("962 bytes"), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace pitvault::core
