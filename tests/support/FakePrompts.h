#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Prompts.h"

namespace pitvault::test {

// Answers every question from a script and records what the user would have seen.
class FakePrompts final : public app::Prompts {
public:
    struct Box {
        std::string kind;
        std::string title;
        std::string text;
    };

    // Consumed by both choosers; when empty the chooser is cancelled.
    std::deque<std::string> fileChoices;
    // Consumed by the folder chooser; when empty it is cancelled.
    std::deque<std::string> folderChoices;
    // Consumed by both questions; when empty the question is closed (Cancel, or No where there is no Cancel).
    std::deque<app::Answer> answers;
    // Consumed by the Reload / Overwrite / Cancel question; when empty the question is closed (Cancel).
    std::deque<app::ChangedFileAnswer> changedFileAnswers;
    // Runs once while the Reload / Overwrite / Cancel question is up, as another program acting meanwhile.
    std::function<void()> whileChangedFileQuestionShows;
    // Consumed by the Reload / Keep my changes question (true: Reload); when empty the question is closed (Keep).
    std::deque<bool> reloadAnswers;
    // Consumed by the "Save there" / "Save as chosen" / Cancel question; when empty the question is closed (Cancel).
    std::deque<app::SaveThereAnswer> saveThereAnswers;
    // Consumed by the question about a damaged settings file at start; when empty it is closed (Quit).
    std::deque<bool> moveAsideAnswers;
    // Runs once while that question is up, as another window acting meanwhile.
    std::function<void()> whileMoveAsideQuestionShows;

    // Each dialog takes its answers in turn; an empty optional, or no answer left, is Cancel. An
    // answer that the dialog's OK handler refuses keeps the dialog open for the next one.
    std::deque<std::optional<app::XnameFields>> xnameEntries;
    std::deque<std::optional<app::PresetExportChoice>> presetExportChoices;
    std::deque<std::optional<app::PerformanceChoice>> performanceChoices;
    std::deque<std::optional<std::string>> serializedXnames;
    // The index of the row each "Restore backup" list chooses.
    std::deque<std::optional<std::size_t>> backupChoices;

    // Runs while an error box is up, as the event loop runs timers behind a modal box.
    std::function<void()> whileBoxShown;
    // Runs when the serialized preset dialog opens, before its first OK: the time another program has to change
    // the file.
    std::function<void()> whileSerializedDialogShown;
    // Runs while the "Restore backup" list is up: the time another program has to change the files.
    std::function<void()> whileBackupListShown;

    std::vector<app::FileChooserRequest> chooserRequests;
    std::vector<app::FolderChooserRequest> folderRequests;
    std::vector<Box> boxes;
    std::vector<app::AddXnameOpening> addXnameOpenings;
    // What a refused OK of the add-XNAME dialog said.
    std::vector<std::string> xnameRefusals;
    // Default name and XNAME of each "Export slot as preset" dialog.
    std::vector<std::pair<std::string, std::string>> presetExportOpenings;
    std::vector<std::string> performanceOpenings;
    // Current and new XNAME of each serialized preset dialog.
    std::vector<std::pair<std::string, std::string>> serializedOpenings;
    // The rows of each "Restore backup" list.
    std::vector<std::vector<app::BackupRow>> backupListings;

