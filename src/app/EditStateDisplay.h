#pragma once

#include "EditHistory.h"
#include "ProfileModel.h"
#include "View.h"

namespace pitvault::app {

// Undo and Redo say what they would do, or are off, and the window names the open file and whether it
// has unsaved changes.
void showEditState(View& view, const ProfileModel& profile, const EditHistory& history);

}  // namespace pitvault::app
