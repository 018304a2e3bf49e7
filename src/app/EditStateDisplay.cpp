/*
 * Passes the view the texts of the next undo and redo steps, each empty when there is none, and
 * the open file's name without its folders, empty when the profile has no path.
 */
#include "EditStateDisplay.h"

#include <optional>
#include <string>

#include "files/PathText.h"

namespace pitvault::app {

void showEditState(View& view, const ProfileModel& profile, const EditHistory& history) {
    const auto what = [](const EditStep* step) { return step ? std::optional(step->what) : std::nullopt; };
    view.setEditSteps(what(history.nextUndo()), what(history.nextRedo()));
    view.setDocument(profile.path
                         ? std::optional(std::string(files::lastPathComponent(*profile.path, files::hostPlatform())))
                         : std::nullopt,
                     profile.dirty);
}

}  // namespace pitvault::app
