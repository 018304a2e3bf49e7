#pragma once

#include <string>

namespace pitvault::app {

// The steps of Open and Reload that other commands take as part of their own: Restore and closing the window ask
// the question about unsaved changes first, and Restore reads the profile in again once it is put back.
class ProfileSteps {
public:
    // The one question about unsaved changes, for Open, Reload and exit: Yes saves, No discards,
    // Cancel or closing the question stops. True when the caller may go on.
    virtual bool maybeSave(const std::string& title, const std::string& text) = 0;
    // Reload without the unsaved-changes question: the user chose to lose the changes made here.
    virtual void rereadOpenProfile() = 0;

protected:
    ~ProfileSteps() = default;
};

}  // namespace pitvault::app
