#include "QtPrompts.h"

#include <QDir>
#include <QIcon>
#include <QPushButton>
#include <QStringList>

#include "AddXnameDialog.h"
#include "ExportPresetDialog.h"
#include "ImportPerformanceDialog.h"
#include "PathBytes.h"
#include "RestoreBackupDialog.h"
#include "SerializedXnameDialog.h"

namespace pitvault::ui {

namespace {

// "*.*" is how the choosers' callers write "every file"; taken literally it would hide files
// without an extension, and profiles have none.
QString filterPattern(const std::string& pattern) {
    // Only a pattern that is "*.*" as a whole is replaced; one that merely contains it, such as
    // "*.txt *.*", passes through unchanged.
    return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

// The program's icon belongs to the main window alone; a window without an icon of its own would
// take its parent's.
void withoutProgramIcon(QWidget& window) {
    window.setWindowIcon(QIcon());
}

}  // namespace

std::string QtPrompts::chooseFileToOpen(const app::FileChooserRequest& request) {
    return chosenPath(*buildFileDialog(request, QFileDialog::AcceptOpen));
}

std::string QtPrompts::chooseFileToSave(const app::FileChooserRequest& request) {
    return chosenPath(*buildFileDialog(request, QFileDialog::AcceptSave));
}

std::string QtPrompts::chooseFolder(const app::FolderChooserRequest& request) {
    return chosenPath(*buildFolderDialog(request));
}

std::string QtPrompts::chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return pathFromQt(dialog.selectedFiles().constFirst());
}

// Built by hand: the static helpers cannot add a default extension to the chosen name.
std::unique_ptr<QFileDialog> QtPrompts::buildFileDialog(const app::FileChooserRequest& request,
                                                        QFileDialog::AcceptMode mode) {
    // The dialog has two owners, this pointer and m_parent. Deleting it through the pointer also
    // takes it off the parent's list of children, so it is not deleted twice as long as the parent
    // outlives it.
    auto dialog = std::make_unique<FileChooser>(m_parent, displayText(request.title), m_chooserLook);
    withoutProgramIcon(*dialog);
    dialog->setAcceptMode(mode);
    // AnyFile lets the user type a name that does not exist yet, which saving needs; ExistingFile
    // accepts only a file that is there.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.fileTypes.empty()) {
        QStringList filters;
        for (const app::FileType& type : request.fileTypes) {
            // Qt reads the pattern from the parentheses at the end: the label "All files" with
            // "*.*" becomes "All files (*)".
            filters << displayText(type.label) + QStringLiteral(" (") + filterPattern(type.pattern) +
                           QStringLiteral(")");
        }
        dialog->setNameFilters(filters);
    }
    // Without a folder of its own the toolkit would start where the last chooser of the run was.
    dialog->setDirectory(request.startFolder.empty() ? QDir::currentPath() : pathToQt(request.startFolder));
    // Comes after setDirectory, because a suggested name without a folder is looked up in the
    // folder the chooser stands in. When opening, a suggested name is ignored.
    if (mode == QFileDialog::AcceptSave && !request.suggestedName.empty()) {
        dialog->selectFile(pathToQt(request.suggestedName));
    }
    // Qt adds the suffix only to a name without one: with "txt", a typed "notes" comes back as
    // "notes.txt", while "notes.bak" stays as typed.
    if (!request.defaultExtension.empty()) {
        dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    return dialog;
}

// QFileDialog::getExistingDirectory's chooser, built by hand as the file choosers are, so that it opens as the user
// left the last one of the run, and on Windows as Windows' own folder chooser.
std::unique_ptr<QFileDialog> QtPrompts::buildFolderDialog(const app::FolderChooserRequest& request) {
    auto dialog = std::make_unique<FileChooser>(m_parent, displayText(request.title), m_chooserLook);
    withoutProgramIcon(*dialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Without a folder of its own the toolkit would start where the last chooser of the run was.
    dialog->setDirectory(request.startFolder.empty() ? QDir::currentPath() : pathToQt(request.startFolder));
    return dialog;
}

// Plain text always: a path may hold characters that would otherwise be read as markup.
std::unique_ptr<QMessageBox> QtPrompts::buildMessageBox(QMessageBox::Icon icon, const std::string& title,
                                                        const std::string& text, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton) const {
    auto box = std::make_unique<QMessageBox>(icon, displayText(title), displayLines(text), buttons, m_parent);
    withoutProgramIcon(*box);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    return box;
}

QMessageBox::StandardButton QtPrompts::showBox(QMessageBox::Icon icon, const std::string& title,
                                               const std::string& text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) {
    // The cast holds only for boxes made of standard buttons, where exec() returns the button's
    // own value. For added buttons the result has no such meaning, which is why the questions
    // below look at clickedButton() instead. The temporary box lives until the whole expression is
    // done, so through exec().
    return static_cast<QMessageBox::StandardButton>(buildMessageBox(icon, title, text, buttons, defaultButton)->exec());
}

void QtPrompts::showError(const std::string& title, const std::string& text) {
    showBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::showInformation(const std::string& title, const std::string& text) {
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Enter alone answers Yes here, unlike in the other questions, where it picks No, Cancel, keeping
// the changes or quitting.
app::Answer QtPrompts::askYesNoCancel(const std::string& title, const std::string& text) {
    // Escape and the window's close button give the box's Cancel button.
    switch (showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return app::Answer::Yes;
        case QMessageBox::No:
            return app::Answer::No;
        // Whatever is neither Yes nor No counts as Cancel, so no unexpected result can pass for a
        // decision.
        default:
            return app::Answer::Cancel;
    }
}

// No is the default: Enter alone never chooses the riskier answer. Escape and the window's close
// button give the box's No button.
bool QtPrompts::askYesNo(const std::string& title, const std::string& text) {
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// Cancel is the default, so Enter alone neither throws away the changes made here nor the other
// program's. Escape and the window's close button give the box's one button with the reject role.
app::ChangedFileAnswer QtPrompts::askReloadOverwriteCancel(const std::string& title, const std::string& text) {
    // The box owns the buttons added to it, so the pointers compared after exec() are good only
    // while the box is alive.
    const std::unique_ptr<QMessageBox> box =
        buildMessageBox(QMessageBox::Warning, title, text, QMessageBox::NoButton, QMessageBox::NoButton);
    const QPushButton* reload = box->addButton(QStringLiteral("Reload"), QMessageBox::AcceptRole);
    const QPushButton* overwrite = box->addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Has to follow addButton: Qt ignores a default button that is not on the box yet.
    box->setDefaultButton(cancel);
    box->exec();
    if (box->clickedButton() == reload) {
        return app::ChangedFileAnswer::Reload;
    }
    if (box->clickedButton() == overwrite) {
        return app::ChangedFileAnswer::Overwrite;
    }
    return app::ChangedFileAnswer::Cancel;
}

// Keeping is both the default and the one button with the reject role, so Enter, Escape and the
// window's close button all give false. True takes a deliberate choice of Reload.
bool QtPrompts::askReloadOrKeep(const std::string& title, const std::string& text) {
    const std::unique_ptr<QMessageBox> box =
        buildMessageBox(QMessageBox::Warning, title, text, QMessageBox::NoButton, QMessageBox::NoButton);
    const QPushButton* reload = box->addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton* keep = box->addButton(QStringLiteral("Keep my changes"), QMessageBox::RejectRole);
    box->setDefaultButton(keep);
    box->exec();
    return box->clickedButton() == reload;
}

// Cancel is the default, so Enter alone writes nothing where the user did not choose. Escape and the window's close
// button give the box's one button with the reject role.
app::SaveThereAnswer QtPrompts::askSaveThereOrAsChosen(const std::string& title, const std::string& text) {
    const std::unique_ptr<QMessageBox> box =
        buildMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, QMessageBox::NoButton);
    const QPushButton* saveThere = box->addButton(QStringLiteral("Save there"), QMessageBox::AcceptRole);
    const QPushButton* asChosen = box->addButton(QStringLiteral("Save as chosen"), QMessageBox::ActionRole);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->exec();
    if (box->clickedButton() == saveThere) {
        return app::SaveThereAnswer::SaveThere;
    }
    if (box->clickedButton() == asChosen) {
        return app::SaveThereAnswer::AsChosen;
    }
    return app::SaveThereAnswer::Cancel;
}

// Only reports the choice; moving the file or quitting is left to the caller. Enter, Escape and
// the close button all mean Quit, thus false.
bool QtPrompts::askMoveAsideOrQuit(const std::string& title, const std::string& text) {
    const std::unique_ptr<QMessageBox> box =
        buildMessageBox(QMessageBox::Critical, title, text, QMessageBox::NoButton, QMessageBox::NoButton);
    const QPushButton* moveAside = box->addButton(QStringLiteral("Move it aside and start"), QMessageBox::AcceptRole);
    QPushButton* quit = box->addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box->setDefaultButton(quit);
    box->exec();
    return box->clickedButton() == moveAside;
}

std::optional<app::XnameFields> QtPrompts::addXnameDialog(const app::AddXnameOpening& opening,
                                                          const app::StoreXnameFields& store) {
    AddXnameDialog dialog(opening, store, m_parent);
    // Any end other than acceptance gives nullopt, and what was entered goes away with the dialog.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is hidden by now but not yet destroyed, so its entry can still be read.
    return dialog.entry();
}

std::optional<app::PresetExportChoice> QtPrompts::exportPresetDialog(const std::string& defaultName,
                                                                     const std::string& xname) {
    ExportPresetDialog dialog(defaultName, xname, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

std::optional<app::PerformanceChoice> QtPrompts::importPerformanceDialog(const std::string& detectedLevelName) {
    ImportPerformanceDialog dialog(detectedLevelName, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

std::optional<std::string> QtPrompts::changeSerializedXnameDialog(const std::string& currentXname,
                                                                  const std::string& newXname,
                                                                  const app::ApplySerializedXname& apply) {
    // `apply` is handed on to the dialog and not called here. The name returned is the one the
    // dialog holds at the end, which need not be the `newXname` passed in.
    SerializedXnameDialog dialog(currentXname, newXname, apply, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.newXname();
}

// A dismissed dialog gives nullopt rather than 0, since 0 could be taken for a choice.
std::optional<std::size_t> QtPrompts::restoreBackupDialog(const std::vector<app::BackupRow>& rows) {
    RestoreBackupDialog dialog(rows, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

}  // namespace pitvault::ui
