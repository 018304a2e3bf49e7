#pragma once

#include <string>
#include <vector>

namespace pitvault::app {

struct FileType {
    std::string label;
    std::string pattern;
};

struct FileChooserRequest {
    std::string title;
    // Empty: every file can be chosen.
    std::vector<FileType> fileTypes;
    // Empty: the chooser's own default folder.
    std::string startFolder;
    // Without the point; empty for none.
    std::string defaultExtension;
};

enum class Answer { Yes, No, Cancel };

// Everything that asks the user or tells them something in a box. Each call is modal.
class Prompts {
public:
    virtual ~Prompts() = default;
    // The chosen path, or empty when the user cancelled.
    virtual std::string chooseFileToOpen(const FileChooserRequest& request) = 0;
    virtual std::string chooseFileToSave(const FileChooserRequest& request) = 0;
    virtual void showError(const std::string& title, const std::string& text) = 0;
    virtual void showInformation(const std::string& title, const std::string& text) = 0;
    // Closing the question counts as Cancel.
    virtual Answer askYesNoCancel(const std::string& title, const std::string& text) = 0;
};

}  // namespace pitvault::app
