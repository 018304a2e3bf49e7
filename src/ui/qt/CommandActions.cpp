#include "CommandActions.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <utility>

#include "PictureIcon.h"

namespace pitvault::ui {

namespace {

// How the window shows one command, and the keys that run it.
struct CommandFace {
    // The command's words, which a button shows; a menu entry's label before its key.
    const char* text = nullptr;
    // The tooltip's words before the key it names; the text itself where there are none.
    const char* tip = nullptr;
    // A line of the tooltip under the one that names the key.
    const char* tipMore = nullptr;
    const char* icon = nullptr;
    // The first is the one the texts name; the others run the command as well. None for a command run from its
    // menu entry alone.
    QList<QKeyCombination> keys;
};

// The keys of Undo or Redo, the one their tooltip names first: Ctrl+Z, and for Redo Ctrl+Shift+Z, or Ctrl+Y as
// Windows has it; then whatever else the platform binds to them.
QList<QKeyCombination> editStepKeys(QKeySequence::StandardKey step, KeyScheme scheme) {
    const QKeyCombination redo =
        scheme == KeyScheme::Windows ? Qt::CTRL | Qt::Key_Y : QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QList<QKeyCombination> keys{step == QKeySequence::Redo ? redo : Qt::CTRL | Qt::Key_Z};
    for (const QKeySequence& bound : QKeySequence::keyBindings(step)) {
        if (!keys.contains(bound[0])) {
            keys.append(bound[0]);
        }
    }
    return keys;
}

// Caps Lock changes the text of a key, not the key: each letter answers with it on or off. A letter with only a
// Ctrl or only an Alt key also answers with Shift held, where that isn't another command's key.
CommandFace faceOf(app::Command command, KeyScheme scheme) {
    using app::Command;
    switch (command) {
        case Command::OpenProfile:
            return {.text = "Open",
                    .tip = "Open profile",
                    .icon = "openBtnIcon",
                    .keys = {Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::SHIFT | Qt::Key_O}};
        case Command::SaveProfile:
            return {.text = "Save", .tip = "Save profile", .icon = "saveBtnIcon", .keys = {Qt::CTRL | Qt::Key_S}};
        case Command::SaveProfileAs:
            return {.text = "Save As...",
                    .tip = "Save profile as...",
                    .tipMore = "Save a copy as...: the window stays on the opened file",
                    .icon = "saveAsBtnIcon",
                    .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_S}};
        case Command::ReloadProfile:
            return {.text = "Reload Profile",
                    .tip = "Reload profile",
                    .icon = "reloadBtnIcon",
                    .keys = {Qt::CTRL | Qt::Key_R}};
        case Command::Undo:
            return {.text = "Undo", .icon = "undoBtnIcon", .keys = editStepKeys(QKeySequence::Undo, scheme)};
        case Command::Redo:
            return {.text = "Redo", .icon = "redoBtnIcon", .keys = editStepKeys(QKeySequence::Redo, scheme)};
        case Command::ExportSlot:
            return {.text = "Export slot", .icon = "slotExportIcon", .keys = {Qt::CTRL | Qt::Key_E}};
        case Command::ImportSlot:
            return {.text = "Import slot", .icon = "slotImportIcon", .keys = {Qt::CTRL | Qt::Key_I}};
        case Command::ClearSlot:
            return {.text = "Clear slot", .icon = "slotClearIcon", .keys = {Qt::CTRL | Qt::Key_Delete}};
        case Command::MoveSlotUp:
            return {.text = "Move slot up", .icon = "moveSlotUpIcon", .keys = {Qt::CTRL | Qt::Key_PageUp}};
        case Command::MoveSlotDown:
            return {.text = "Move slot down", .icon = "moveSlotDownIcon", .keys = {Qt::CTRL | Qt::Key_PageDown}};
        case Command::ExportPreset:
            return {.text = "Export as preset", .icon = "exportPresetIcon", .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_E}};
        case Command::ImportPreset:
            return {.text = "Import preset", .icon = "importPresetIcon", .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_I}};
        case Command::AddXname:
            return {.text = "Add XNAME...",
                    .icon = "addXnameBtnIcon",
                    .keys = {Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::SHIFT | Qt::Key_A}};
        case Command::ChangeSerializedXname:
            return {.text = "Change XNAME in serialized preset file...",
                    .icon = "chgXnameBtnIcon",
                    .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_C}};
        case Command::RestoreBackup:
            return {
                .text = "Restore backup...", .icon = "restoreBackupIcon", .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_R}};
        case Command::KeepSlotInLibrary:
            return {.text = "Keep slot in library",
                    .icon = "slotExportIcon",
                    .keys = {Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::SHIFT | Qt::Key_K}};
        case Command::KeepGarageInLibrary:
            return {.text = "Keep garage in library", .icon = "slotExportIcon", .keys = {}};
        case Command::OpenProfileInNewWindow:
            return {.text = "Open profile in new window...",
                    .icon = "openBtnIcon",
                    .keys = {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::SHIFT | Qt::Key_N}};
        case Command::About:
            return {.text = "About...", .icon = "aboutBtnIcon", .keys = {QKeyCombination(Qt::Key_F1)}};
        case Command::Count:
            break;
    }
    return {};
}

