#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <memory>

#include "FileChooser.h"
#include "app/Prompts.h"

class QWidget;

namespace pitvault::ui {

// The program's file choosers and message boxes, modal over the main window once it exists.
class QtPrompts final : public app::Prompts {
public:
    // The parent is not owned and must outlive every prompt shown over it. runProgram sets it only
    // after startUp(), so a prompt raised during start-up has no parent.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    // The chooser that `request` asks for, ready to be shown.
    std::unique_ptr<QFileDialog> buildFileDialog(const app::FileChooserRequest& request, QFileDialog::AcceptMode mode);
    // The folder chooser that `request` asks for, ready to be shown.
    std::unique_ptr<QFileDialog> buildFolderDialog(const app::FolderChooserRequest& request);
    // A box that shows `text` as written, ready to be shown.
    std::unique_ptr<QMessageBox> buildMessageBox(QMessageBox::Icon icon, const std::string& title,
                                                 const std::string& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) const;

    std::string chooseFileToOpen(const app::FileChooserRequest& request) override;
    std::string chooseFileToSave(const app::FileChooserRequest& request) override;
    std::string chooseFolder(const app::FolderChooserRequest& request) override;
    void showError(const std::string& title, const std::string& text) override;
    void showInformation(const std::string& title, const std::string& text) override;
    app::Answer askYesNoCancel(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    app::ChangedFileAnswer askReloadOverwriteCancel(const std::string& title, const std::string& text) override;
    bool askReloadOrKeep(const std::string& title, const std::string& text) override;
    app::SaveThereAnswer askSaveThereOrAsChosen(const std::string& title, const std::string& text) override;
    bool askMoveAsideOrQuit(const std::string& title, const std::string& text) override;
    std::optional<app::XnameFields> addXnameDialog(const app::AddXnameOpening& opening,
                                                   const app::StoreXnameFields& store) override;
    std::optional<app::PresetExportChoice> exportPresetDialog(const std::string& defaultName,
                                                              const std::string& xname) override;
    std::optional<app::PerformanceChoice> importPerformanceDialog(const std::string& detectedLevelName) override;
    std::optional<std::string> changeSerializedXnameDialog(const std::string& currentXname, const std::string& newXname,
                                                           const app::ApplySerializedXname& apply) override;
    std::optional<std::size_t> restoreBackupDialog(const std::vector<app::BackupRow>& rows) override;

private:
    // The path `dialog` was left with; empty when the user cancelled.
    static std::string chosenPath(QFileDialog& dialog);
    QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const std::string& title, const std::string& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);

    // Null until setParentWindow is called; Qt then shows the dialogs as windows of their own.
    QWidget* m_parent = nullptr;
    // Every chooser opens as the user left the last one.
    ChooserLook m_chooserLook;
};

}  // namespace pitvault::ui
