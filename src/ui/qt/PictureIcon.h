#pragma once

#include <QIcon>
#include <QString>

namespace pitvault::ui {

// The icon of one picture kept at 1x ("{base}") and 2x ("{base}@2x"), taken in only when first
// drawn or measured, and the 2x picture only once it is drawn at a resolution above 1x (a high-DPI
// screen). It draws and measures exactly as a QIcon given both PNG files at once.
QIcon pictureIcon(const QString& base);

// Adds the picture "{base}" to `icon`: its pixels as decoded from "{base}.png" when the program was
// built, stored beside it as "{base}.argb"; a name ending in "@2x" is drawn at twice the resolution.
// The first window then copies pixels instead of inflating and decoding PNGs.
void addBakedPicture(QIcon& icon, const QString& base);

}  // namespace pitvault::ui
