#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "settings/SettingsSource.h"
#include "support/FakeFileSystem.h"

namespace pitvault::settings {
namespace {

constexpr SettingsFileNames kNames{"Pitvault_test.json", "Pitvault_test.txt"};

files::Bytes text(std::string_view s) {
    return files::Bytes(s.begin(), s.end());
}

struct Case {
    const char* what;
    // The working folder before the load.
    std::function<void(test::FakeFileSystem&)> before;
    // What happens between the load and the look.
    std::function<void(test::FakeFileSystem&)> after;
    bool unchanged;
};

TEST(SettingsSource, AFileIsReadAgainOnlyWhenWhatTheTableCameFromMayHaveChanged) {
    const auto none = [](test::FakeFileSystem&) {};
    const auto current = [](const char* value) {
        return [value](test::FakeFileSystem& fs) { fs.put("Pitvault_test.json", text(value)); };
    };
    const auto legacy = [](const char* value) {
        return [value](test::FakeFileSystem& fs) { fs.put("Pitvault_test.txt", text(value)); };
    };
    const std::vector<Case> cases = {
        {"neither file, nothing made", none, none, true},
        {"neither file, then the current one", none, current("{}"), false},
        {"neither file, then the legacy one", none, legacy("{}"), false},
        {"the current file, untouched", current("{\"a\": 1}"), none, true},
        {"the current file, written back as it was", current("{\"a\": 1}"), current("{\"a\": 1}"), true},
        {"the current file, rewritten", current("{\"a\": 1}"), current("{\"a\": 2}"), false},
        {"the current file, removed", current("{}"),
         [](test::FakeFileSystem& fs) { static_cast<void>(fs.remove("Pitvault_test.json")); }, false},
        {"only the legacy file, untouched", legacy("{}"), none, false},
        {"only the legacy file, rewritten", legacy("{}"), legacy("{\"a\": 1}"), false},
        {"a damaged current file", current("{"), none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem fs;
        c.before(fs);
        SettingsSource source(kNames);
        EXPECT_FALSE(source.unchanged(fs));
        static_cast<void>(source.read(fs));
        source.taken();
        c.after(fs);
        EXPECT_EQ(source.unchanged(fs), c.unchanged);
    }
}

TEST(SettingsSource, OnlyAReadTheTableTookIsGoneBy) {
    test::FakeFileSystem fs;
    fs.put("Pitvault_test.json", text("{}"));
    SettingsSource source(kNames);
    ASSERT_TRUE(source.read(fs).ok());
    EXPECT_FALSE(source.unchanged(fs));
    source.taken();
    EXPECT_TRUE(source.unchanged(fs));
    source.forget();
    EXPECT_FALSE(source.unchanged(fs));

    // A read the table refused leaves nothing behind, not even the mark of an earlier one.
    source.taken();
    ASSERT_TRUE(source.read(fs).ok());
    EXPECT_FALSE(source.unchanged(fs));
}

}  // namespace
}  // namespace pitvault::settings
