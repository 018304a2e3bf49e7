#pragma once

#include <deque>
#include <string>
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
    // Consumed by the Yes/No/Cancel question; when empty the question is closed (Cancel).
    std::deque<app::Answer> answers;

    std::vector<app::FileChooserRequest> chooserRequests;
    std::vector<Box> boxes;

    std::string chooseFileToOpen(const app::FileChooserRequest& request) override { return choose(request); }
    std::string chooseFileToSave(const app::FileChooserRequest& request) override { return choose(request); }
    void showError(const std::string& title, const std::string& text) override {
        boxes.push_back({"error", title, text});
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

private:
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
