#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SecondWindow.h"

namespace pitvault::test {

// Records the profiles a second Pitvault would have been started on, or fails as a program that can't start.
class FakeSecondWindow final : public app::SecondWindow {
public:
    std::vector<std::string> opened;
    std::optional<std::string> failure;

    Result<void> open(const std::string& profilePath) override {
        if (failure) {
            return fail(*failure);
        }
        opened.push_back(profilePath);
        return {};
    }
};

}  // namespace pitvault::test
