// Opening a profile and filling both lists, beside the floor of reading the file and hashing the
// 25 builds alone.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "core/Garages.h"
#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "presets/PresetDigest.h"
#include "support/AppHarness.h"
#include "support/ProfileBuilder.h"

namespace {

using namespace pitvault;

const std::string& profilePath() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "pitvault-bench-profile";
        files::LocalFileSystem fs;
        test::ProfileBuilder builder;
        builder.myCarsSlot(0, "01MC", {0x5E, 0x37, 0x48, 0xBE}).careerSlot(0, "01CR", {0xAB, 0x01, 0x02, 0xCD});
        files::saveWholeFile(fs, file.string(), builder.build());
        return file.string();
    }();
    return path;
}

// Real disk, scripted chooser, in-memory window.
struct BenchApp {
    files::LocalFileSystem fs;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeView view;
    app::Application app{fs, prompts, timers};
    BenchApp() { app.attachView(view); }
};

void OpenAndFill(benchmark::State& state) {
    BenchApp bench;
    for (auto _ : state) {
        bench.prompts.fileChoices.push_back(profilePath());
        bench.app.run(app::Command::OpenProfile);
        benchmark::DoNotOptimize(bench.view.rows);
    }
    if (bench.app.selection().rows(app::Garage::MyCars).size() != 20) {
        state.SkipWithError("the profile did not open");
    }
}
BENCHMARK(OpenAndFill);

void ReadAndDigestFloor(benchmark::State& state) {
    files::LocalFileSystem fs;
    for (auto _ : state) {
        const files::ReadResult read = fs.readUpTo(profilePath(), 54966 + 1);
        for (std::size_t i = 0; i < core::profile::kMyCarsSlotCount; ++i) {
            const auto offset = core::profile::myCarsSlotOffset(i) + core::slot_record::kPresetDataOffset;
            benchmark::DoNotOptimize(
                presets::presetDigest(std::span(read.bytes).subspan(offset, core::slot_record::kPresetDataSize)));
        }
        for (std::size_t i = 0; i < core::profile::kCareerSlotCount; ++i) {
            const auto offset = core::profile::careerSlotOffset(i) + core::slot_record::kPresetDataOffset;
            benchmark::DoNotOptimize(
                presets::presetDigest(std::span(read.bytes).subspan(offset, core::slot_record::kPresetDataSize)));
        }
    }
}
BENCHMARK(ReadAndDigestFloor);

}  // namespace
