#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ModalFormDialog.h"
#include "app/Prompts.h"

class QTreeWidget;

namespace pitvault::ui {

// "Restore backup": the open profile's backups, newest first, each with the slots it would change and
// their cars, wrapped onto as many lines as it takes; Restore takes the highlighted one.
class RestoreBackupDialog final : public ModalFormDialog {
public:
    RestoreBackupDialog(const std::vector<app::BackupRow>& rows, QWidget* parent);

    // The highlighted row; none while no row is.
    std::optional<std::size_t> choice() const;

private:
    void okClicked() override;

    QTreeWidget* m_list;
};

}  // namespace pitvault::ui
