// Start-up to a shown window: Pitvault's main window with its application over the real disk and
// no settings files, beside a bare Qt window with one tab widget and a list, in one run. Each
// figure covers building the window, showing it and handling events until it is exposed and
// painted; decoded pictures are dropped between runs, as a new process starts without them.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmapCache>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

#include "app/Application.h"
#include "files/LocalFileSystem.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgramStyle.h"
#include "ui/qt/QtPrompts.h"
#include "ui/qt/QtTimers.h"

namespace {

using namespace pitvault;
using Clock = std::chrono::steady_clock;

// What main() builds before its event loop.
struct PitvaultStart {
    files::LocalFileSystem fs;
    ui::QtPrompts prompts;
    ui::QtTimers timers;
    app::Application app{fs, prompts, timers};
    std::unique_ptr<ui::MainWindow> window;

    QWidget* start() {
        if (!app.startUp()) {
            return nullptr;
        }
        window = std::make_unique<ui::MainWindow>(app);
        app.attachView(*window);
        prompts.setParentWindow(window.get());
        return window.get();
    }
};

struct BareStart {
    std::unique_ptr<QMainWindow> window;

    QWidget* start() {
        window = std::make_unique<QMainWindow>();
        auto* tabs = new QTabWidget;
        tabs->addTab(new QListWidget, QStringLiteral("List"));
        window->setCentralWidget(tabs);
        return window.get();
    }
};

void showUntilExposed(QWidget* window) {
    window->show();
    while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    }
    // The first paint and whatever the window posted while showing.
    QCoreApplication::processEvents();
}

// Seconds from nothing to the shown window; the window is taken down outside the measurement.
template <typename Start>
double timedStart() {
    QPixmapCache::clear();
    Start start;
    const Clock::time_point begin = Clock::now();
    QWidget* window = start.start();
    if (window == nullptr) {
        return -1;
    }
    showUntilExposed(window);
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    window->close();
    QCoreApplication::processEvents();
    return elapsed.count();
}

template <typename Start>
void StartupToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = timedStart<Start>();
        if (seconds < 0) {
            state.SkipWithError("the settings could not be read");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_TEMPLATE(StartupToShownWindow, BareStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(StartupToShownWindow, PitvaultStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both windows in turn in every iteration, so that both meet the same machine; the iteration time
// is Pitvault's, and the ratio is of the two sums.
void PitvaultOverBare(benchmark::State& state) {
    double pitvault = 0;
    double bare = 0;
    for (auto _ : state) {
        const double bareSeconds = timedStart<BareStart>();
        const double pitvaultSeconds = timedStart<PitvaultStart>();
        if (pitvaultSeconds < 0) {
            state.SkipWithError("the settings could not be read");
            return;
        }
        bare += bareSeconds;
        pitvault += pitvaultSeconds;
        state.SetIterationTime(pitvaultSeconds);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000 * bare / iterations;
    state.counters["pitvault_ms"] = 1000 * pitvault / iterations;
    state.counters["ratio"] = pitvault / bare;
}
BENCHMARK(PitvaultOverBare)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setStyle(new ui::ProgramStyle);
    // Pitvault's settings files are read from the working folder: an empty one holds none.
    const QTemporaryDir noSettings;
    if (!noSettings.isValid() || !QDir::setCurrent(noSettings.path())) {
        return 1;
    }
    // What any first window of a process pays (the font database, the platform's first window)
    // falls on neither figure.
    timedStart<BareStart>();
    timedStart<PitvaultStart>();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
