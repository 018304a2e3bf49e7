// Opening a profile and filling both lists, beside the floor of reading the file and hashing the
// 25 builds alone.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Median.h"
#include "core/Garages.h"
#include "files/FileWriter.h"
#include "files/LocalFileSystem.h"
#include "files/Md5.h"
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
        // A profile that could not be written makes the open fail, which the benchmark reports.
        static_cast<void>(files::saveWholeFile(fs, file.string(), builder.build()));
        return file.string();
    }();
    return path;
}

// Real disk, scripted chooser, in-memory window, started as the program starts: the folder of the
// profile, once remembered, is not written again by every Open.
struct BenchApp {
    files::LocalFileSystem fs;
    test::FakePrompts prompts;
    test::FakeTimers timers;
    test::FakeView view;
    app::Application app{fs, prompts, timers};
    BenchApp() {
        static_cast<void>(app.startUp());
        app.attachView(view);
    }
};

void OpenAndFill(benchmark::State& state) {
    BenchApp bench;
    for (auto _ : state) {
        bench.prompts.fileChoices.push_back(profilePath());
        bench.app.run(app::Command::OpenProfile);
        benchmark::DoNotOptimize(bench.view.rows);
    }
    if (bench.view.rows[app::Garage::MyCars].size() != 20) {
        state.SkipWithError("the profile did not open");
    }
}
BENCHMARK(OpenAndFill);

// What any open must do: read the file and hash the 25 builds.
void readAndDigest(const files::LocalFileSystem& fs) {
    const Result<files::Bytes> read = fs.readUpTo(profilePath(), 54966 + 1);
    for (std::size_t i = 0; i < core::profile::kMyCarsSlotCount; ++i) {
        const auto offset = core::profile::myCarsSlotOffset(i) + core::slot_record::kPresetDataOffset;
        benchmark::DoNotOptimize(files::md5Hex(std::span(*read).subspan(offset, core::slot_record::kPresetDataSize)));
    }
    for (std::size_t i = 0; i < core::profile::kCareerSlotCount; ++i) {
        const auto offset = core::profile::careerSlotOffset(i) + core::slot_record::kPresetDataOffset;
        benchmark::DoNotOptimize(files::md5Hex(std::span(*read).subspan(offset, core::slot_record::kPresetDataSize)));
    }
}

void ReadAndDigestFloor(benchmark::State& state) {
    files::LocalFileSystem fs;
    for (auto _ : state) {
        readAndDigest(fs);
    }
}
BENCHMARK(ReadAndDigestFloor);

// The two above taken in turns, each first every other round, so that both meet the same moments of a
// shared machine. The iteration time is the open; the counters give both medians and their ratio.
void OpenOverFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchApp bench;
    files::LocalFileSystem fs;
    std::vector<double> opens;
    std::vector<double> floors;
    const auto open = [&] {
        bench.prompts.fileChoices.push_back(profilePath());
        const auto begin = Clock::now();
        bench.app.run(app::Command::OpenProfile);
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    const auto floor = [&] {
        const auto begin = Clock::now();
        readAndDigest(fs);
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    for (auto _ : state) {
        const bool openFirst = opens.size() % 2 == 0;
        const double floorFirst = openFirst ? 0 : floor();
        opens.push_back(open());
        floors.push_back(openFirst ? floor() : floorFirst);
        state.SetIterationTime(opens.back());
    }
    if (bench.view.rows[app::Garage::MyCars].size() != 20) {
        state.SkipWithError("the profile did not open");
        return;
    }
    const double openMedian = pitvault::bench::median(opens);
    const double floorMedian = pitvault::bench::median(floors);
    state.counters["open_median_us"] = 1e6 * openMedian;
    state.counters["floor_median_us"] = 1e6 * floorMedian;
    state.counters["ratio"] = openMedian / floorMedian;
}
BENCHMARK(OpenOverFloor)->UseManualTime();

}  // namespace
