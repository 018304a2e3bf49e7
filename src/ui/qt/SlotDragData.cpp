/*
 * Packs a slot into drag data and reads it back. The slot travels as encoded bytes under
 * kSlotMimeType and the files as local URLs in the same QMimeData, so a receiver can take
 * whichever kind it knows. Each of the two readers looks at one kind and gives an empty result
 * when it is absent.
 */
#include "SlotDragData.h"

#include <QUrl>
#include <span>

#include "PathBytes.h"

namespace pitvault::ui {

// The caller owns the result until it hands it on, as to QDrag::setMimeData.
QMimeData* slotDragData(const core::SlotTransfer& transfer, const std::vector<std::string>& files) {
    auto* data = new QMimeData;
    const std::vector<std::uint8_t> bytes = core::encodeSlotTransfer(transfer);
    data->setData(kSlotMimeType,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    QList<QUrl> urls;
    for (const std::string& file : files) {
        urls.append(QUrl::fromLocalFile(pathToQt(file)));
    }
    data->setUrls(urls);
    return data;
}

std::optional<core::SlotTransfer> draggedSlot(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kSlotMimeType)) {
        return std::nullopt;
    }
    // Held in a local because the span below only points into it.
    const QByteArray bytes = data->data(kSlotMimeType);
    return core::decodeSlotTransfer(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

std::vector<std::string> draggedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        std::string path = localFilePath(url);
        if (path.empty()) {
            return {};
        }
        files.push_back(std::move(path));
    }
    return files;
}

}  // namespace pitvault::ui
