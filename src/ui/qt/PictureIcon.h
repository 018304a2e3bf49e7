#pragma once

#include <QIcon>
#include <QString>

namespace pitvault::ui {

// The icon of one picture kept at 1x ("{base}.png") and 2x ("{base}@2x.png"), read from disk only
// when first drawn or measured, and the 2x file only once it is drawn at a resolution above 1x (a
// high-DPI screen). It draws and measures exactly as a QIcon given both files at once; start-up
// then decodes only the pictures the first window shows, at the screen's resolution.
QIcon pictureIcon(const QString& base);

// Adds the PNG picture at `path` to `icon`. The program's pictures are all PNG: Qt's own reader
// takes them, where QIcon::addFile would first load every image plugin of the system to ask
// whether it knows the file.
void addPngPicture(QIcon& icon, const QString& path);

}  // namespace pitvault::ui
