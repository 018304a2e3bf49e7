#pragma once

#include <string>
#include <string_view>

namespace pitvault::xname {

// A name as the game's files and the XNAME tables hold it: its ASCII letters in upper case, everything
// else as it stands.
std::string upperCasedName(std::string_view name);

// "0x" (or "0X") and exactly 8 hexadecimal digits in either case: the text that stands for a car that
// has no name in the tables, as the lists show it and preset export writes it.
bool isHashText(std::string_view text);

}  // namespace pitvault::xname
