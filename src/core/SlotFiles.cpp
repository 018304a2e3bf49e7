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
    return text.size() >= suffix.size() &&
           std::ranges::equal(text.substr(text.size() - suffix.size()), suffix,
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

std::optional<std::string> sizeProblem(std::string_view what, std::size_t expected, std::size_t actual) {
    if (actual == expected) {
        return std::nullopt;
    }
    return "Invalid " + std::string(what) + ": it must be " + std::to_string(expected) + " bytes long, not " +
           std::to_string(actual) + ".";
}

}  // namespace

std::string partInventoryPath(std::string_view slotFilePath) {
    if (!endsWithIgnoringCase(slotFilePath, kSlotFileExtension)) {
        return std::string(slotFilePath) + std::string(kPartInventoryExtension);
    }
    std::string path(slotFilePath);
    char& last = path.back();
    last = last == 'C' ? 'I' : 'i';
    return path;
}

std::optional<std::string> slotFileSizeProblem(std::size_t actual) {
    return sizeProblem("slot file", kSlotFileSize, actual);
}

std::optional<std::string> partInventoryFileSizeProblem(std::size_t actual) {
    return sizeProblem("part inventory file", kPartInventoryFileSize, actual);
}

}  // namespace pitvault::core