    std::string chooseFileToOpen(const app::FileChooserRequest& request) override { return choose(request); }
    std::string chooseFileToSave(const app::FileChooserRequest& request) override { return choose(request); }
    std::string chooseFolder(const app::FolderChooserRequest& request) override {
        folderRequests.push_back(request);
        if (folderChoices.empty()) {
            return {};
        }
        std::string choice = folderChoices.front();
        folderChoices.pop_front();
        return choice;
    }
    void showError(const std::string& title, const std::string& text) override {
        boxes.push_back({"error", title, text});
        if (whileBoxShown) {
            whileBoxShown();
        }
    }
    void showInformation(const std::string& title, const std::string& text) override {
        boxes.push_back({"information", title, text});
    }
    app::Answer askYesNoCancel(const std::string& title, const std::string& text) override {
        boxes.push_back({"question", title, text});
        if (answers.empty()) {
            return app::Answer::Cancel;
        }
        const app::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool askYesNo(const std::string& title, const std::string& text) override {
        return askYesNoCancel(title, text) == app::Answer::Yes;
    }
    app::ChangedFileAnswer askReloadOverwriteCancel(const std::string& title, const std::string& text) override {
        boxes.push_back({"reload question", title, text});
        if (whileChangedFileQuestionShows) {
            std::exchange(whileChangedFileQuestionShows, {})();
        }
        if (changedFileAnswers.empty()) {
            return app::ChangedFileAnswer::Cancel;
        }
        const app::ChangedFileAnswer answer = changedFileAnswers.front();
        changedFileAnswers.pop_front();
        return answer;
    }

    bool askReloadOrKeep(const std::string& title, const std::string& text) override {
        boxes.push_back({"reload or keep question", title, text});
        if (reloadAnswers.empty()) {
            return false;
        }
        const bool reload = reloadAnswers.front();
        reloadAnswers.pop_front();
        return reload;
    }

    app::SaveThereAnswer askSaveThereOrAsChosen(const std::string& title, const std::string& text) override {
        boxes.push_back({"save there question", title, text});
        if (saveThereAnswers.empty()) {
            return app::SaveThereAnswer::Cancel;
        }
        const app::SaveThereAnswer answer = saveThereAnswers.front();
        saveThereAnswers.pop_front();
        return answer;
    }

    bool askMoveAsideOrQuit(const std::string& title, const std::string& text) override {
        boxes.push_back({"move aside or quit question", title, text});
        if (whileMoveAsideQuestionShows) {
            std::exchange(whileMoveAsideQuestionShows, {})();
        }
        if (moveAsideAnswers.empty()) {
            return false;
        }
        const bool moveAside = moveAsideAnswers.front();
        moveAsideAnswers.pop_front();
        return moveAside;
    }

    std::optional<app::XnameFields> addXnameDialog(const app::AddXnameOpening& opening,
                                                   const app::StoreXnameFields& store) override {
        addXnameOpenings.push_back(opening);
        while (auto entry = next(xnameEntries)) {
            if (const Result<void> stored = store(*entry); !stored) {
                xnameRefusals.push_back(stored.error());
                continue;
            }
            return entry;
        }
        return std::nullopt;
    }
    std::optional<app::PresetExportChoice> exportPresetDialog(const std::string& defaultName,
                                                              const std::string& xname) override {
        presetExportOpenings.emplace_back(defaultName, xname);
        return next(presetExportChoices);
    }
    std::optional<app::PerformanceChoice> importPerformanceDialog(const std::string& detectedLevelName) override {
        performanceOpenings.push_back(detectedLevelName);
        return next(performanceChoices);
    }
    std::optional<std::string> changeSerializedXnameDialog(const std::string& currentXname, const std::string& newXname,
                                                           const app::ApplySerializedXname& apply) override {
        serializedOpenings.emplace_back(currentXname, newXname);
        if (whileSerializedDialogShown) {
            whileSerializedDialogShown();
        }
        while (auto name = next(serializedXnames)) {
            if (apply(*name).ok()) {
                return name;
            }
        }
        return std::nullopt;
    }
    std::optional<std::size_t> restoreBackupDialog(const std::vector<app::BackupRow>& rows) override {
        backupListings.push_back(rows);
        if (whileBackupListShown) {
            whileBackupListShown();
        }
        return next(backupChoices);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<T> answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::string choose(const app::FileChooserRequest& request) {
        chooserRequests.push_back(request);
        if (fileChoices.empty()) {
            return {};
        }
        std::string choice = fileChoices.front();
        fileChoices.pop_front();
        return choice;
    }
};

}  // namespace pitvault::test
