#pragma once

#include <QFileDialog>

#include "app/Prompts.h"

class QWidget;

namespace pitvault::ui {

// The program's file choosers and message boxes, modal over the main window once it exists.
class QtPrompts final : public app::Prompts {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    std::string chooseFileToOpen(const app::FileChooserRequest& request) override;
    std::string chooseFileToSave(const app::FileChooserRequest& request) override;
    void showError(const std::string& title, const std::string& text) override;
    void showInformation(const std::string& title, const std::string& text) override;
    app::Answer askYesNoCancel(const std::string& title, const std::string& text) override;
    std::optional<app::XnameEntry> addXnameDialog(const app::AddXnameOpening& opening,
                                                  const app::StoreXnameEntry& store) override;
    std::optional<app::PresetExportChoice> exportPresetDialog(const std::string& defaultName,
                                                              const std::string& xname) override;
    std::optional<int> importPresetPerfLvDialog(const std::string& detectedLevelName) override;
    std::optional<std::string> changeSerializedXnameDialog(const std::string& currentXname, const std::string& newXname,
                                                           const app::ApplySerializedXname& apply) override;

private:
    std::string chooseFile(const app::FileChooserRequest& request, QFileDialog::AcceptMode mode);

    QWidget* m_parent = nullptr;
};

}  // namespace pitvault::ui
