#include "EditStateDisplay.h"

#include <optional>
#include <string>

#include "files/PathText.h"

namespace pitvault::app {

void showEditState(View& view, const ProfileDocument& profile) {
    const EditHistory& history = profile.history();
    const auto what = [](const EditStep* step) { return step ? std::optional(step->what) : std::nullopt; };
    view.setEditSteps(what(history.nextUndo()), what(history.nextRedo()));
    view.setDocument(profile.isOpen()
                         ? std::optional(std::string(files::lastPathComponent(profile.path(), files::hostPlatform())))
                         : std::nullopt,
                     profile.isDirty());
}

}  // namespace pitvault::app
