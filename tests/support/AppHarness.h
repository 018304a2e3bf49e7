#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Application.h"
#include "support/FakeFileSystem.h"
#include "support/FakeFileWatcher.h"
#include "support/FakePrompts.h"
#include "support/FakeTimers.h"
#include "support/FakeView.h"

namespace pitvault::test {

// A slot file that holds My Cars slot `slot` as it is now, but for `value` at `offset`.
inline files::Bytes changedMyCarsRecord(const app::Application& app, std::size_t slot, std::size_t offset,
                                        std::uint8_t value) {
    const auto& record = app.loadedProfile().garages().slotsOf(core::Garage::MyCars).at(slot).record.bytes();
    files::Bytes file(record.begin(), record.end());
    file.at(offset) = value;
    return file;
}

// The user chooses `row` in `garage`'s list, as a click on it does: the list highlights it and tells the application.
inline void chooseRow(app::Application& app, FakeView& view, app::Garage garage, std::size_t row) {
    view.highlighted[garage] = static_cast<int>(row);
    app.chooseRow(garage, row);
}

// Imports the slot file at `path` into My Cars slot `slot` as the user does: the slot picked in its list, the
// file in the chooser. Like every import, it also writes the slot's place into the record (its slot IDs, slot
// flag and garage kind), and it is one edit, "import into My Cars slot N".
inline void importIntoMyCars(app::Application& app, FakePrompts& prompts, FakeView& view, std::size_t slot,
                             const std::string& path) {
    app.activeTab(app::Garage::MyCars);
    chooseRow(app, view, app::Garage::MyCars, slot);
    prompts.fileChoices.push_back(path);
    app.run(app::Command::ImportSlot);
}

// The application wired to fakes, as a command test needs it.
struct AppHarness {
    // A disk of its own, unless the harness is another window over one that exists.
    FakeFileSystem ownDisk;
    FakeFileSystem& fs;
    FakePrompts prompts;
    FakeTimers timers;
    FakeView view;
    FakeFileWatcher watcher;
    app::Application app{fs, prompts, timers};
    // The wall clock's local time as the program sees it; empty: the system can't tell it.
    std::optional<app::LocalDateTime> localNow = app::LocalDateTime{2026, 12, 16, 7, 40, 9};
    // How long the program has waited, in all, for another program's write; no time passes in the wait itself.
    std::chrono::milliseconds paused{0};

    AppHarness() : AppHarness(ownDisk) {}
    // A window of its own, started in the same folder as the one that has `sharedDisk`.
    explicit AppHarness(FakeFileSystem& sharedDisk) : fs(sharedDisk) {
        app.attachView(view);
        app.attachWatcher(watcher);
        app.setWallClock([this] { return localNow; });
        app.setPause([this](std::chrono::milliseconds duration) { paused += duration; });
        // The command tests tell their stories with POSIX paths, whatever system runs them.
        app.setPathPlatform(files::PathPlatform::Posix);
    }

    void choose(app::Garage garage, std::size_t row) { chooseRow(app, view, garage, row); }

    void openProfileFrom(const std::string& path) {
        prompts.fileChoices.push_back(path);
        app.run(app::Command::OpenProfile);
    }

    // One byte of a My Cars record changed through the window: a slot file that holds it, imported into the slot.
    void changeMyCarsRecord(std::size_t slot, std::size_t offset, std::uint8_t value) {
        const std::string path = "/import/changed.u2cc";
        fs.put(path, changedMyCarsRecord(app, slot, offset, value));
        const std::size_t requestsBefore = prompts.chooserRequests.size();
        importIntoMyCars(app, prompts, view, slot, path);
        // A refused set-up would show later as some other failed expectation: stop the test here, at its cause.
        if (prompts.chooserRequests.size() != requestsBefore + 1 ||
            app.loadedProfile().garages().slotsOf(core::Garage::MyCars).at(slot).record.bytes()[offset] != value) {
            throw std::logic_error("the set-up import into My Cars slot " + std::to_string(slot + 1) + " was refused");
        }
        // The import is the test's set-up: the chooser requests and the status line are left to the commands under
        // test, the line showing the open file again once the import's message has run out.
        prompts.chooserRequests.pop_back();
        timers.advance(5000);
    }
};

}  // namespace pitvault::test
