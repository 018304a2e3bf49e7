#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "core/Garages.h"

namespace pitvault::app {

// "My Cars slot 9": a slot as the user names it.
std::string slotWords(Garage garage, std::size_t index);
// The garage as the texts name it: "My Cars", "Career".
std::string_view garageWords(Garage garage);

// One garage edit as the user sees it: what it did, and which row holds the slot before and after.
struct EditStep {
    // Says what was done, e.g. "import into My Cars slot 9".
    std::string what;
    Garage garage = Garage::MyCars;
    std::size_t rowBefore = 0;
    std::size_t rowAfter = 0;
    // The garage's slots on the other side of the edit: before it while it is done, after it while it is undone.
    std::vector<core::GarageSlot> otherSlots;
};

// The garage edits since the profile was opened, to be taken back and made again in order, and the point
// in them that the file holds.
class EditHistory {
public:
    // Oldest steps are let go beyond this many; a step holds one garage's slots: 21 KB for My Cars, 10 KB for Career.
    static constexpr std::size_t kMaxSteps = 200;

    // Opened, reloaded or saved as another file: nothing to undo, and the garages are what the file holds.
    void clear();
    // An edit was made; `step.otherSlots` are the slots before it. Steps that were undone can't be redone after it.
    void record(EditStep step);
    // The garages are what the file holds now.
    void markClean();
    // The garages are as the file holds them: no edits since it was read or saved, or each one undone or redone
    // back to there.
    bool isClean() const;

    const EditStep* nextUndo() const;
    const EditStep* nextRedo() const;
    // Puts the slots of the last step done back into `garages` and moves back one step; nullptr with nothing to undo.
    const EditStep* undo(core::Garages& garages);
    // Puts the slots after the next step into `garages` and moves forward one step; nullptr with nothing to redo.
    const EditStep* redo(core::Garages& garages);

private:
    std::vector<EditStep> m_steps;
    // The steps before this one are done, the rest undone.
    std::size_t m_done = 0;
    // The value of m_done at which the garages are what the file holds; empty when no undo or redo leads there.
    std::optional<std::size_t> m_clean = 0;
};

}  // namespace pitvault::app
