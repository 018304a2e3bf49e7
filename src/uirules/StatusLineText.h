#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/PathPlatform.h"

namespace pitvault::uirules {

// Pixels that one character of the status line is taken to need.
double pixelsPerCharacter(files::PathPlatform platform);

// A text fits when windowWidth / characters >= ratio (real division, equality fits). An empty text always fits.
bool textFits(int windowWidth, std::size_t characters, double ratio);

// Characters (code points) of UTF-8 text; an invalid byte counts as one character.
std::size_t characterCount(std::string_view utf8);

// The path normalised by the platform's rules: one separator kind, no doubled separators, no "." components and
// ".." resolved against the component before it. A relative path that resolves to nothing becomes ".".
std::string fullPathForm(std::string_view path, files::PathPlatform platform);

// The path cut down to its last three, two and one components behind "...", for narrow windows.
struct ShortPathForms {
    std::string first;
    std::string second;
    std::string third;
};

ShortPathForms splitPath(std::string_view path, files::PathPlatform platform);

// prefix + F + suffix for the first F of (full form, first, second) with which the whole text, as shown
// (text::shownText), fits the window; else prefix + third + suffix, fitting or not.
std::string fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix, int windowWidth,
                        files::PathPlatform platform);

}  // namespace pitvault::uirules
