#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pitvault::uirules {

// The first `count` characters (code points) of UTF-8 text, never cutting a character in two.
std::string leadingCharacters(std::string_view utf8, std::size_t count);

}  // namespace pitvault::uirules
