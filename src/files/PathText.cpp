/*
 * Cuts, joins and cleans path texts byte by byte, without asking the disk. Separators are judged
 * by the platform passed in, so a Windows path can be cut on POSIX too. Two searches carry the
 * splitting: the last separator parts folder from name, and the network prefix tells where a
 * share's root ends. Results of type string_view point into the caller's text, which must outlive
 * them.
 */
#include "PathText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pitvault::files {

namespace {

// Windows opens a device for these names, whatever the extension after them.
bool isDeviceName(std::string_view name) {
    // Only the part before the first dot counts, so "nul.tar.gz" is compared as "NUL". The cast to
    // unsigned char keeps toupper defined for bytes above 0x7F.
    std::string upper;
    for (char letter : name.substr(0, name.find('.'))) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    if (std::ranges::find(plain, upper) != plain.end()) {
        return true;
    }
    // "COM1" to "COM9" match, "COM0" and "COM10" don't.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool endsWithIgnoringCase(std::string_view path, std::string_view ending) {
    // The length is compared first: for a path shorter than the ending the subtraction would wrap.
    return path.size() >= ending.size() &&
           std::ranges::equal(path.substr(path.size() - ending.size()), ending,
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

bool isPathSeparator(char c, PathPlatform platform) {
    return c == '/' || (platform == PathPlatform::Windows && c == '\\');
}

char pathSeparator(PathPlatform platform) {
    return platform == PathPlatform::Windows ? '\\' : '/';
}

std::vector<std::string_view> pathComponents(std::string_view path, PathPlatform platform) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The end of the path counts as one more separator and closes the last component: "a//b/"
        // gives "a" and "b".
        if (i == path.size() || isPathSeparator(path[i], platform)) {
            if (i > start) {
                parts.push_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

std::size_t networkPrefixLength(std::string_view path, bool needShare) {
    const auto separator = [](char c) { return isPathSeparator(c, PathPlatform::Windows); };
    if (path.size() < 3 || !separator(path[0]) || !separator(path[1]) || separator(path[2])) {
        return 0;
    }
    std::size_t end = 2;
    while (end < path.size() && !separator(path[end])) {
        ++end;
    }
    // In "\\srv\share\x" the server ends at 5 and the share at 11, so 11 is returned. "\\srv" and
    // "\\srv\" have no share and give 5, or 0 when one is needed.
    if (end + 1 < path.size() && !separator(path[end + 1])) {
        std::size_t shareEnd = end + 1;
        while (shareEnd < path.size() && !separator(path[shareEnd])) {
            ++shareEnd;
        }
        return shareEnd;
    }
    return needShare ? 0 : end;
}

std::size_t drivePartLength(std::string_view path, PathPlatform platform) {
    if (platform != PathPlatform::Windows) {
        return 0;
    }
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && letter(path[0]) && path[1] == ':') {
        return 2;
    }
    return networkPrefixLength(path, true);
}

namespace {

// The position of the last separator, or npos.
std::size_t lastSeparator(std::string_view path, PathPlatform platform) {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping, and skips the
    // loop for an empty path.
    for (std::size_t i = path.size(); i-- > 0;) {
        if (isPathSeparator(path[i], platform)) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string_view lastPathComponent(std::string_view path, PathPlatform platform) {
    const std::size_t cut = lastSeparator(path, platform);
    // A path that ends in a separator gives an empty name.
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string folderPart(std::string_view path, PathPlatform platform) {
    const std::size_t cut = lastSeparator(path, platform);
    if (cut == std::string_view::npos) {
        return {};
    }
    const std::string_view head = path.substr(0, cut);
    // A drive or a share is no folder without the separator after it.
    const bool windowsRoot =
        platform == PathPlatform::Windows &&
        ((head.size() == 2 && head[1] == ':') || (!head.empty() && networkPrefixLength(head, true) == head.size()));
    // "/a/b" gives "/a", while "/a" gives "/" and "C:\a" gives "C:\", since "C:" alone would mean
    // the drive's current folder.
    return std::string(head.empty() || windowsRoot ? path.substr(0, cut + 1) : head);
}

std::string joinPath(std::string_view folder, std::string_view name, PathPlatform platform) {
    std::string path(folder);
    // An empty folder gets no "/", which would turn a relative name into one at the root.
    if (!path.empty() && !isPathSeparator(path.back(), platform)) {
        // Every system Pitvault runs on takes "/", Windows too, where the program's own paths use it.
        path += '/';
    }
    return path + std::string(name);
}

std::string safeFileName(std::string_view name) {
    std::string safe;
    // Cutting comes before trimming, so a dot or space that the cut leaves at the end goes too.
    for (char letter : name.substr(0, kSafeFileNameLimit)) {
        const auto byte = static_cast<unsigned char>(letter);
        const bool refused =
            byte < 0x20 || byte == 0x7F || std::string_view("<>:\"/\\|?*").find(letter) != std::string_view::npos;
        safe += refused ? '_' : letter;
    }
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) {
        safe.pop_back();
    }
    // "." and ".." are gone with the trailing dots.
    if (safe.empty()) {
        return "car";
    }
    // Asked last, because trimming can bring out a device name: "CON " becomes "CON", then "_CON".
    return isDeviceName(safe) ? "_" + safe : safe;
}

}  // namespace pitvault::files