// The Tools button opens the Tools menu rather than running a command.
CommandFace toolsMenuFace() {
    return {.text = "Tools...",
            .tip = "Tools",
            .icon = "toolsBtnIcon",
            .keys = {Qt::ALT | Qt::Key_T, Qt::ALT | Qt::SHIFT | Qt::Key_T}};
}

// The menu beside Open has no button of its own, only Open's arrow.
CommandFace profileMenuFace() {
    return {.text = "Recent and found profiles",
            .icon = "openBtnIcon",
            .keys = {Qt::ALT | Qt::Key_O, Qt::ALT | Qt::SHIFT | Qt::Key_O}};
}

// The car library's panel beside the garages, shown and hidden.
CommandFace libraryPanelFace() {
    return {.text = "Car library",
            .icon = "importPresetIcon",
            .keys = {Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::SHIFT | Qt::Key_L}};
}

// The cursor into the library's search field, the panel shown first.
CommandFace librarySearchFace() {
    return {.text = "Search cars",
            .icon = "importPresetIcon",
            .keys = {Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::SHIFT | Qt::Key_F}};
}

QIcon iconNamed(const char* name) {
    return pictureIcon(QStringLiteral(":/icons/") + QLatin1String(name));
}

QAction* newActionOf(const CommandFace& face, const QIcon& icon, QObject* parent) {
    auto* action = new QAction(icon, QString(), parent);
    const QString words = QLatin1String(face.text);
    const QString tipWords = QLatin1String(face.tip != nullptr ? face.tip : face.text);
    // Set, because Qt would otherwise take the text without its "..." for a button's.
    action->setIconText(words);
    if (face.keys.isEmpty()) {
        action->setText(words);
        action->setToolTip(tipWords);
        return action;
    }
    const QKeyCombination named = face.keys.constFirst();
    // A menu shows what follows the tab at the entry's right edge, in place of Qt's own name of the key.
    action->setText(words + QLatin1Char('\t') + keyText(named, u'-'));
    const QString tip = tipNamingKey(tipWords, named);
    action->setToolTip(face.tipMore != nullptr ? tip + QLatin1Char('\n') + QLatin1String(face.tipMore) : tip);
    QList<QKeySequence> keys;
    for (QKeyCombination key : face.keys) {
        keys.append(QKeySequence(key));
    }
    action->setShortcuts(keys);
    return action;
}

}  // namespace

QIcon commandIcon(app::Command command) {
    return iconNamed(faceOf(command, kThisKeyScheme).icon);
}

QAction* newCommandAction(app::Command command, const QIcon& icon, QObject* parent, KeyScheme scheme) {
    return newActionOf(faceOf(command, scheme), icon, parent);
}

QAction* newToolsMenuAction(QObject* parent) {
    const CommandFace face = toolsMenuFace();
    return newActionOf(face, iconNamed(face.icon), parent);
}

QAction* newProfileMenuAction(QObject* parent) {
    const CommandFace face = profileMenuFace();
    return newActionOf(face, iconNamed(face.icon), parent);
}

QAction* newLibraryPanelAction(QObject* parent) {
    const CommandFace face = libraryPanelFace();
    QAction* action = newActionOf(face, iconNamed(face.icon), parent);
    action->setCheckable(true);
    return action;
}

QAction* newLibrarySearchAction(QObject* parent) {
    const CommandFace face = librarySearchFace();
    return newActionOf(face, iconNamed(face.icon), parent);
}

QString keyText(QKeyCombination key, QChar joiner) {
    QString text;
    // In the order Qt itself names them.
    for (const auto& [modifier, name] : {std::pair{Qt::ControlModifier, "Ctrl"}, std::pair{Qt::AltModifier, "Alt"},
                                         std::pair{Qt::ShiftModifier, "Shift"}}) {
        if (key.keyboardModifiers().testFlag(modifier)) {
            text += QLatin1String(name) + joiner;
        }
    }
    // Qt's short names of these keys are not the ones written on them.
    switch (key.key()) {
        case Qt::Key_Delete:
            return text + QStringLiteral("Delete");
        case Qt::Key_PageUp:
            return text + QStringLiteral("Page Up");
        case Qt::Key_PageDown:
            return text + QStringLiteral("Page Down");
        default:
            return text + QKeySequence(key.key()).toString(QKeySequence::NativeText);
    }
}

QString tipNamingKey(const QString& words, QKeyCombination key) {
    return words + QStringLiteral(" (") + keyText(key) + QLatin1Char(')');
}

}  // namespace pitvault::ui
