#pragma once

#include <array>

#include "ModalFormDialog.h"
#include "app/Prompts.h"
#include "uirules/ExportPresetForm.h"

class QButtonGroup;
class QCheckBox;

namespace pitvault::ui {

class RuledLineEdit;

// "Export slot as preset": the preset's name, whether it is a sponsor car, and its performance level.
class ExportPresetDialog final : public ModalFormDialog {
public:
    // `xname` is what the file will name as the car; OK refuses one that the file can't hold.
    ExportPresetDialog(const std::string& defaultName, const std::string& xname, QWidget* parent);

    // The name as typed; the file takes it upper-cased.
    app::PresetExportChoice choice() const;

private:
    void keyReleasedIn(QObject* receiver) override;
    void okClicked() override;

    uirules::ExportPresetForm m_form;
    RuledLineEdit* m_nameEntry;
    QCheckBox* m_sponsorCarCheckbox;
    QButtonGroup* m_levelGroup;
};

}  // namespace pitvault::ui
