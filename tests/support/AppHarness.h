#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "support/FakeFileSystem.h"
#include "support/FakeFileWatcher.h"
#include "support/FakePrompts.h"
#include "support/FakeTimers.h"
#include "support/FakeTrash.h"
#include "support/FakeView.h"
#include "support/ProfileBuilder.h"
#include "support/ProfileSlices.h"
#include "support/UtcCalendar.h"

namespace pitvault::test {

// What a drag of `garage`'s row `row` carries to another window: the slot as the program holds it now, saved or
// not, with nothing written. Like a drag's start it picks the row, as a click does; an empty slot can't be dragged.
inline core::SlotTransfer dragged(app::Application& app, app::Garage garage, std::size_t row) {
    std::optional<core::SlotTransfer> transfer = app.startDrag({garage, row});
    if (!transfer) {
        throw std::logic_error("the row " + std::to_string(row + 1) + " can't be dragged");
    }
    return *std::move(transfer);
}

// What a drag of every row of the lists `view` shows carries, My Cars first: the garages as the program holds them,
// none for an empty slot.
inline std::vector<std::optional<core::SlotTransfer>> draggedGarages(app::Application& app, const FakeView& view) {
    std::vector<std::optional<core::SlotTransfer>> slots;
    for (const app::Garage garage : core::kGarages) {
        const auto rows = view.rows.find(garage);
        for (std::size_t row = 0; rows != view.rows.end() && row < rows->second.size(); ++row) {
            slots.push_back(app.startDrag({garage, row}));
        }
    }
    return slots;
}

// The records of the slots that `slots` holds, empty ones left out.
inline std::vector<files::Bytes> recordsOf(const std::vector<std::optional<core::SlotTransfer>>& slots) {
    std::vector<files::Bytes> records;
    for (const std::optional<core::SlotTransfer>& slot : slots) {
        if (slot) {
            records.push_back(slot->record);
        }
    }
    return records;
}

// A slot file that holds My Cars slot `slot` as it is now, as a drag of its row carries it, but for `value` at
// `offset`.
inline files::Bytes changedMyCarsRecord(app::Application& app, std::size_t slot, std::size_t offset,
                                        std::uint8_t value) {
    files::Bytes file = dragged(app, app::Garage::MyCars, slot).record;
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

// The settings tables as the window shows them, one text each, for a test to compare.
struct ShownSettings {
    // The name the list gives each car, and whether the add-XNAME dialog over it can name the car.
    std::string userXnames;
    // What the status line tells of each build once its row is chosen.
    std::string presetHistory;
    // The folders the choosers of Export slot, Import slot, Export preset, Import preset and Open start in.
    std::string directoryHistory;
    // The profiles the menu beside Open lists as opened last.
    std::string recentProfiles;
    // The library folder, and whether its panel is shown.
    std::string library;

    bool operator==(const ShownSettings&) const = default;
};

// What the window shows of the editor: both lists, the open file's name and its unsaved mark, and what Undo and Redo
// would do.
struct EditorShown {
    std::map<app::Garage, std::vector<std::string>> rows;
    std::optional<std::string> documentName;
    bool modified = false;
    std::optional<std::string> undo;
    std::optional<std::string> redo;

    bool operator==(const EditorShown&) const = default;
};

// The application wired to fakes, as a command test needs it.
struct AppHarness {
    // A disk of its own, unless the harness is another window over one that exists.
    FakeFileSystem ownDisk;
    FakeFileSystem& fs;
    FakePrompts prompts;
    FakeTimers timers;
    FakeView view;
    FakeFileWatcher watcher;
    FakeTrash trash{fs};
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
        app.attachTrash(trash);
        // The library's rows tell their files' times in UTC, wherever the tests run.
        app.setLocalCalendar(utcCalendar);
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

    core::SlotTransfer dragged(app::Garage garage, std::size_t row) { return test::dragged(app, garage, row); }

    EditorShown editorShown() const {
        return {view.rows, view.documentName, view.documentModified, view.undoWhat, view.redoWhat};
    }

    // The open profile saved, and the file at `path` as that left it: the garages as the program held them, written
    // out. Nothing is unsaved after it.
    files::Bytes savedProfile(const std::string& path = "/p/save1") {
        app.run(app::Command::SaveProfile);
        return fs.contents(path);
    }

    // The open profile as a copy written with Save As holds it: its slot area is the garages as the program holds
    // them now, saved or not. Save As leaves the open profile and its unsaved changes as they were; the copy goes
    // again and its chooser is left out of the requests. The copy's message stays on the status line for five seconds.
    files::Bytes copiedProfile() {
        const std::string copy = "/copies/garages";
        prompts.fileChoices.push_back(copy);
        app.run(app::Command::SaveProfileAs);
        if (!fs.has(copy)) {
            throw std::logic_error("Save As wrote no copy");
        }
        files::Bytes copied = fs.contents(copy);
        static_cast<void>(fs.remove(copy));
        prompts.chooserRequests.pop_back();
        return copied;
    }

    // The name the lists give a car of `hash`: a profile that holds one in My Cars slot 1 is opened. With no profile
    // open before, Open reads no user XNAMEs, so the name is the one the program held.
    std::string nameShownFor(const xname::HashBytes& hash) {
        fs.put("/shown/profile", ProfileBuilder().myCarsSlot(0, "01MC", hash).build());
        openProfileFrom("/shown/profile");
        return view.rows.at(app::Garage::MyCars).at(0);
    }

    // Whether the program can name the car in `garage`'s row from the XNAME tables as they are now: the add-XNAME
    // dialog, opened over the row and cancelled, fills in the car's hash text only for a car it can't name. The opening
    // is left out of those the test looks at.
    bool namesCarIn(app::Garage garage, std::size_t row) {
        app.activeTab(garage);
        choose(garage, row);
        app.run(app::Command::AddXname);
        const bool named = prompts.addXnameOpenings.back().hashText.empty();
        prompts.addXnameOpenings.pop_back();
        return named;
    }

    // What the status line tells of the build in `garage`'s row once the row is chosen, any message before it run
    // out: the preset history's name and date for the build, then, 3500 ms on, its last path. A build the history
    // doesn't know leaves the file line.
    std::vector<std::string> presetDetailsShown(app::Garage garage, std::size_t row) {
        timers.advance(5000);
        app.activeTab(garage);
        choose(garage, row);
        std::vector<std::string> lines{view.statusText};
        timers.advance(3500);
        lines.push_back(view.statusText);
        return lines;
    }

    // The settings tables as the window shows them for the cars and builds of `records` (slot records), so that
    // windows whose garages differ compare alike: first the library's folder and shown state; then each record is
    // dropped in turn on My Cars slot 1, as from another window, which registers no build; then the name the list gives
    // it, whether the add-XNAME dialog can name its car and what the status line tells of its build are taken. Then the
    // choosers are opened and cancelled, Open's last, after its question about unsaved changes answered No, since Open
    // reads the tables again from their files before it; when that read fails, no folder is shown for it. Last the
    // menu beside Open is looked at. It is the last thing a test looks at.
    ShownSettings shownSettings(const std::vector<files::Bytes>& records) {
        ShownSettings shown;
        shown.library = app.libraryFolder() + (app.libraryShown() ? ";shown" : ";hidden");
        for (const files::Bytes& record : records) {
            app.dropSlot({app::Garage::MyCars, 0}, {app::Garage::MyCars, 0, "/another/window", record, std::nullopt});
            const std::string row = view.rows.at(app::Garage::MyCars).at(0);
            shown.userXnames +=
                row.substr(0, row.find(' ')) + (namesCarIn(app::Garage::MyCars, 0) ? " named;" : " unnamed;");
            for (const std::string& line : presetDetailsShown(app::Garage::MyCars, 0)) {
                shown.presetHistory += line + ";";
            }
        }
        app.activeTab(app::Garage::MyCars);
        choose(app::Garage::MyCars, 0);
        for (const app::Command command : {app::Command::ExportSlot, app::Command::ImportSlot,
                                           app::Command::ExportPreset, app::Command::ImportPreset}) {
            shown.directoryHistory += chooserStartFolder(command) + ";";
        }
        if (view.documentModified) {
            prompts.answers.push_back(app::Answer::No);
        }
        const std::size_t requestsBefore = prompts.chooserRequests.size();
        app.run(app::Command::OpenProfile);
        shown.directoryHistory += prompts.chooserRequests.size() == requestsBefore
                                      ? std::string("(no chooser)")
                                      : prompts.chooserRequests.back().startFolder;
        for (const app::ProfileMenuEntry& entry : app.profileMenu(view.width).recent) {
            shown.recentProfiles += entry.path + ";";
        }
        return shown;
    }

    // The folder that `command`'s file chooser starts in, the chooser cancelled: where the program would take the
    // user now. The request is left out of those the test looks at.
    std::string chooserStartFolder(app::Command command) {
        if (!prompts.fileChoices.empty()) {
            throw std::logic_error("a file choice waits that the chooser would take");
        }
        const std::size_t requestsBefore = prompts.chooserRequests.size();
        app.run(command);
        if (prompts.chooserRequests.size() != requestsBefore + 1) {
            throw std::logic_error("the command opened no file chooser");
        }
        std::string folder = prompts.chooserRequests.back().startFolder;
        prompts.chooserRequests.pop_back();
        return folder;
    }

    // The name that Export slot's chooser suggests, the chooser cancelled: the car of the slot that the slot commands
    // act on now, as the program names it, with the slot file's extension. Empty when Export slot opens no chooser, as
    // with no garage shown. The request is left out of those the test looks at.
    std::string exportSuggestedName() {
        if (!prompts.fileChoices.empty()) {
            throw std::logic_error("a file choice waits that the chooser would take");
        }
        const std::size_t requestsBefore = prompts.chooserRequests.size();
        app.run(app::Command::ExportSlot);
        if (prompts.chooserRequests.size() == requestsBefore) {
            return {};
        }
        std::string name = prompts.chooserRequests.back().suggestedName;
        prompts.chooserRequests.pop_back();
        return name;
    }

    // One byte of a My Cars record changed through the window: a slot file that holds it, imported into the slot.
    void changeMyCarsRecord(std::size_t slot, std::size_t offset, std::uint8_t value) {
        const std::string path = "/import/changed.u2cc";
        fs.put(path, changedMyCarsRecord(app, slot, offset, value));
        const std::size_t requestsBefore = prompts.chooserRequests.size();
        importIntoMyCars(app, prompts, view, slot, path);
        // A refused set-up would show later as some other failed expectation: stop the test here, at its cause.
        if (prompts.chooserRequests.size() != requestsBefore + 1 ||
            dragged(app::Garage::MyCars, slot).record.at(offset) != value) {
            throw std::logic_error("the set-up import into My Cars slot " + std::to_string(slot + 1) + " was refused");
        }
        // The import is the test's set-up: the chooser requests and the status line are left to the commands under
        // test, the line showing the open file again once the import's message has run out.
        prompts.chooserRequests.pop_back();
        timers.advance(5000);
    }
};

}  // namespace pitvault::test
