#pragma once

#include <cstddef>
#include <vector>

#include "core/GarageSlot.h"
#include "result/Result.h"

namespace pitvault::library {

// Why the cars can't all go in: how many empty slots there are from the selected one on.
struct TooFewEmptySlots {
    std::size_t emptySlots = 0;

    bool operator==(const TooFewEmptySlots&) const = default;
};

// The slots, in order, that `count` cars imported at once go into: the empty slots (core::SlotRecord::isEmpty) from
// the one at `selected` on; none at all when there are fewer than `count` of them. Only empty slots are taken, and
// a car put into an empty Career slot can only meet what the game needs there (core::careerChangeFault: a car in
// slot 1, one car in use), so no Career rule is asked here; each car still goes through the slot import's own
// checks.
Result<std::vector<std::size_t>, TooFewEmptySlots> batchImportSlots(const std::vector<core::GarageSlot>& slots,
                                                                    std::size_t selected, std::size_t count);

}  // namespace pitvault::library
