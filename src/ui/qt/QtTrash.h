#pragma once

#include "app/Trash.h"

namespace pitvault::ui {

// The trash of the desktop the program runs on, as the file manager shows it.
class QtTrash final : public app::Trash {
public:
    Result<void> moveToTrash(const std::string& path) override;
};

}  // namespace pitvault::ui
