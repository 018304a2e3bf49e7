#include "QtPrompts.h"

#include <QMessageBox>
#include <QStringList>

#include "AddXnameDialog.h"
#include "ExportPresetDialog.h"
#include "ImportPerformanceDialog.h"
#include "SerializedXnameDialog.h"

namespace pitvault::ui {

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// "*.*" is how the choosers' callers write "every file"; taken literally it would hide files
// without an extension, and profiles have none.
QString filterPattern(const std::string& pattern) {
    return pattern == "*.*" ? QStringLiteral("*") : toQString(pattern);
}

// Plain text always: a path may hold characters that would otherwise be read as markup.
QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& title,
                                    const std::string& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, toQString(title), toQString(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

std::string QtPrompts::chooseFileToOpen(const app::FileChooserRequest& request) {
    return chooseFile(request, QFileDialog::AcceptOpen);
}

std::string QtPrompts::chooseFileToSave(const app::FileChooserRequest& request) {
    return chooseFile(request, QFileDialog::AcceptSave);
}

std::string QtPrompts::chooseFile(const app::FileChooserRequest& request, QFileDialog::AcceptMode mode) {
    // Built by hand: the static helpers cannot add a default extension to the chosen name.
    QFileDialog dialog(m_parent, toQString(request.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.fileTypes.empty()) {
        QStringList filters;
        for (const app::FileType& type : request.fileTypes) {
            filters << toQString(type.label) + QStringLiteral(" (") + filterPattern(type.pattern) + QStringLiteral(")");
        }
        dialog.setNameFilters(filters);
    }
    if (!request.startFolder.empty()) {
        dialog.setDirectory(toQString(request.startFolder));
    }
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(toQString(request.defaultExtension));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

void QtPrompts::showError(const std::string& title, const std::string& text) {
    showBox(m_parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::showInformation(const std::string& title, const std::string& text) {
    showBox(m_parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

app::Answer QtPrompts::askYesNoCancel(const std::string& title, const std::string& text) {
    // Escape and the window's close button give the box's Cancel button.
    switch (showBox(m_parent, QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return app::Answer::Yes;
        case QMessageBox::No:
            return app::Answer::No;
        default:
            return app::Answer::Cancel;
    }
}

std::optional<app::XnameEntry> QtPrompts::addXnameDialog(const app::AddXnameOpening& opening,
                                                         const app::StoreXnameEntry& store) {
    AddXnameDialog dialog(opening, store, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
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

std::optional<int> QtPrompts::importPresetPerfLvDialog(const std::string& detectedLevelName) {
    ImportPerformanceDialog dialog(detectedLevelName, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

std::optional<std::string> QtPrompts::changeSerializedXnameDialog(const std::string& currentXname,
                                                                  const std::string& newXname,
                                                                  const app::ApplySerializedXname& apply) {
    SerializedXnameDialog dialog(currentXname, newXname, apply, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.newXname();
}

}  // namespace pitvault::ui
