// Looking for the game's profiles as the menu beside Open does, on the real disk, in a home whose Steam has a
// thousand Proton prefixes, three of which hold the game: the look is bounded, so its time stays that of the
// prefixes it looks into, and it reads no file.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameProfileFolders.h"
#include "files/LocalFileSystem.h"

namespace {

using namespace pitvault;
namespace fs = std::filesystem;

constexpr int kPrefixes = 1000;

// A home with kPrefixes Proton prefixes, each with its user's local application data; the game in three of them,
// one profile each.
fs::path makeHome() {
    const fs::path home = fs::temp_directory_path() / ("pitvault-finder-bench-" + std::to_string(getpid()));
    fs::remove_all(home);
    const fs::path compatdata = home / ".local/share/Steam/steamapps/compatdata";
    for (int prefix = 0; prefix < kPrefixes; ++prefix) {
        const fs::path local =
            compatdata / std::to_string(1000000 + prefix) / "pfx/drive_c/users/steamuser/AppData/Local";
        fs::create_directories(local / "Temp");
        if (prefix % 128 == 0 && prefix < 384) {
            const fs::path profile = local / "NFS Underground 2/save1";
            fs::create_directories(profile);
            std::ofstream(profile / "save1", std::ios::binary) << std::string(54966, '\0');
        }
    }
    return home;
}

void FindProfilesAmongAThousandProtonPrefixes(benchmark::State& state) {
    const fs::path home = makeHome();
    const files::LocalFileSystem disk;
    const app::GameProfilePlaces places = app::gameProfilePlaces(files::PathPlatform::Posix, [&home](const char* name) {
        return std::string(name) == "HOME" ? home.string() : std::string();
    });
    for (auto _ : state) {
        const std::vector<app::FoundProfile> found =
            app::findGameProfiles(disk, app::gameProfileFolders(disk, places), places.platform);
        if (found.size() != 3) {
            state.SkipWithError("the profiles were not all found");
            break;
        }
        benchmark::DoNotOptimize(found.data());
    }
    fs::remove_all(home);
}
BENCHMARK(FindProfilesAmongAThousandProtonPrefixes)->Unit(benchmark::kMillisecond);

}  // namespace
