/*
 * Derives the path of a part inventory file from its slot file's path, by changing one letter or
 * appending an extension.
 */
#include "SlotFiles.h"

#include <algorithm>

namespace pitvault::core {

namespace {

constexpr std::string_view kSlotFileExtension = ".u2cc";
constexpr std::string_view kPartInventoryExtension = ".u2ci";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // The size test must come first: for a text shorter than the suffix the subtraction would wrap
    // around.
    return text.size() >= suffix.size() &&
           std::ranges::equal(text.substr(text.size() - suffix.size()), suffix,
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

}  // namespace

std::string partInventoryPath(std::string_view slotFilePath) {
    if (!endsWithIgnoringCase(slotFilePath, kSlotFileExtension)) {
        return std::string(slotFilePath) + std::string(kPartInventoryExtension);
    }
    std::string path(slotFilePath);
    char& last = path.back();
    // The two extensions differ in this letter only, and the match above has shown it to be 'C' or
    // 'c'.
    last = last == 'C' ? 'I' : 'i';
    return path;
}

}  // namespace pitvault::core
