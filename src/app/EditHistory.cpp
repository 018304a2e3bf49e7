/*
 * Keeps garage edits as one list split by m_done, with done steps before it and undone ones from
 * it on. Each step stores one garage's slots, and undo and redo swap them with the live ones, so
 * steps must be taken in order.
 */
#include "EditHistory.h"

#include <array>
#include <utility>

namespace pitvault::app {

namespace {

// A step holds the garage's slots of the other side of it: swapping takes the garage across and keeps
// what it leaves for the way back.
EditStep& swapSlots(EditStep& step, core::Garages& garages) {
    std::swap(step.otherSlots, garages.slotsOf(step.garage));
    return step;
}

}  // namespace

std::string slotWords(Garage garage, std::size_t index) {
    return std::string(garageWords(garage)) + " slot " + std::to_string(index + 1);
}

std::string_view garageWords(Garage garage) {
    static constexpr std::array<std::string_view, core::kGarageCount> kGarageWords{"My Cars", "Career"};
    return kGarageWords[core::garageIndex(garage)];
}

void EditHistory::clear() {
    m_steps.clear();
    m_done = 0;
    m_clean = 0;
}

void EditHistory::record(EditStep step) {
    m_steps.resize(m_done);
    // Saved after 5 steps, undone to 3, then edited: the saved state went with steps 4 and 5, so
    // reaching a count of 5 again must not read as clean.
    if (m_clean && *m_clean > m_done) {
        m_clean.reset();
    }
    m_steps.push_back(std::move(step));
    ++m_done;
    if (m_steps.size() > kMaxSteps) {
        m_steps.erase(m_steps.begin());
        --m_done;
        // Dropping the oldest step shifts every count down by one: a clean point of 150 becomes
        // 149, while 0 can no longer be reached.
        if (m_clean) {
            m_clean = *m_clean == 0 ? std::nullopt : std::optional<std::size_t>(*m_clean - 1);
        }
    }
}

void EditHistory::markClean() {
    m_clean = m_done;
}

bool EditHistory::isClean() const {
    return m_clean == m_done;
}

const EditStep* EditHistory::nextUndo() const {
    return m_done == 0 ? nullptr : &m_steps[m_done - 1];
}

const EditStep* EditHistory::nextRedo() const {
    return m_done == m_steps.size() ? nullptr : &m_steps[m_done];
}

const EditStep* EditHistory::undo(core::Garages& garages) {
    if (m_done == 0) {
        return nullptr;
    }
    return &swapSlots(m_steps[--m_done], garages);
}

const EditStep* EditHistory::redo(core::Garages& garages) {
    if (m_done == m_steps.size()) {
        return nullptr;
    }
    return &swapSlots(m_steps[m_done++], garages);
}

}  // namespace pitvault::app
