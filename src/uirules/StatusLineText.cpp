#include "StatusLineText.h"

#include <array>
#include <vector>

#include "ShownText.h"

namespace pitvault::uirules {
namespace {

bool isSeparator(char c, files::PathPlatform platform) {
    return c == '/' || (platform == files::PathPlatform::Windows && c == '\\');
}

char separatorOf(files::PathPlatform platform) {
    return platform == files::PathPlatform::Windows ? '\\' : '/';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits at every separator of the platform; doubled and trailing separators give no component.
std::vector<std::string_view> components(std::string_view text, files::PathPlatform platform) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i], platform)) {
            if (i > start) {
                parts.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// Length of a network prefix "\\server\share" (either separator kind) at the start of a Windows path, else 0.
// A server without a share still counts when wanted, since a normalised path must keep the server as its root.
std::size_t networkPrefixLength(std::string_view path, bool needShare) {
    const auto sep = [](char c) { return c == '/' || c == '\\'; };
    if (path.size() < 3 || !sep(path[0]) || !sep(path[1]) || sep(path[2])) {
        return 0;
    }
    std::size_t end = 2;
    while (end < path.size() && !sep(path[end])) {
        ++end;
    }
    if (end + 1 < path.size() && !sep(path[end + 1])) {
        std::size_t shareEnd = end + 1;
        while (shareEnd < path.size() && !sep(path[shareEnd])) {
            ++shareEnd;
        }
        return shareEnd;
    }
    return needShare ? 0 : end;
}

// The drive part D of a Windows path, left as written: "C:" or "\\server\share".
std::size_t drivePartLength(std::string_view path) {
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':') {
        return 2;
    }
    return networkPrefixLength(path, true);
}

}  // namespace

double pixelsPerCharacter(files::PathPlatform platform) {
    return platform == files::PathPlatform::Windows ? 6.25 : 7.29;
}

bool textFits(int windowWidth, std::size_t characters, double ratio) {
    if (characters == 0) {
        return true;
    }
    return static_cast<double>(windowWidth) / static_cast<double>(characters) >= ratio;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
        }
        // A sequence cut short by a byte that does not continue it ends there; that byte starts the next character.
        std::size_t taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            ++taken;
        }
        i += taken;
        ++count;
    }
    return count;
}

std::string fullPathForm(std::string_view path, files::PathPlatform platform) {
    if (path.empty()) {
        return {};
    }
    const char sep = separatorOf(platform);
    std::string root;
    bool rooted = false;
    bool network = false;
    std::size_t pos = 0;
    if (platform == files::PathPlatform::Windows) {
        if (const std::size_t length = networkPrefixLength(path, false); length > 0) {
            root = std::string(path.substr(0, length));
            for (char& c : root) {
                if (c == '/') {
                    c = '\\';
                }
            }
            rooted = true;
            network = true;
            pos = length;
        } else if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':') {
            root = std::string(path.substr(0, 2));
            pos = 2;
        }
        if (!network && pos < path.size() && isSeparator(path[pos], platform)) {
            root += sep;
            rooted = true;
        }
    } else {
        std::size_t slashes = 0;
        while (slashes < path.size() && path[slashes] == '/') {
            ++slashes;
        }
        // Exactly two leading slashes may name something else than the root on POSIX, so they stay.
        root = slashes == 2 ? "//" : (slashes > 0 ? "/" : "");
        rooted = slashes > 0;
        pos = slashes;
    }

    std::vector<std::string_view> kept;
    for (std::string_view part : components(path.substr(pos), platform)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
                continue;
            }
            if (rooted) {
                continue;  // nothing lies above the root
            }
        }
        kept.push_back(part);
    }

    std::string result = root;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (network || i > 0) {
            result += sep;
        }
        result += kept[i];
    }
    return result.empty() ? std::string(".") : result;
}

ShortPathForms splitPath(std::string_view path, files::PathPlatform platform) {
    const std::size_t driveLength = platform == files::PathPlatform::Windows ? drivePartLength(path) : 0;
    const std::string_view drive = path.substr(0, driveLength);
    const std::vector<std::string_view> parts = components(path.substr(driveLength), platform);

    // c1 is the last component, c2 its folder, c3 that folder's folder; a missing one stays empty.
    std::array<std::string_view, 3> last{};
    for (std::size_t i = 0; i < last.size() && i < parts.size(); ++i) {
        last[i] = parts[parts.size() - 1 - i];
    }

    const char sep = separatorOf(platform);
    const auto form = [&](std::size_t count) {
        std::string text =
            platform == files::PathPlatform::Windows ? std::string(drive) + sep + "..." : std::string("...");
        for (std::size_t i = count; i-- > 0;) {
            if (!last[i].empty()) {
                text += sep;
                text += last[i];
            }
        }
        return text;
    };
    return {form(3), form(2), form(1)};
}

std::string fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix, int windowWidth,
                        files::PathPlatform platform) {
    const double ratio = pixelsPerCharacter(platform);
    const auto compose = [&](std::string_view form) {
        std::string text(prefix);
        text += form;
        text += suffix;
        return text;
    };
    // Measured as shown: an escape takes the room of its characters.
    const auto fits = [&](const std::string& text) {
        return textFits(windowWidth, characterCount(shownText(text)), ratio);
    };

    // Most paths fit whole: the shortened forms are made only when they are needed.
    if (std::string whole = compose(fullPathForm(path, platform)); fits(whole)) {
        return whole;
    }
    const ShortPathForms shortForms = splitPath(path, platform);
    for (const std::string& form : {shortForms.first, shortForms.second}) {
        if (std::string text = compose(form); fits(text)) {
            return text;
        }
    }
    return compose(shortForms.third);
}

}  // namespace pitvault::uirules
