#pragma once

#include <string>
#include <vector>

namespace pitvault::app {

// What the program's arguments ask for.
struct CommandLine {
    enum class Request { Start, ShowUsage, ShowVersion, Refuse };

    Request request = Request::Start;
    // Start: the profile to open once the window is shown, as it was given; empty for none.
    std::string profile = {};
    // Refuse: what the user is told, the short usage included.
    std::string refusal = {};
};

// The arguments after the program's name. Before "--", an argument that starts with "-" is an option: the first
// one decides, and one the program doesn't know is refused rather than opened. The first other argument names the
// profile and any further ones are ignored, as a file manager may hand over several.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// What --help shows.
std::string usageText();
// What --version shows.
std::string versionText();

}  // namespace pitvault::app
