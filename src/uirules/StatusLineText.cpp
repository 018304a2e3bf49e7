/*
 * Shortens a path so that a status line, with text before and after it, fits the window's width.
 * fitPathText() drives the rest: it tries the normalised path from fullPathForm() first, then the
 * forms of splitPath() from the longest to the shortest. Whether a text fits is an estimate from
 * its number of characters and a fixed width per character, not a measurement with a font. No
 * state is kept between calls.
 */
#include "StatusLineText.h"

#include <array>
#include <vector>

#include "files/PathText.h"
#include "text/ShownText.h"

namespace pitvault::uirules {

double pixelsPerCharacter(files::PathPlatform platform) {
    return platform == files::PathPlatform::Windows ? 6.25 : 7.29;
}

bool textFits(int windowWidth, std::size_t characters, double ratio) {
    if (characters == 0) {
        return true;
    }
    // At 6.25 pixels per character a window of 500 pixels holds 80 characters (500 / 80 = 6.25)
    // but not 81 (about 6.17). The zero case above keeps this division defined.
    return static_cast<double>(windowWidth) / static_cast<double>(characters) >= ratio;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A byte that can't lead a sequence, such as a stray 0x80 or one from 0xF8 up, keeps
        // length 1 and so counts alone.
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
    const char sep = files::pathSeparator(platform);
    std::string root;
    bool rooted = false;
    bool network = false;
    std::size_t pos = 0;
    if (platform == files::PathPlatform::Windows) {
        if (const std::size_t length = files::networkPrefixLength(path, false); length > 0) {
            root = std::string(path.substr(0, length));
            for (char& c : root) {
                if (c == '/') {
                    c = '\\';
                }
            }
            rooted = true;
            network = true;
            pos = length;
        } else if (const std::size_t drive = files::drivePartLength(path, platform); drive > 0) {
            root = std::string(path.substr(0, drive));
            pos = drive;
        }
        // A drive alone does not root the path: C:\..\a becomes C:\a, while C:..\a keeps its "..",
        // because it starts from the drive's current folder and not from its root.
        if (!network && pos < path.size() && files::isPathSeparator(path[pos], platform)) {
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
    for (std::string_view part : files::pathComponents(path.substr(pos), platform)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // Only a named component can be cancelled. In a/../../b the first ".." removes a, the
            // second finds nothing to remove and is kept, and the result is ../b.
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
    // Only a path with neither root nor drive can end up empty here, as a/.. does.
    return result.empty() ? std::string(".") : result;
}

ShortPathForms splitPath(std::string_view path, files::PathPlatform platform) {
    const std::size_t driveLength = files::drivePartLength(path, platform);
    const std::string_view drive = path.substr(0, driveLength);
    const std::vector<std::string_view> parts = files::pathComponents(path.substr(driveLength), platform);

    // c1 is the last component, c2 its folder, c3 that folder's folder; a missing one stays empty.
    std::array<std::string_view, 3> last{};
    // For the POSIX path /a/b/c/d this gives d, c and b, and the forms .../b/c/d, .../c/d and
    // .../d. With only two components the first two forms are equal.
    for (std::size_t i = 0; i < last.size() && i < parts.size(); ++i) {
        last[i] = parts[parts.size() - 1 - i];
    }

    const char sep = files::pathSeparator(platform);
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
        return textFits(windowWidth, characterCount(text::shownText(text)), ratio);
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
