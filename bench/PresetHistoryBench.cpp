// Reading a preset history of 200000 builds, the largest the program has to take in one read, and
// looking builds up in it as a fill of both lists does.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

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

// The 25 slots of a profile: builds spread over the whole history, and a few it doesn't know.
void Find25BuildsInPresetHistoryOf200000Builds(benchmark::State& state) {
    test::FakeFileSystem fs;
    fs.put(std::string(presets::kPresetHistoryFile), historyText());
    presets::PresetHistory history;
    if (history.load(fs)) {
        state.SkipWithError("the history did not load");
        return;
    }
    std::vector<std::string> digests;
    for (int slot = 0; slot < 25; ++slot) {
        char digest[40];
        std::snprintf(digest, sizeof digest, "%032x", slot < 20 ? slot * 9973 : kBuilds + slot);
        digests.emplace_back(digest);
    }
    for (auto _ : state) {
        int known = 0;
        for (const std::string& digest : digests) {
            known += history.find(digest) != nullptr ? 1 : 0;
        }
        if (known != 20) {
            state.SkipWithError("the history lost builds");
            break;
        }
    }
}
BENCHMARK(Find25BuildsInPresetHistoryOf200000Builds)->Unit(benchmark::kMicrosecond);

}  // namespace
