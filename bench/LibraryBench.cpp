// Listing a car library of 10000 files on the real disk and turning its cars into rows, beside the floor of
// opening the same files, reading their first 1072 bytes and hashing their builds alone.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Median.h"
#include "core/GarageSlot.h"
#include "core/SlotRecord.h"
#include "files/LocalFileSystem.h"
#include "files/Md5.h"
#include "library/LibraryRows.h"
#include "library/LibraryScan.h"
#include "presets/DateText.h"
#include "presets/PresetFile.h"
#include "support/FakeFileSystem.h"

namespace {

using namespace pitvault;

constexpr int kFolders = 10;
// Each folder's files: My Cars slot files, Career slot files each with its part inventory file, and presets.
constexpr int kMyCarsSlots = 500;
constexpr int kCareerSlots = 100;
constexpr int kPresets = 300;
constexpr std::size_t kFiles = kFolders * (kMyCarsSlots + 2 * kCareerSlots + kPresets);
constexpr std::size_t kCars = kFolders * (kMyCarsSlots + kCareerSlots + kPresets);
static_assert(kFiles == 10'000);

constexpr xname::HashBytes kCarHashes[] = {
    {0x00, 0xDC, 0x00, 0x00}, {0x5E, 0x37, 0x48, 0xBE}, {0xE7, 0x06, 0x00, 0x00}, {0x12, 0x34, 0x56, 0x78}};

// One file of the library, and where its build lies when it has one.
struct LibraryFile {
    std::string path;
    std::size_t buildOffset = 0;
    std::size_t buildSize = 0;
};

// The builds take 256 values in turn, so one car in 256 shares each.
std::uint8_t buildByte(int car) {
    return static_cast<std::uint8_t>(car * 7 + 1);
}

void write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The library, made once in a temporary folder; a library that could not be made makes the benchmarks skip.
const std::vector<LibraryFile>& libraryFiles() {
    static const std::vector<LibraryFile> files = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "pitvault-bench-library";
        std::filesystem::remove_all(root);
        std::vector<LibraryFile> made;
        int car = 0;
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::filesystem::path dir = root / ("Folder " + std::to_string(folder));
            std::filesystem::create_directories(dir);
            for (int slot = 0; slot < kMyCarsSlots + kCareerSlots; ++slot, ++car) {
                const bool career = slot >= kMyCarsSlots;
                core::SlotRecord record;
                record.setGarageKind(career ? core::slot_record::kCareerGarageKind
                                            : core::slot_record::kMyCarsGarageKind);
                record.setHashBytes(kCarHashes[car % std::size(kCarHashes)]);
                std::fill(
                    record.bytes().begin() + core::slot_record::kPresetDataOffset,
                    record.bytes().begin() + core::slot_record::kPresetDataOffset + core::slot_record::kPresetDataSize,
                    buildByte(car));
                const std::filesystem::path file = dir / ("car " + std::to_string(slot) + ".u2cc");
                write(file, record.bytes());
                made.push_back(
                    {file.string(), core::slot_record::kPresetDataOffset, core::slot_record::kPresetDataSize});
                if (career) {
                    const std::filesystem::path inventory = dir / ("car " + std::to_string(slot) + ".u2ci");
                    write(inventory, std::vector<std::uint8_t>(core::kPartInventorySize, 7));
                    made.push_back({inventory.string(), 0, 0});
                }
            }
            for (int preset = 0; preset < kPresets; ++preset, ++car) {
                const presets::PresetData build = [&] {
                    presets::PresetData data;
                    data.fill(buildByte(car));
                    return data;
                }();
                const presets::PresetFileBuild bytes =
                    presets::buildPresetFile(build, "SKYLINE", "BUILD " + std::to_string(preset), preset % 2 == 0,
                                             presets::PerformanceLevel::Level2);
                const std::filesystem::path file = dir / ("preset " + std::to_string(preset) + ".bin");
                write(file, *bytes);
                made.push_back(
                    {file.string(), presets::preset_file::kPresetDataOffset, presets::preset_file::kPresetDataSize});
            }
        }
        return made;
    }();
    return files;
}

std::string libraryFolder() {
    return (std::filesystem::temp_directory_path() / "pitvault-bench-library").string();
}

