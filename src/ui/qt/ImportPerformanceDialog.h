#pragma once

#include <string>
#include <vector>

#include "ModalFormDialog.h"
#include "app/Prompts.h"

class QButtonGroup;

namespace pitvault::ui {

// "Import preset to slot": which performance data the imported preset gives the slot.
class ImportPerformanceDialog final : public ModalFormDialog {
public:
    // `detectedLevelName` names the level that the preset file itself gives.
    ImportPerformanceDialog(const std::string& detectedLevelName, QWidget* parent);

    app::PerformanceChoice choice() const;

private:
    void okClicked() override;

    // The choice of each radio button, by its id in the group.
    std::vector<app::PerformanceChoice> m_choices;
    QButtonGroup* m_choiceGroup;
};

}  // namespace pitvault::ui
