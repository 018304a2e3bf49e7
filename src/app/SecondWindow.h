#pragma once

#include <string>

#include "result/Result.h"

namespace pitvault::app {

// Another Pitvault, a program of its own with its own window, started on a profile.
class SecondWindow {
public:
    virtual ~SecondWindow() = default;
    // Fails with the reason the program could not be started.
    virtual Result<void> open(const std::string& profilePath) = 0;
};

}  // namespace pitvault::app
