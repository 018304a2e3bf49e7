#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "SlotTarget.h"
#include "View.h"
#include "uirules/SlotButtonRules.h"

namespace pitvault::app {

class ProfileDocument;
class SettingsTables;
class StatusLine;

// What the two lists show and which slot is chosen: the rows, the shown garage and the selected slot of
// each garage. A change of the garages or of the chosen slot goes through here to the slot buttons
// (SlotButtonGate), the build's details (StatusLine::showSlotDetails) and the edit state (EditStateDisplay).
class Selection {
public:
    Selection(ProfileDocument& profile, const SettingsTables& settings, StatusLine& statusLine)
        : m_profile(profile), m_settings(settings), m_statusLine(statusLine) {}
    void attachView(View& view) { m_view = &view; }

    // The garage of the shown tab; none before the first tab is shown, and while the add-XNAME
    // dialog runs without an open profile.
    std::optional<Garage> activeList() const { return m_activeList; }
    void setActiveList(std::optional<Garage> garage) { m_activeList = garage; }

    // The selected slot of the active garage; none without an open profile or shown garage.
    std::optional<SlotTarget> selectedSlot();
    // The selected slot, for a slot command to act on; without an open profile none, and the status line says so.
    // A key reaches a command while its button is off, so the commands ask this themselves.
    std::optional<SlotTarget> commandTarget();

    // A profile is open: its lists and every slot and tool button that needs one come alive.
    void enableProfileControls();
    // After a load or an addition to the XNAME table: both lists anew, the slot buttons as the selection rules set
    // them for the slots the lists now hold, and the edit steps and the file's state.
    void showNewGarages();
    // After a command changed a slot, or the garages were read in again under the selected slots: as
    // showNewGarages, with the selection run for the active garage.
    void showChangedSlot();
    // The user chose `row` in `garage`'s list, where it is highlighted already: it becomes the garage's selected
    // slot, and the selection runs for the active garage.
    void choose(Garage garage, std::size_t row);
    // True, and the status line says why, when the game's rules keep `button`'s command from the target slot.
    bool refusedByRules(const SlotTarget& target, SlotButton button);
    // After a move: as showChangedSlot, the moved slot selected and highlighted at its new row, and the
    // selection run leaving the status line alone, so the move's own message is not replaced by the details.
    void showMovedSlot(Garage garage, std::size_t row);
    // A row picked by a drag or a drop, as a click picks it: its garage's tab in front and active, the row
    // highlighted and selected, the slot buttons set for it.
    void chooseRow(Garage garage, std::size_t row);
    // As a moved slot, on its garage's tab, which becomes the active one.
    void showSlot(Garage garage, std::size_t row);

private:
    // Whether a selection run shows the details of the selected slot's build on the status line.
    enum class Details { Show, Leave };

    // Both lists, My Cars first, and the slot buttons of both garages as the selection rules set them for the
    // slots the lists now hold: after a load or an edit no button stays on for a slot it may not touch.
    void refillLists();
    // What the selection rules allow on the slot the commands would act on in `garage`.
    uirules::SlotButtonStates slotRules(Garage garage) const;
    std::size_t selectedIndex(Garage garage) const;
    std::size_t& selectedIndexOf(Garage garage);
    // The slot buttons of `garage` as the selection rules set them for its selected slot.
    void applySlotRules(Garage garage);
    // The selection run: the rules of the active garage, and the details of its selected slot's build unless
    // `details` leaves the status line alone. Nothing without an open profile or shown garage.
    void runSelection(Details details);

    ProfileDocument& m_profile;
    const SettingsTables& m_settings;
    StatusLine& m_statusLine;
    View* m_view = nullptr;
    std::optional<Garage> m_activeList;
    // Each garage's selected slot, indexed by the garage.
    std::array<std::size_t, core::kGarageCount> m_selectedSlots{};
};

}  // namespace pitvault::app
