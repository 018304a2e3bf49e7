#pragma once

#include <string_view>

namespace pitvault::files {

// The last component of a path as a chooser returned it: after the last "/" (or "\" on Windows).
std::string_view lastPathComponent(std::string_view path);

}  // namespace pitvault::files
