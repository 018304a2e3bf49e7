#pragma once

#include "ModalFormDialog.h"
#include "app/Prompts.h"
#include "uirules/AddXnameForm.h"

class QLabel;

namespace pitvault::ui {

class RuledLineEdit;

// "Add car XNAME and hash": the user types an XNAME, its hash text follows as they type, and OK hands the pair to
// `store`.
class AddXnameDialog final : public ModalFormDialog {
public:
    AddXnameDialog(const app::AddXnameOpening& opening, app::StoreXnameFields store, QWidget* parent);

    // The fields as the user left them; what OK stored once the dialog was accepted.
    app::XnameFields entry() const;

private:
    void keyReleasedIn(QObject* receiver) override;
    void okClicked() override;
    // The note on a typed XNAME whose hash is not the slot's, when the dialog watches for one.
    void showSlotHashNote();

    uirules::AddXnameForm m_form;
    app::StoreXnameFields m_store;
    RuledLineEdit* m_xnameEntry;
    RuledLineEdit* m_hashEntry;
    QLabel* m_slotHashNote = nullptr;
};

}  // namespace pitvault::ui
