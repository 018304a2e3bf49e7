#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "PathPlatform.h"

namespace pitvault::files {

// The longest file name, in bytes, that the file systems Pitvault runs on take (in UTF-16 units on Windows, which a
// UTF-8 name never has more of than bytes).
inline constexpr std::size_t kFileNameLimit = 255;

// "/" everywhere, and "\" too on Windows.
bool isPathSeparator(char c, PathPlatform platform);
// The separator a path is written with.
char pathSeparator(PathPlatform platform);
// The components between the separators; doubled and trailing separators give none.
std::vector<std::string_view> pathComponents(std::string_view path, PathPlatform platform);
// The length of a Windows network prefix "\\server\share" (either separator kind) at the start of `path`, else 0.
// A server without a share counts when `needShare` is false, since a normalised path keeps the server as its root.
std::size_t networkPrefixLength(std::string_view path, bool needShare);
// The drive part of a Windows path as it is written, "C:" or "\\server\share"; 0 on POSIX.
std::size_t drivePartLength(std::string_view path, PathPlatform platform);

// The last component of a path as a chooser returned it: after its last separator.
std::string_view lastPathComponent(std::string_view path, PathPlatform platform);
// The folder of a path: all before its last separator, but a root ("/", "C:\", "\\server\share\") whole, and
// nothing for a bare name.
std::string folderPart(std::string_view path, PathPlatform platform);

// `name` inside `folder`, with a "/" between them unless the folder ends in a separator.
std::string joinPath(std::string_view folder, std::string_view name, PathPlatform platform);

// Whether `path` ends in `ending`, ASCII letters matched in either case and every other byte as it is: how the
// game's extensions are recognised whatever the letter case the file's name was given, and whatever the locale.
bool endsWithIgnoringCase(std::string_view path, std::string_view ending);

// The most bytes of a car's name that safeFileName keeps, leaving room in a file name for a number and an extension.
inline constexpr std::size_t kSafeFileNameLimit = 200;

// A car's name as a file name on any system the game runs on: no folder separators, no characters Windows
// refuses, no device name, no trailing dot or space, never empty or a step up, at most kSafeFileNameLimit bytes of
// the name (and a "_" before a device name).
std::string safeFileName(std::string_view name);

}  // namespace pitvault::files
