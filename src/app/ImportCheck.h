#pragma once

#include <optional>
#include <string>

#include "result/Result.h"

namespace pitvault::app {

// Why an import stopped before it changed anything.
struct ImportStop {
    // The error box's text for a file the import refuses; none when the user stopped it, which has been told or
    // needs no telling.
    std::optional<std::string> refusal;
};

// What an import puts into a slot once every check passed and every question was answered, or why it stopped. An
// import checks first and changes after, so that several files can be checked before the first of them goes in.
template <typename T>
using ImportCheck = Result<T, ImportStop>;

}  // namespace pitvault::app
