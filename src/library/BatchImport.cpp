/*
 * Picks the slots for a batch import all or nothing, changing none of them.
 */
#include "BatchImport.h"

namespace pitvault::library {

Result<std::vector<std::size_t>, TooFewEmptySlots> batchImportSlots(const std::vector<core::GarageSlot>& slots,
                                                                    std::size_t selected, std::size_t count) {
    std::vector<std::size_t> empty;
    for (std::size_t index = selected; index < slots.size(); ++index) {
        if (slots[index].record.isEmpty()) {
            empty.push_back(index);
        }
    }
    if (empty.size() < count) {
        return fail(TooFewEmptySlots{empty.size()});
    }
    // The first `count` are kept: with slots 2, 4 and 5 empty, two cars get 2 and 4.
    empty.resize(count);
    return empty;
}

}  // namespace pitvault::library
