// Decodes the program's PNG pictures while the program is built: each picture "{stem}.png" becomes
// the baked picture "{stem}.argb" in the output folder.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>

#include "ui/qt/BakedPicture.h"

namespace {

namespace baked_picture = pitvault::ui::baked_picture;

// Writes the mark, width, height and then the pixel rows from top to bottom. Returns false after
// printing the reason to stderr.
bool bake(const QString& png, const QString& outputFolder) {
    QImageReader reader(png, "png");
    // With detection on, Qt would try other formats by content; off, a file that isn't PNG fails.
    reader.setAutoDetectImageFormat(false);
    // A failed read gives a null image, and converting that stays null, so the one check below
    // covers both steps.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(png), qPrintable(reader.errorString()));
        return false;
    }
    // Only the last extension is dropped and the folder is ignored: a/b.c.png becomes b.c plus the
    // suffix. Pictures baked together need different stems, or the later overwrites the earlier.
    QFile baked(outputFolder + QLatin1Char('/') + QFileInfo(png).completeBaseName() +
                QLatin1StringView(baked_picture::kSuffix));
    if (!baked.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(baked.fileName()), qPrintable(baked.errorString()));
        return false;
    }
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // The sizes go out as four bytes each in the building machine's byte order. The first short
    // write ends the chain and skips the rows.
    bool written = baked.write(baked_picture::kMark.data(), baked_picture::kMark.size()) ==
                       static_cast<qint64>(baked_picture::kMark.size()) &&
                   baked.write(reinterpret_cast<const char*>(&width), sizeof width) == sizeof width &&
                   baked.write(reinterpret_cast<const char*>(&height), sizeof height) == sizeof height;
    const qint64 rowBytes = qint64{image.width()} * baked_picture::kBytesPerPixel;
    for (int y = 0; written && y < image.height(); ++y) {
        written = baked.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
    }
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (!written || !baked.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(baked.fileName()), qPrintable(baked.errorString()));
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first picture that fails and returns 1, which lets the build fail; wrong usage
// returns 2.
int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER PICTURE.png...\n", argv[0]);
        return 2;
    }
    const QString outputFolder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        if (!bake(QString::fromLocal8Bit(argv[i]), outputFolder)) {
            return 1;
        }
    }
    return 0;
}
