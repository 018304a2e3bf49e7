#pragma once

#include <QChar>
#include <QKeyCombination>
#include <QList>
#include <QString>

#include "app/Command.h"

namespace pitvault::ui {

// How the window shows one command, and the keys that run it. Every text that names a key is made from `keys`,
// the very keys the window binds, so no tooltip or menu label can name a key that does something else.
struct CommandFace {
    // The control's text; a menu entry's label before its key.
    const char* text = nullptr;
    // The tooltip's words before the key it names; the text itself where there are none.
    const char* tip = nullptr;
    // A line of the tooltip under the one that names the key.
    const char* tipMore = nullptr;
    const char* icon = nullptr;
    // The first is the one the texts name; the others run the command as well.
    QList<QKeyCombination> keys;
};

const CommandFace& commandFace(app::Command command);
// The Tools button opens the Tools menu rather than running a command.
const CommandFace& toolsMenuFace();

// A key as the window names it, its parts joined by `joiner`: "Ctrl+Page Up", or "Ctrl-Shift-C" in a menu.
QString keyText(QKeyCombination key, QChar joiner = u'+');
// "Undo clear My Cars slot 1 (Ctrl+Z)": the words and the key that does them.
QString tipNamingKey(const QString& words, QKeyCombination key);
// The tooltip of a control that shows `face`.
QString toolTipOf(const CommandFace& face);
// "Add XNAME...\tCtrl-A": a menu shows what follows the tab at the entry's right edge.
QString menuLabelOf(const CommandFace& face);

}  // namespace pitvault::ui
