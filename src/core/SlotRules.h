#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Garage.h"
#include "GarageSlot.h"
#include "SlotRecord.h"

namespace pitvault::core {

struct PositionIds {
    SlotId slotId;
    SlotId secondSlotId;

    bool operator==(const PositionIds&) const = default;
};

// 20 for My Cars, 5 for Career.
std::size_t garageSlotCount(Garage garage);

// The IDs that number the slot at `index` (counted from 0): "05MC"/"MC05", "12MC"/"MC12", "03CR"/"CR03".
// Every caller counts positions within the garage, so an index past its end is a fault of the program.
PositionIds positionIds(Garage garage, std::size_t index);

// What Clear puts in a slot: zero bytes with the slot flag set, the reset block filled and the garage's kind.
SlotRecord clearedRecord(Garage garage);

// Makes a record belong to a position: its IDs, the slot flag and the garage kind, and in Career the in-use
// flag. A My Cars record keeps its in-use byte as it is.
void writePositionFields(SlotRecord& record, Garage garage, std::size_t index);

// A slot file's record as it lands in the slot at `index`.
SlotRecord importedRecord(const SlotRecord& fromFile, Garage garage, std::size_t index);

// The two things the game needs of its Career garage, each named for its lack: a car in slot 1, and at least one
// car in use.
enum class CareerGarageFault {
    FirstSlotEmpty,
    NoCarInUse,
};

// Why the change that turns the Career garage `before` into `after` (five slots each) can't be made: a need of the
// game that `before` meets and `after` doesn't. A need already unmet is not the change's doing, so it refuses
// nothing, and a car can still go where it mends it. A car is in use when its slot's in-use flag is set; the flag on
// a slot that holds no car counts none.
std::optional<CareerGarageFault> careerChangeFault(const std::vector<GarageSlot>& before,
                                                   const std::vector<GarageSlot>& after);

// The slot commands that the game's rules can keep from a slot: an export of the slot or of its build, Clear, and a
// move to another position.
enum class SlotAction {
    Export,
    Clear,
    Move,
};

// Why the game's rules keep an action from a slot.
enum class SlotRefusal {
    // The slot holds no car: there is nothing to export, clear or move.
    EmptySlot,
    // The game keeps the Career's first car in the first slot: it is neither cleared nor moved away.
    CareerFirstSlot,
    // The game counts the Career's cars by their in-use flags and needs one left.
    LastCareerCarInUse,
};

// Why `action` may not be done to the slot at `index` of `garage`, or nothing when it may. The Career's cars in use
// are counted as the game counts them, by the in-use flags of all five slots whatever they hold: while just one is
// set, no Career slot may be cleared. A move may go anywhere in the garage; keeping to its ends is the mover's part.
std::optional<SlotRefusal> slotActionRefusal(Garage garage, const std::vector<GarageSlot>& slots, std::size_t index,
                                             SlotAction action);

// Takes the entry at `from` out of the garage and puts it in at `to` (for neighbours: the two swap places,
// each with its record and part inventory), then gives every record that has a slot ID the IDs of its new
// position. Records without a slot ID keep their zero bytes. Refuses, changing nothing, when either index is
// past the end or both are the same.
bool moveSlot(std::vector<GarageSlot>& slots, Garage garage, std::size_t from, std::size_t to);

}  // namespace pitvault::core
