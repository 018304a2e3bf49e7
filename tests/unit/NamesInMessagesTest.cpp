#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/AppHarness.h"
#include "support/SampleProfile.h"

namespace pitvault::test {
namespace {

// A folder whose name holds a line feed, as a POSIX system allows: in a message it is written out as
// "\u000A", so that the box's own line breaks stay the only ones.
const std::string kOddFolder = "/saves/line\nfeed";
const std::string kOddFolderShown = "/saves/line\\u000Afeed";

// What a box says about a file in the odd folder: the name written out, never the raw name.
void expectNameWrittenOut(const FakePrompts::Box& box, const std::string& fileName) {
    EXPECT_EQ(box.text.find(kOddFolder), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(kOddFolderShown + "/" + fileName), std::string::npos) << box.text;
}

TEST(NamesInMessages, ALineFeedInAFileNameDoesNotBreakTheBoxsLine) {
    struct Case {
        const char* what;
        const char* fileName;
        std::function<void(AppHarness&, const std::string& path)> run;
        // The box's own lines, the name's line feed not among them.
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"a profile of the wrong size", "short",
         [](AppHarness& h, const std::string& path) {
             h.fs.put(path, files::Bytes(3, 0));
             h.openProfileFrom(path);
         },
         5},
        {"a slot file of the wrong size", "car.u2cc",
         [](AppHarness& h, const std::string& path) {
             h.fs.put(path, files::Bytes(5, 0));
             importIntoMyCars(h.app, h.prompts, h.view, 0, path);
         },
         1},
        {"a file that is no serialized preset", "preset.bin",
         [](AppHarness& h, const std::string& path) {
             h.fs.put(path, files::Bytes(5000, 0x41));
             h.prompts.fileChoices.push_back(path);
             h.app.run(app::Command::ChangeSerializedXname);
         },
         3},
        {"a file that can't be read", "unreadable.u2cc",
         [](AppHarness& h, const std::string& path) {
             h.fs.put(path, files::Bytes(1072, 0));
             h.fs.failRead(path, "Permission denied");
             importIntoMyCars(h.app, h.prompts, h.view, 0, path);
         },
         1},
        {"a save that can't reach the file", "P",
         [](AppHarness& h, const std::string& path) {
             h.fs.put(path, sampleProfile());
             h.openProfileFrom(path);
             h.fs.failOpen(path, "Permission denied");
             h.app.run(app::Command::SaveProfile);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        h.fs.put("/saves/GOOD/GOOD", sampleProfile());
        h.openProfileFrom("/saves/GOOD/GOOD");
        h.prompts.boxes.clear();
        c.run(h, kOddFolder + "/" + c.fileName);
        ASSERT_EQ(h.prompts.boxes.size(), 1u);
        expectNameWrittenOut(h.prompts.boxes.back(), c.fileName);
        const std::string& text = h.prompts.boxes.back().text;
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, c.lines) << text;
    }
}

}  // namespace
}  // namespace pitvault::test
