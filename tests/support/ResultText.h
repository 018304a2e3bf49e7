#pragma once

#include <optional>
#include <string>

#include "result/Result.h"

namespace pitvault::test {

// The failure's text, or nothing for a success, so that a table of cases can hold both in one column.
inline std::optional<std::string> failureText(const Result<void>& result) {
    if (result) {
        return std::nullopt;
    }
    return result.error();
}

}  // namespace pitvault::test
