/*
 * Gives each command its label, tooltip words, icon name and keys, and builds the texts that name
 * a key. The faces are made together on first use and then handed out by reference, with the
 * command's number as the index. Tooltips and menu labels both take the first key of a face's
 * list, so the order of that list decides which key the user is told about.
 */
#include "CommandFaces.h"

#include <QKeySequence>
#include <array>
#include <utility>

namespace pitvault::ui {

namespace {

// The keys of Undo or Redo, the one their tooltip names first: Ctrl+Z, and Ctrl+Shift+Z for Redo (Ctrl+Y on
// Windows), then whatever else the platform binds to them.
QList<QKeyCombination> editStepKeys(QKeySequence::StandardKey step) {
#ifdef _WIN32
    const QKeyCombination redo = Qt::CTRL | Qt::Key_Y;
#else
    const QKeyCombination redo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
#endif
    // The key to be named goes in first, and the platform's bindings follow it. One that is
    // already listed is skipped: if the platform binds Ctrl+Z and Alt+Backspace to Undo, the list
    // becomes Ctrl+Z, Alt+Backspace. Only the first key press of a binding is taken, as the list
    // holds single combinations.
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
CommandFace faceOf(app::Command command) {
    using app::Command;
    // There is no default case, so a compiler that checks switches over enums can point out a
    // command without a face. The fields named in each initializer must keep the order in which
    // CommandFace declares them; those left out stay null.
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
            // With no tip of its own, the tooltip falls back to the text: "Undo (Ctrl+Z)".
            return {.text = "Undo", .icon = "undoBtnIcon", .keys = editStepKeys(QKeySequence::Undo)};
        case Command::Redo:
            return {.text = "Redo", .icon = "redoBtnIcon", .keys = editStepKeys(QKeySequence::Redo)};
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
        case Command::OpenProfileInNewWindow:
            return {.text = "Open profile in new window...",
                    .icon = "openBtnIcon",
                    .keys = {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::SHIFT | Qt::Key_N}};
        case Command::About:
            // F1 carries no modifier, so keyText names it without any joiner.
            return {.text = "About...", .icon = "aboutBtnIcon", .keys = {QKeyCombination(Qt::Key_F1)}};
        case Command::Count:
            break;
    }
    // An empty face, with null text and no keys. It must not reach toolTipOf or menuLabelOf, which
    // take the first key without checking that there is one.
    return {};
}

}  // namespace

// The command must be below app::kCommandCount, since its number indexes the array unchecked. The
// returned reference stays valid until the program ends, because the array is static and is not
// changed once made.
const CommandFace& commandFace(app::Command command) {
    // Made the first time one is asked for: the platform's Undo and Redo keys are known once the program runs.
    static const std::array<CommandFace, app::kCommandCount> faces = [] {
        std::array<CommandFace, app::kCommandCount> made;
        for (std::size_t index = 0; index < made.size(); ++index) {
            made[index] = faceOf(static_cast<app::Command>(index));
        }
        return made;
    }();
    return faces[static_cast<std::size_t>(command)];
}

const CommandFace& toolsMenuFace() {
    static const CommandFace face{.text = "Tools...",
                                  .tip = "Tools",
                                  .icon = "toolsBtnIcon",
                                  .keys = {Qt::ALT | Qt::Key_T, Qt::ALT | Qt::SHIFT | Qt::Key_T}};
    return face;
}

// Modifiers are written first, each followed by the joiner, and the key comes last. Ctrl+Shift+C
// with '-' grows from "Ctrl-" to "Ctrl-Shift-" to "Ctrl-Shift-C". Only these three modifiers are
// named; a key bound with another one needs a new entry in the list.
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
            // Only the bare key goes to Qt, as its modifiers are in the text already and would
            // otherwise be named twice.
            return text + QKeySequence(key.key()).toString(QKeySequence::NativeText);
    }
}

QString tipNamingKey(const QString& words, QKeyCombination key) {
    return words + QStringLiteral(" (") + keyText(key) + QLatin1Char(')');
}

// For Save As this gives "Save profile as... (Ctrl+Shift+S)" with tipMore on a second line. The
// face must have at least one key, as constFirst() may not be called on an empty list.
QString toolTipOf(const CommandFace& face) {
    const QString tip = tipNamingKey(QLatin1String(face.tip != nullptr ? face.tip : face.text), face.keys.constFirst());
    return face.tipMore != nullptr ? tip + QLatin1Char('\n') + QLatin1String(face.tipMore) : tip;
}

// Takes the text and never the tip, so Open reads "Open", a tab and "Ctrl-O", while its tooltip
// says "Open profile (Ctrl+O)". This too needs a face with at least one key.
QString menuLabelOf(const CommandFace& face) {
    return QLatin1String(face.text) + QLatin1Char('\t') + keyText(face.keys.constFirst(), u'-');
}

}  // namespace pitvault::ui
