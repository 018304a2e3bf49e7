#pragma once

#include <string>
#include <string_view>

namespace pitvault::files {

// A run keeps the files of the rows dragged out of its window in one folder of the system's temporary folder,
// "pitvault-drag-{process id}-{six letters or digits}", and removes it as it ends.
inline constexpr std::string_view kDragFolderPrefix = "pitvault-drag-";

// This run's folder name, its last six letters left as "XXXXXX" for the maker of the folder to choose.
std::string dragFolderTemplate();

// Removes the drag folders in `temporaryFolder` that runs ended without removing, as a killed run leaves its own:
// only folders named as above (never a link), owned by this user, whose process no longer runs. Nothing below
// them is followed through a link. Whatever can't be removed stays, unsaid: none of it is a file of the user's.
// On Windows it leaves everything: the temporary folder there is the user's own, which the system's clean-up
// empties.
void removeStaleDragFolders(const std::string& temporaryFolder);

}  // namespace pitvault::files
