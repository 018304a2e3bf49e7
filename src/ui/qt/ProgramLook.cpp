/*
 * Decides between light and dark, holds the dark colours and installs the application-wide style.
 * The caller's predicate is asked a single time, so a switch of the system setting while the
 * program runs changes nothing here. On the light path only the style is set; on the dark path the
 * palette passes through the style's own polish before the application gets it.
 */
#include "ProgramLook.h"

#include <QApplication>
#include <QColor>
#include <QStyleFactory>

#include "ProgramStyle.h"

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace pitvault::ui {

bool systemWantsDarkApps() {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value reads as 1, so a system without this setting counts as light; only a 0 gives
    // dark.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    return false;
#endif
}

QPalette darkPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x26, 0x26, 0x26);
    const QColor text(0xF0, 0xF0, 0xF0);
    const QColor disabledText(0x9A, 0x9A, 0x9A);
    const QColor highlight(0x2F, 0x6E, 0xBA);
    QPalette palette(text, window);
    // A palette keeps separate colours for each group, so a role set for one alone would leave the
    // others at their derived colours. Active and Inactive come out alike here;
    // ProgramStyle::polish later mutes the Inactive highlight.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, off ? disabledText : text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, QColor(0x2E, 0x2E, 0x2E));
        palette.setColor(group, QPalette::Text, off ? disabledText : text);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::ButtonText, off ? disabledText : text);
        palette.setColor(group, QPalette::BrightText, QColor(0xFF, 0x6B, 0x6B));
        palette.setColor(group, QPalette::PlaceholderText, QColor(0xA8, 0xA8, 0xA8));
        palette.setColor(group, QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
        palette.setColor(group, QPalette::ToolTipText, text);
        // Grey instead of blue, so a selection in a disabled control doesn't look live.
        palette.setColor(group, QPalette::Highlight, off ? QColor(0x50, 0x50, 0x50) : highlight);
        palette.setColor(group, QPalette::HighlightedText, off ? disabledText : QColor(0xFF, 0xFF, 0xFF));
        palette.setColor(group, QPalette::Link, QColor(0x7A, 0xB4, 0xF5));
        palette.setColor(group, QPalette::LinkVisited, QColor(0xB3, 0x9D, 0xF5));
        // Fusion draws its frames and bevels from these.
        palette.setColor(group, QPalette::Light, QColor(0x4A, 0x4A, 0x4A));
        palette.setColor(group, QPalette::Midlight, QColor(0x40, 0x40, 0x40));
        palette.setColor(group, QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
        palette.setColor(group, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        palette.setColor(group, QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    }
    return palette;
}

void setProgramLook(const std::function<bool()>& dark) {
    if (!dark()) {
        QApplication::setStyle(new ProgramStyle);
        return;
    }
    // QApplication takes ownership of the style, so nothing here deletes it.
    auto* style = new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    // The style's own touches to the palette, such as the muted highlight of a list without the focus.
    QPalette palette = darkPalette();
    // Must come before setPalette, which copies the palette. The Inactive highlight becomes 0.3 of
    // the highlight over 0.7 of the base: red 0x2F over 0x26 gives 0.3 * 47 + 0.7 * 38, about 41.
    style->polish(palette);
    QApplication::setPalette(palette);
}

}  // namespace pitvault::ui
