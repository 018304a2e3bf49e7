#pragma once

#include <QChar>
#include <QIcon>
#include <QKeyCombination>
#include <QString>

#include "app/Command.h"

class QAction;
class QObject;

namespace pitvault::ui {

// The system whose habits a command's keys follow: Redo is Ctrl+Shift+Z on Linux and Ctrl+Y on Windows.
enum class KeyScheme { Linux, Windows };

#ifdef _WIN32
inline constexpr KeyScheme kThisKeyScheme = KeyScheme::Windows;
#else
inline constexpr KeyScheme kThisKeyScheme = KeyScheme::Linux;
#endif

// The picture of a command's action. The slot buttons of both tabs show the same ones: each is decoded once where
// the window shares it.
QIcon commandIcon(app::Command command);

// The action of `command`, which its button, its menu entry and its keys share: its words, the keys that run it and
// a tooltip that names the first of them, the one every text names. A button shows the action's icon text, the
// command's words alone; a menu shows the action's text, the words and after a tab the key, as "Add XNAME...\tCtrl-A".
// Every text that names a key is made from the very keys the action binds, so none can name a key that does
// something else. The key the texts name is the one of `scheme`; any further keys are those of the system it runs on.
QAction* newCommandAction(app::Command command, const QIcon& icon, QObject* parent, KeyScheme scheme = kThisKeyScheme);
// The action of the Tools button, which opens the Tools menu rather than running a command.
QAction* newToolsMenuAction(QObject* parent);
// The keys that open the menu of profiles beside Open, the recent ones and the ones found on this computer.
QAction* newProfileMenuAction(QObject* parent);

// Tools > "Car library", which shows and hides the library's panel: checked while it is shown.
QAction* newLibraryPanelAction(QObject* parent);
// The keys that put the cursor in the library's search field.
QAction* newLibrarySearchAction(QObject* parent);
// A key as the window names it, its parts joined by `joiner`: "Ctrl+Page Up", or "Ctrl-Shift-C" in a menu.
QString keyText(QKeyCombination key, QChar joiner = u'+');
// "Undo clear My Cars slot 1 (Ctrl+Z)": the words and the key that does them.
QString tipNamingKey(const QString& words, QKeyCombination key);

}  // namespace pitvault::ui
