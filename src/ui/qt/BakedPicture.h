#pragma once

#include <cstddef>
#include <string_view>

// A picture decoded while the program is built ("{stem}.argb"), so that drawing the first window only
// copies pixels: the mark, the width and the height as 32-bit numbers, then the rows of premultiplied
// ARGB32 pixels, all in the byte order of the machine that builds the program, which runs it.
namespace pitvault::ui::baked_picture {

inline constexpr std::string_view kMark = "PVI1";
inline constexpr std::size_t kWidthOffset = 4;
inline constexpr std::size_t kHeightOffset = 8;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kBytesPerPixel = 4;
inline constexpr std::string_view kSuffix = ".argb";

static_assert(kMark.size() == kWidthOffset && kHeightOffset + 4 == kHeaderSize);

}  // namespace pitvault::ui::baked_picture
