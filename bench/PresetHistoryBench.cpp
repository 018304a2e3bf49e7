// Reading a preset history of 200000 builds, the largest the program has to take in one read.
#include <benchmark/benchmark.h>
#include <cstdio>

#include "presets/PresetHistory.h"
#include "support/FakeFileSystem.h"

namespace {

using namespace pitvault;

constexpr int kBuilds = 200000;

// The history file as the program writes it, with each build under its preset name alone (the form
// the reader also takes from the older file), so 200000 of them stay within the size a settings
// file may have.
files::Bytes historyText() {
    std::string text = "{";
    for (int build = 0; build < kBuilds; ++build) {
        char member[80];
        std::snprintf(member, sizeof member, "%s\n    \"%032x\": \"PRESET %d\"", build == 0 ? "" : ",", build, build);
        text += member;
    }
    text += "\n}";
    return files::Bytes(text.begin(), text.end());
}

void LoadPresetHistoryOf200000Builds(benchmark::State& state) {
    test::FakeFileSystem fs;
    fs.put(std::string(presets::kPresetHistoryFile), historyText());
    for (auto _ : state) {
        presets::PresetHistory history;
        if (!history.load(fs)) {
            state.SkipWithError("the history did not load");
            break;
        }
        benchmark::DoNotOptimize(history.records().data());
        if (history.records().size() != kBuilds) {
            state.SkipWithError("the history lost builds");
            break;
        }
    }
}
BENCHMARK(LoadPresetHistoryOf200000Builds)->Unit(benchmark::kMillisecond);

}  // namespace
