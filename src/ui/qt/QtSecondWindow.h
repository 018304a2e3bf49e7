#pragma once

#include "app/SecondWindow.h"

namespace pitvault::ui {

// Another run of this very program, started apart from this one: it goes on when this one ends.
class QtSecondWindow final : public app::SecondWindow {
public:
    Result<void> open(const std::string& profilePath) override;
};

}  // namespace pitvault::ui
