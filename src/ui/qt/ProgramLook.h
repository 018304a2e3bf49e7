#pragma once

#include <QPalette>
#include <functional>

namespace pitvault::ui {

// Whether the system asks programs to draw dark: on Windows, the user's choice of dark apps (AppsUseLightTheme 0 in
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize); elsewhere never, as the desktop hands the
// program its palette itself.
bool systemWantsDarkApps();

// The program's colours drawn dark: light text on dark grounds, a placeholder and disabled text that still read, a
// highlight that both the text on it and the frame of a drop stand out from.
QPalette darkPalette();

// Gives the program its style: ProgramStyle over the platform's own, with the platform's palette; or, when `dark`
// answers yes, over Fusion with darkPalette, Fusion being the one built-in style that draws every control in the
// palette's colours. Called once, before any window is made.
void setProgramLook(const std::function<bool()>& dark);

}  // namespace pitvault::ui
