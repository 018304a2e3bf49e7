#pragma once

#include "ModalFormDialog.h"
#include "app/Prompts.h"
#include "uirules/SerializedXnameForm.h"

namespace pitvault::ui {

class RuledLineEdit;

// "Change serialized preset XNAME": the new XNAME for the car that a serialized preset names; OK hands it to
// `apply`, which rewrites the file.
class SerializedXnameDialog final : public ModalFormDialog {
public:
    SerializedXnameDialog(const std::string& currentXname, const std::string& newXname, app::ApplySerializedXname apply,
                          QWidget* parent);

    std::string newXname() const { return m_form.newXname(); }

private:
    void keyReleasedIn(QObject* receiver) override;
    void okClicked() override;

    uirules::SerializedXnameForm m_form;
    app::ApplySerializedXname m_apply;
    RuledLineEdit* m_newXnameEntry;
};

}  // namespace pitvault::ui
