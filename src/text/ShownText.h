#pragma once

#include <string>
#include <string_view>

namespace pitvault::text {

// Whether a text keeps its line breaks when shown: a message box's text is lines of the program's own making.
enum class LineBreaks { Escaped, Kept };

// Text as the window shows it, whatever a name from outside holds. Valid UTF-8 without a hidden character is
// shown as it is. Otherwise each byte that is not part of a character is written out as "\xFF", each control,
// format or separator character (which could break a line, turn the text after it around or hide) as "\u202E"
// (beyond U+FFFF as "\U000E0001"), and each backslash as "\\", so that no text looks like another. With
// line breaks kept, a line feed stays one.
std::string shownText(std::string_view text, LineBreaks lineBreaks = LineBreaks::Escaped);

}  // namespace pitvault::text