// A history that knows about one build in ten, as a player's does who moved some of the cars through Pitvault.
const presets::PresetHistory& history() {
    static test::FakeFileSystem fs;
    static const presets::PresetHistory known = [] {
        presets::PresetHistory made;
        fs.put("/p/car.bin", {});
        for (int car = 0; car < 256; car += 10) {
            static_cast<void>(
                made.registerBuild(fs, std::vector<std::uint8_t>(748, buildByte(car)), "KNOWN", "/p/car.bin"));
        }
        return made;
    }();
    return known;
}

std::size_t listAndFill(const files::LocalFileSystem& fs, const xname::XnameCatalogue& catalogue) {
    const library::LibraryScan scan = library::scanLibrary(fs, libraryFolder());
    const std::vector<library::LibraryRow> rows =
        library::libraryRows(scan.cars, catalogue, history(), presets::localCalendarTime);
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

// What any listing must do: open each file, read what a car file can hold, and hash its build.
std::size_t readAndDigest(const files::LocalFileSystem& fs) {
    std::size_t read = 0;
    for (const LibraryFile& file : libraryFiles()) {
        const Result<files::Bytes> bytes = fs.readUpTo(file.path, core::slot_record::kSize);
        if (!bytes) {
            continue;
        }
        ++read;
        if (file.buildSize != 0) {
            benchmark::DoNotOptimize(files::md5Hex(std::span(*bytes).subspan(file.buildOffset, file.buildSize)));
        }
    }
    return read;
}

// The listing and the floor taken in turns, each first every other round, so that both meet the same moments of a
// shared machine. The iteration time is the listing; the counters give both medians and their ratio.
void LibraryListTenThousand(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    libraryFiles();
    history();
    const files::LocalFileSystem fs;
    const xname::XnameCatalogue catalogue;
    std::vector<double> lists;
    std::vector<double> floors;
    std::size_t rows = 0;
    const auto list = [&] {
        const auto begin = Clock::now();
        rows = listAndFill(fs, catalogue);
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    const auto floor = [&] {
        const auto begin = Clock::now();
        benchmark::DoNotOptimize(readAndDigest(fs));
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    for (auto _ : state) {
        const bool listFirst = lists.size() % 2 == 0;
        const double floorFirst = listFirst ? 0 : floor();
        lists.push_back(list());
        floors.push_back(listFirst ? floor() : floorFirst);
        state.SetIterationTime(lists.back());
    }
    if (rows != kCars) {
        state.SkipWithError("the library did not list all its cars");
        return;
    }
    const double listMedian = pitvault::bench::median(lists);
    const double floorMedian = pitvault::bench::median(floors);
    state.counters["list_median_ms"] = 1e3 * listMedian;
    state.counters["floor_median_ms"] = 1e3 * floorMedian;
    state.counters["ratio"] = listMedian / floorMedian;
}
BENCHMARK(LibraryListTenThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

void LibraryReadFloor(benchmark::State& state) {
    const files::LocalFileSystem fs;
    std::size_t read = 0;
    for (auto _ : state) {
        read = readAndDigest(fs);
    }
    if (read != kFiles) {
        state.SkipWithError("the library's files could not be read");
    }
}
BENCHMARK(LibraryReadFloor)->Unit(benchmark::kMillisecond);

// One key typed in the search field: 10,000 rows filtered, which must pass without a pause the eye can see.
void LibrarySearchTenThousand(benchmark::State& state) {
    std::vector<library::LibraryRow> rows;
    for (int i = 0; i < 10'000; ++i) {
        const std::string number = std::to_string(i);
        rows.push_back({"SKYLINE", "STREET BUILD " + number, "My Cars slot", "Folder " + number + "/skyline.u2cc",
                        "2026-12-16 21:04"});
    }
    std::size_t matched = 0;
    for (auto _ : state) {
        matched = 0;
        for (const library::LibraryRow& row : rows) {
            matched += library::rowMatches(row, "build 9999") ? 1 : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
    if (matched != 1) {
        state.SkipWithError("the search did not find the one row it names");
    }
}
BENCHMARK(LibrarySearchTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
