#include "SlotFiles.h"

#include "files/PathText.h"

namespace pitvault::core {

namespace {

constexpr std::string_view kSlotFileExtension = ".u2cc";
constexpr std::string_view kPartInventoryExtension = ".u2ci";

}  // namespace

std::string partInventoryPath(std::string_view slotFilePath) {
    if (!files::endsWithIgnoringCase(slotFilePath, kSlotFileExtension)) {
        return std::string(slotFilePath) + std::string(kPartInventoryExtension);
    }
    std::string path(slotFilePath);
    char& last = path.back();
    last = last == 'C' ? 'I' : 'i';
    return path;
}

}  // namespace pitvault::core
