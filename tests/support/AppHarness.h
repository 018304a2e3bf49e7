#pragma once

#include <string>

#include "app/Application.h"
#include "support/FakeFileSystem.h"
#include "support/FakeFileWatcher.h"
#include "support/FakePrompts.h"
#include "support/FakeTimers.h"
#include "support/FakeView.h"

namespace pitvault::test {

// The application wired to fakes, as a command test needs it.
struct AppHarness {
    FakeFileSystem fs;
    FakePrompts prompts;
    FakeTimers timers;
    FakeView view;
    FakeFileWatcher watcher;
    app::Application app{fs, prompts, timers};
    // The wall clock's local time as the program sees it; empty: the system can't tell it.
    std::optional<app::LocalDateTime> localNow = app::LocalDateTime{2026, 12, 16, 7, 40, 9};

    AppHarness() {
        app.attachView(view);
        app.attachWatcher(watcher);
        app.setWallClock([this] { return localNow; });
        // The command tests tell their stories with POSIX paths, whatever system runs them.
        app.setPathPlatform(files::PathPlatform::Posix);
    }

    void openProfileFrom(const std::string& path) {
        prompts.fileChoices.push_back(path);
        app.run(app::Command::OpenProfile);
    }

    // What a slot command does to the model: change a record in place and mark the garages changed.
    void changeMyCarsRecord(std::size_t slot, std::size_t offset, std::uint8_t value) {
        app.loadedProfile().recordEdit("change My Cars slot " + std::to_string(slot + 1), app::Garage::MyCars, slot,
                                       slot);
        app.loadedProfile().garages().myCarsSlots[slot].record.bytes()[offset] = value;
    }
};

}  // namespace pitvault::test
