/*
 * Turns the program's arguments into one request, and holds the texts for help, version and
 * refusal. readCommandLine() only decides; showing the text or opening the profile is left to its
 * caller.
 */
#include "CommandLine.h"

#include <optional>

namespace pitvault::app {

namespace {

constexpr const char* kUsageLine = "Usage: pitvault [--help] [--version] [[--] PROFILE]";
constexpr const char* kEndOfOptions = "--";

// A lone "-" counts as an option too, and so is refused unless "--" came before it.
bool isOption(const std::string& argument) {
    return argument.starts_with('-');
}

}  // namespace

// Options are looked for even after the profile: "a --help" shows the usage. Only the first "--"
// is a marker, so "-- --" names a profile called "--".
CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    std::optional<std::string> profile;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(argument)) {
            if (argument == "--help" || argument == "-h") {
                return {.request = CommandLine::Request::ShowUsage};
            }
            if (argument == "--version") {
                return {.request = CommandLine::Request::ShowVersion};
            }
            return {.request = CommandLine::Request::Refuse,
                    .refusal = argument + " is not an option of Pitvault, and nothing was opened.\n" + kUsageLine +
                               "\nTo open a profile whose name starts with \"-\", put -- before it.\n"};
        } else if (!profile) {
            profile = argument;
        }
    }
    return {.request = CommandLine::Request::Start, .profile = profile.value_or(std::string())};
}

std::string usageText() {
    return std::string(kUsageLine) +
           "\n\n"
           "Pitvault edits the car garages of an NFSU2 save profile. PROFILE, when given,\n"
           "opens once the window is shown.\n\n"
           "  -h, --help  Show this text and end.\n"
           "  --version   Show Pitvault's version and end.\n"
           "  --          Take the argument after it as the profile, even when its name\n"
           "              starts with \"-\".\n";
}

std::string versionText() {
    // PITVAULT_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    return "Pitvault " PITVAULT_VERSION "\n";
}

}  // namespace pitvault::app
