/*
 * Checks the rules behind two entry forms: the preset name proposed from a file path, the moment
 * OK becomes available, and the text that turns an entry down. Both forms gate OK in two stages. A
 * toggle call, standing for a key release, enables it from the name held at that moment, and
 * checkOk then judges the content itself.
 */
#include <gtest/gtest.h>
#include <string>

#include "support/ResultText.h"
#include "uirules/ExportPresetForm.h"
#include "uirules/SerializedXnameForm.h"

namespace pitvault::uirules {
namespace {

// Only the last extension goes, in either letter case, so street-r34.v2.BIN keeps its .v2. The cut
// counts characters: é takes two bytes in UTF-8, and a cut at 32 bytes would leave 16 of them.
TEST(ExportPresetForm, DefaultNameIsTheFileNameCutTo32Characters) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/u/presets/my build.bin", "my build"},
        {"/home/u/presets/street-r34.v2.BIN", "street-r34.v2"},
        {"/home/u/presets/noextension", "noextension"},
        {"/home/u/presets/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.bin", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"/home/u/presets/ééééééééééééééééééééééééééééééééééé.bin", "éééééééééééééééééééééééééééééééé"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultPresetName(c.path), c.name) << c.path;
    }
}

TEST(ExportPresetForm, OkWaitsForAKeyReleaseAndANonEmptyName) {
    ExportPresetForm form("my build", "SKYLINE");
    EXPECT_FALSE(form.okEnabled());
    // The name given to the constructor does not enable OK by itself; the toggle looks at the
    // current name, so it can also switch OK off again.
    form.exportPresetOkToggle();
    EXPECT_TRUE(form.okEnabled());
    form.setPresetName("");
    form.exportPresetOkToggle();
    EXPECT_FALSE(form.okEnabled());
}

TEST(ExportPresetForm, OkRefusesWhatAPresetFileCannotHold) {
    const struct {
        const char* name;
        const char* xname;
        std::optional<std::string> refusal;
    } cases[] = {
        {"my build-2", "SKYLINE", std::nullopt},
        {"my build", "0x12345678", std::nullopt},
        {"", "SKYLINE", "Enter a preset name."},
        {"mon modèle", "SKYLINE", "The preset name may hold ASCII characters only, as the game's preset files do."},
        {"my build", "SKYLINÉ",
         "The car's XNAME SKYLINÉ holds characters outside ASCII, which a preset file can't hold."},
        // The refusal is shown in a box that keeps its line feeds as line breaks.
        {"my build", "SKY\nLINE\xE2\x80\xAE",
         "The car's XNAME SKY\\u000ALINE\\u202E holds characters outside ASCII, which a preset file can't hold."},
    };
    for (const auto& c : cases) {
        const ExportPresetForm form(c.name, c.xname);
        // A nullopt refusal means that checkOk succeeded. The toggle is never called here, so the
        // check does not depend on okEnabled.
        EXPECT_EQ(test::failureText(form.checkOk()), c.refusal) << c.name << " / " << c.xname;
    }
}

TEST(SerializedXnameForm, OkWaitsForAKeyReleaseEvenWhenPreFilled) {
    SerializedXnameForm form("SKYLINE");
    EXPECT_FALSE(form.okEnabled());
    form.chgSerPreXnameOkToggle();
    EXPECT_TRUE(form.okEnabled());
    form.setNewXname("");
    form.chgSerPreXnameOkToggle();
    EXPECT_FALSE(form.okEnabled());
}

TEST(SerializedXnameForm, OkRefusesAnEmptyOrNonAsciiXname) {
    const struct {
        const char* name;
        std::optional<std::string> refusal;
    } cases[] = {
        {"RX8", std::nullopt},
        {"", "Enter the new XNAME."},
        {"RXé", "The new XNAME may hold ASCII characters only, as the game's files do."},
    };
    for (const auto& c : cases) {
        SerializedXnameForm form(c.name);
        EXPECT_EQ(test::failureText(form.checkOk()), c.refusal) << c.name;
    }
}

}  // namespace
}  // namespace pitvault::uirules
