#include "PathText.h"

namespace pitvault::files {

std::string_view lastPathComponent(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view separators = "/\\";
#else
    constexpr std::string_view separators = "/";
#endif
    const std::size_t cut = path.find_last_of(separators);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace pitvault::files
