// The recent profiles file as start-up reads it: a refused file ends the start with nothing changed; a loaded one
// gives the menu beside Open its first ten paths, keeps them behind the next profile opened, and reads back with
// the list the menu shows.
#include <algorithm>

#include "FuzzSupport.h"
#include "app/RecentProfiles.h"
#include "support/ProfileBuilder.h"

using namespace pitvault;

// Input: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = "Pitvault_recentProfiles.json";
    test::AppHarness h;
    h.fs.put(file, files::Bytes(data, data + size));
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    if (!h.app.startUp()) {
        fuzz::checkRefusedWithoutChange(h, file, before);
        return 0;
    }
    const nlohmann::ordered_json value = fuzz::acceptedSettingsValue(h, file);
    std::vector<std::string> listed;
    if (const auto list = value.find("recentProfiles"); list != value.end()) {
        for (const auto& entry : *list) {
            if (entry.is_string() && listed.size() < 10) {
                listed.push_back(entry.get<std::string>());
            }
        }
    }
    const auto shown = [&h] {
        std::vector<std::string> paths;
        for (const app::ProfileMenuEntry& entry : h.app.profileMenu(600).recent) {
            paths.push_back(entry.path);
        }
        return paths;
    };
    PITVAULT_FUZZ_CHECK(shown() == listed);

    const std::string opened = "/fuzz/profiles/save1";
    h.fs.put(opened, test::ProfileBuilder().build());
    h.openProfileFrom(opened);
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.empty());
    std::vector<std::string> expected{opened};
    for (const std::string& path : listed) {
        if (path != opened && expected.size() < 10) {
            expected.push_back(path);
        }
    }
    PITVAULT_FUZZ_CHECK(shown() == expected);
    app::RecentProfiles again;
    PITVAULT_FUZZ_CHECK(again.load(h.fs).ok());
    PITVAULT_FUZZ_CHECK(again.paths() == expected);
    return 0;
}
