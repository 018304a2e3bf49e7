#include "PictureIconTest.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "ui/qt/PictureIcon.h"

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerIconSet() {
    Q_INIT_RESOURCE(icons);
}

namespace pitvault::ui {

namespace {

QIcon bothFilesAtOnce(const QString& base) {
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"));
    icon.addFile(base + QStringLiteral("@2x.png"));
    return icon;
}

QImage painted(const QIcon& icon, const QSize& size, qreal ratio, QIcon::Mode mode) {
    QImage canvas(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    painter.end();
    return canvas;
}

}  // namespace

void PictureIconTest::initTestCase() {
    registerIconSet();
}

void PictureIconTest::drawsAndMeasuresAsBothFilesGivenAtOnce_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("mode");
    // A 22 px picture (slot buttons) and a 24 px one (tool buttons), asked for below, at and
    // above their 1x size, on 1x and 2x screens, enabled and disabled.
    for (const char* base : {":/icons/slotExportIcon", ":/icons/openBtnIcon"}) {
        for (const int side : {16, 22, 24, 30, 44, 48, 64}) {
            for (const qreal ratio : {1.0, 2.0}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    QTest::addRow("%s %d px at %gx mode %d", base, side, ratio, int(mode))
                        << QString::fromLatin1(base) << QSize(side, side) << ratio << int(mode);
                }
            }
        }
    }
}

// Each row starts from a fresh icon, so that the first size asked for decides what is read.
void PictureIconTest::drawsAndMeasuresAsBothFilesGivenAtOnce() {
    QFETCH(QString, base);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(int, mode);
    const auto iconMode = static_cast<QIcon::Mode>(mode);

    const QIcon expectedPainting = bothFilesAtOnce(base);
    QCOMPARE(painted(pictureIcon(base), size, ratio, iconMode), painted(expectedPainting, size, ratio, iconMode));

    const QIcon expected = bothFilesAtOnce(base);
    const QIcon icon = pictureIcon(base);
    const QPixmap pixmap = icon.pixmap(size, ratio, iconMode);
    const QPixmap expectedPixmap = expected.pixmap(size, ratio, iconMode);
    QCOMPARE(pixmap.size(), expectedPixmap.size());
    QCOMPARE(pixmap.devicePixelRatio(), expectedPixmap.devicePixelRatio());
    QCOMPARE(pixmap.toImage(), expectedPixmap.toImage());
    QCOMPARE(pictureIcon(base).actualSize(size, iconMode), expected.actualSize(size, iconMode));
    QCOMPARE(pictureIcon(base).availableSizes(iconMode), expected.availableSizes(iconMode));
    QCOMPARE(pictureIcon(base).isNull(), false);
}

// What a high-DPI screen shows: the 44 px picture drawn in the 22 px button, not the 22 px one
// scaled up.
void PictureIconTest::highResolutionTakesTheTwoXPicture() {
    const QString base = QStringLiteral(":/icons/slotExportIcon");
    const QImage twoX(base + QStringLiteral("@2x.png"));
    QCOMPARE(twoX.size(), QSize(44, 44));

    const QImage onScreen = painted(pictureIcon(base), QSize(22, 22), 2.0, QIcon::Normal).copy(0, 0, 44, 44);
    QCOMPARE(onScreen, twoX.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QPixmap pixmap = pictureIcon(base).pixmap(QSize(22, 22), 2.0);
    QCOMPARE(pixmap.size(), QSize(44, 44));
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
}

}  // namespace pitvault::ui
