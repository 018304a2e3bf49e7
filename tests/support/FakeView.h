#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/View.h"

namespace pitvault::test {

// The window's state as plain values, starting as the real window starts.
class FakeView final : public app::View {
public:
    std::map<app::Garage, std::vector<std::string>> rows;
    // The row of each list that the program highlighted last.
    std::map<app::Garage, std::optional<int>> highlighted;
    std::map<app::Garage, bool> listEnabled;
    std::map<std::pair<app::Garage, app::SlotButton>, bool> slotButtonEnabled;
    std::map<app::ToolButton, bool> toolButtonEnabled;
    std::optional<app::Garage> shownGarage;
    std::optional<std::string> undoWhat;
    std::optional<std::string> redoWhat;
    std::optional<std::string> documentName;
    bool documentModified = false;
    std::string statusText;
    std::string wholeStatusText;
    int width = 600;
    int rowFills = 0;
    int statusShows = 0;
    // What the library's panel shows: its rows, each file's path, and the line under them; how often it was given
    // them, and how often the window was asked to scan the library again.
    std::vector<library::LibraryRow> libraryRows;
    std::vector<std::string> libraryPaths;
    std::string libraryNote;
    int libraryShows = 0;
    int libraryRescans = 0;

    void setListRows(app::Garage garage, const std::vector<std::string>& newRows) override {
        rows[garage] = newRows;
        ++rowFills;
    }
    void selectRow(app::Garage garage, int row) override { highlighted[garage] = row; }
    void setListEnabled(app::Garage garage, bool enabled) override { listEnabled[garage] = enabled; }
    void showGarage(app::Garage garage) override { shownGarage = garage; }
    void setSlotButtonEnabled(app::Garage garage, app::SlotButton button, bool enabled) override {
        slotButtonEnabled[{garage, button}] = enabled;
    }
    void setToolButtonEnabled(app::ToolButton button, bool enabled) override { toolButtonEnabled[button] = enabled; }
    void setEditSteps(const std::optional<std::string>& undo, const std::optional<std::string>& redo) override {
        undoWhat = undo;
        redoWhat = redo;
    }
    void setDocument(const std::optional<std::string>& fileName, bool modified) override {
        documentName = fileName;
        documentModified = modified;
    }
    void setStatusText(const std::string& text, const std::string& whole) override {
        statusText = text;
        wholeStatusText = whole;
        ++statusShows;
    }
    int windowWidth() const override { return width; }
    void setLibrary(const std::vector<library::LibraryRow>& rows, const std::vector<library::LibraryCar>& cars,
                    const std::string& note) override {
        libraryRows = rows;
        libraryPaths.clear();
        for (const library::LibraryCar& car : cars) {
            libraryPaths.push_back(car.path);
        }
        libraryNote = note;
        ++libraryShows;
    }
    void rescanLibrary() override { ++libraryRescans; }
};

}  // namespace pitvault::test
