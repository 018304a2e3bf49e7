/*
 * Derives the part inventory file's path from that of its slot file.
 */
#include "SlotFiles.h"

#include "files/PathText.h"

namespace pitvault::core {

std::string partInventoryPath(std::string_view slotFilePath) {
    if (!files::endsWithIgnoringCase(slotFilePath, kSlotFileExtension)) {
        return std::string(slotFilePath) + std::string(kPartInventoryExtension);
    }
    std::string path(slotFilePath);
    char& last = path.back();
    // The extensions differ in this letter alone, so the rest stays as typed.
    last = last == 'C' ? 'I' : 'i';
    return path;
}

}  // namespace pitvault::core
