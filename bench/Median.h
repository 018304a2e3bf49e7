#pragma once

#include <algorithm>
#include <vector>

namespace pitvault::bench {

// The middle of the values taken, which one slow moment of a shared machine does not move.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace pitvault::bench
