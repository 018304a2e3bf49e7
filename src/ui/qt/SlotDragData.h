#pragma once

#include <QMimeData>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/SlotTransfer.h"

namespace pitvault::ui {

// The data kind a dragged slot travels in between Pitvault windows, beside the files a file manager takes.
inline const QString kSlotMimeType = QStringLiteral("application/x-pitvault-slot");

// What a drag of a slot carries: the slot itself for another Pitvault window, and the files written for it
// for any program that takes files.
QMimeData* slotDragData(const core::SlotTransfer& transfer, const std::vector<std::string>& files);

// The slot that a drag carries; none when it carries none, or anything but a whole slot.
std::optional<core::SlotTransfer> draggedSlot(const QMimeData* data);

// The local files a drag carries; none when any of its URLs names something else (a web page, a mail).
std::vector<std::string> draggedFiles(const QMimeData* data);

}  // namespace pitvault::ui
