#include "PictureIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <cstdint>
#include <cstring>

#include "BakedPicture.h"

namespace pitvault::ui {

namespace {

// Keeps a QIcon of the files read so far and answers through it. QIcon takes the 2x picture only
// where it draws at a resolution above 1x (a high-DPI screen); until such a drawing is asked for,
// the 2x file would not have been taken and need not be read.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(QString base) : m_base(std::move(base)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // At the device's resolution, as QIcon's own engine draws.
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The size is in device pixels. QIcon asks its engine for size * scale where it is given a
    // size at a scale, so the size at the scale is handed back to it; rounded, that finds the
    // same device pixels again for any scale above 1.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        readOneX();
        if (scale <= 1.0) {
            return m_icon.pixmap(size, 1.0, mode, state);
        }
        readTwoX();
        return m_icon.pixmap(size / scale, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        readOneX();
        readTwoX();
        return m_icon.availableSizes(mode, state);
    }

    bool isNull() override {
        readOneX();
        return m_icon.isNull();
    }

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

private:
    // The 1x file goes in first, as QIcon is given them everywhere else.
    void readOneX() {
        if (!m_oneXRead) {
            addBakedPicture(m_icon, m_base);
            m_oneXRead = true;
        }
    }

    void readTwoX() {
        if (!m_twoXRead) {
            addBakedPicture(m_icon, m_base + QStringLiteral("@2x"));
            m_twoXRead = true;
        }
    }

    QString m_base;
    QIcon m_icon;
    bool m_oneXRead = false;
    bool m_twoXRead = false;
};

}  // namespace

void addBakedPicture(QIcon& icon, const QString& base) {
    using namespace baked_picture;
    const QResource baked(base + QLatin1StringView(kSuffix));
    if (baked.compressionAlgorithm() != QResource::NoCompression || baked.size() < qint64{kHeaderSize} ||
        std::memcmp(baked.data(), kMark.data(), kMark.size()) != 0) {
        return;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::memcpy(&width, baked.data() + kWidthOffset, sizeof width);
    std::memcpy(&height, baked.data() + kHeightOffset, sizeof height);
    const qint64 rowBytes = qint64{width} * qint64{kBytesPerPixel};
    if (baked.size() != qint64{kHeaderSize} + rowBytes * height) {
        return;
    }
    QImage image(baked.data() + kHeaderSize, static_cast<int>(width), static_cast<int>(height),
                 static_cast<qsizetype>(rowBytes), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(base.endsWith(QStringLiteral("@2x")) ? 2.0 : 1.0);
    icon.addPixmap(QPixmap::fromImage(image));
}

QIcon pictureIcon(const QString& base) {
    return QIcon(new PictureIconEngine(base));
}

}  // namespace pitvault::ui
