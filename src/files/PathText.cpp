/*
 * Cuts and joins path texts and turns free text into a file name, without touching the disk.
 * Cutting and joining share one separator set, fixed at compile time. Name cleaning has its own
 * wider list and applies Windows' limits on every system.
 */
#include "PathText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pitvault::files {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

constexpr std::size_t kSafeNameLimit = 200;

// Windows opens a device for these names, whatever the extension after them.
bool isDeviceName(std::string_view name) {
    // Only the part before the first dot counts: "nul.tar.gz" gives "NUL".
    std::string upper;
    for (char letter : name.substr(0, name.find('.'))) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    if (std::ranges::find(plain, upper) != plain.end()) {
        return true;
    }
    // The size test comes first and keeps upper[3] in range. "COM1" is a device, "COM0" and
    // "COM10" are not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

}  // namespace

std::string_view lastPathComponent(std::string_view path) {
    const std::size_t cut = path.find_last_of(kSeparators);
    // A path ending in a separator gives an empty view. The view points into the caller's text,
    // which must outlive it.
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder gets no "/", which would turn a relative name into one at the root.
    if (!path.empty() && kSeparators.find(path.back()) == std::string_view::npos) {
        // Every system Pitvault runs on takes "/", Windows too, where the program's own paths use it.
        path += '/';
    }
    return path + std::string(name);
}

std::string safeFileName(std::string_view name) {
    std::string safe;
    for (char letter : name.substr(0, kSafeNameLimit)) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(letter);
        const bool refused =
            byte < 0x20 || byte == 0x7F || std::string_view("<>:\"/\\|?*").find(letter) != std::string_view::npos;
        safe += refused ? '_' : letter;
    }
    // Trimming follows the length cut, which can itself leave a dot or space at the end.
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) {
        safe.pop_back();
    }
    // "." and ".." are gone with the trailing dots.
    if (safe.empty()) {
        return "car";
    }
    return isDeviceName(safe) ? "_" + safe : safe;
}

}  // namespace pitvault::files
