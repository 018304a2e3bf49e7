#pragma once

#include "Controls.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "core/GarageSlot.h"

namespace pitvault::app {

// The status line as a newly chosen slot of `garage` leaves it: the details of its build when the
// preset history knows it, else the file line where a build's details or an empty My Cars slot ask for it.
void showSlotDetails(StatusLine& statusLine, const SettingsTables& settings, Garage garage,
                     const core::GarageSlot& slot);

}  // namespace pitvault::app
