/*
 * Checks how the program's arguments become a request, a profile path and a refusal text, and what
 * the usage and version texts say. A table of argument lists goes through readCommandLine, and two
 * shorter tests pin the wording.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace pitvault::app {
namespace {

using Request = CommandLine::Request;

TEST(CommandLine, OptionsEndTheProgramAndAnyOtherArgumentNamesTheProfile) {
    struct Case {
        std::vector<std::string> arguments;
        Request request;
        std::string profile;
    };
    // The first -- ends the options and the argument after it is a name whatever it looks like, so
    // of two -- the second is the profile. Options match in full, so --helpme is refused. A
    // profile given before an option is dropped.
    const Case cases[] = {
        {{}, Request::Start, ""},
        {{"/p/save1"}, Request::Start, "/p/save1"},
        // The first profile opens, as when a file manager hands over several.
        {{"/p/save1", "/p/save2"}, Request::Start, "/p/save1"},
        {{""}, Request::Start, ""},
        {{"--help"}, Request::ShowUsage, ""},
        {{"-h"}, Request::ShowUsage, ""},
        {{"/p/save1", "--help"}, Request::ShowUsage, ""},
        {{"--help", "--version"}, Request::ShowUsage, ""},
        {{"--version"}, Request::ShowVersion, ""},
        {{"--"}, Request::Start, ""},
        {{"--", "-odd"}, Request::Start, "-odd"},
        {{"--", "--help"}, Request::Start, "--help"},
        {{"--", "--", "/p/save1"}, Request::Start, "--"},
        {{"-x"}, Request::Refuse, ""},
        {{"-"}, Request::Refuse, ""},
        {{"--helpme"}, Request::Refuse, ""},
        {{"/p/save1", "-x"}, Request::Refuse, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            // The brackets make an empty argument visible in a failure message.
            shown += " [" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const CommandLine read = readCommandLine(c.arguments);
        EXPECT_EQ(read.request, c.request);
        EXPECT_EQ(read.profile, c.profile);
        EXPECT_EQ(read.refusal.empty(), c.request != Request::Refuse);
    }
}

TEST(CommandLine, AnUnknownOptionIsNamedWithTheShortUsage) {
    EXPECT_EQ(readCommandLine({"-odd"}).refusal,
              "-odd is not an option of Pitvault, and nothing was opened.\n"
              "Usage: pitvault [--help] [--version] [[--] PROFILE]\n"
              "To open a profile whose name starts with \"-\", put -- before it.\n");
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionIsTheProjects) {
    const std::string usage = usageText();
    EXPECT_TRUE(usage.starts_with("Usage: pitvault [--help] [--version] [[--] PROFILE]\n")) << usage;
    // The spaces around each option tie the match to its own entry, since --help and --version
    // also stand in the first line.
    for (const char* option : {"  -h, --help  ", "  --version  ", "  --  "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Compiles only while PITVAULT_VERSION is a string literal, as it is joined to its neighbours.
    EXPECT_EQ(versionText(), "Pitvault " PITVAULT_VERSION "\n");
}

}  // namespace
}  // namespace pitvault::app
