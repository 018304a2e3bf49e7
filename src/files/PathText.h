#pragma once

#include <string>
#include <string_view>

namespace pitvault::files {

// The last component of a path as a chooser returned it: after the last "/" (or "\" on Windows).
std::string_view lastPathComponent(std::string_view path);

// `name` inside `folder`, with a "/" between them unless the folder ends in a separator.
std::string joinPath(std::string_view folder, std::string_view name);

// A car's name as a file name on any system the game runs on: no folder separators, no characters Windows
// refuses, no device name, no trailing dot or space, never empty or a step up, at most 200 bytes.
std::string safeFileName(std::string_view name);

}  // namespace pitvault::files
