// A long run: 10^6 generations of a 50 x 100 field, each with its full repaint and its status
// text, in a window large enough to show every cell, on the offscreen platform. The timer is
// the layer's, on a clock moved by hand, so generations follow each other as fast as the
// window computes and paints them. Reported: resident memory before and after (growth is to
// stay within 1 MB) and the time per generation at the start and at the end of the run.
//
// usage: bench_soak [--benchmark_...]   QUELLAR_SOAK_GENERATIONS sets the length (10^6)
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/MainFormProbe.h"
#include "BenchWindow.h"
#include "ManualClock.h"
#include "Unit1.h"

namespace {

constexpr int kSample = 10'000;  // generations timed at each end of the run

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_Soak(benchmark::State& state) {
    const char* length = std::getenv("QUELLAR_SOAK_GENERATIONS");
    const long generations = length && *length ? std::atol(length) : 1'000'000;
    TManualClock clock;  // before the window, so that its timer takes it
    auto form = MakeOwned<TMainForm>(nullptr);
    ShowFullField(*form, QSize(1320, 640));  // every cell in view
    SeedThird(*form);
    QTest::keyClick(TMainFormProbe::NativeWidget(*form->TrackBar1), Qt::Key_Home);  // 10 ms
    Click(form->StartBtn);
    const int interval = form->LifeTimer->Interval();

    using Clock = std::chrono::steady_clock;
    // One generation: the tick, then the repaint and the status line it asked for.
    auto run = [&](long count) {
        const Clock::time_point start = Clock::now();
        for (long i = 0; i < count; ++i) {
            clock.Advance(interval);
            QApplication::processEvents();
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
               static_cast<double>(count);
    };
    for (auto _ : state) {
        run(1000);  // caches, fonts and the backing store settle first
        const long before = ResidentKilobytes();
        const int firstGeneration = TMainFormProbe::Generation(*form);
        const Clock::time_point start = Clock::now();
        const double msAtStart = run(kSample);
        run(std::max(0L, generations - 2 * kSample));
        const double msAtEnd = run(kSample);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long after = ResidentKilobytes();
        const int done = TMainFormProbe::Generation(*form) - firstGeneration;
        state.SetIterationTime(seconds);
        state.counters["generations"] = done;
        state.counters["rss_before_kB"] = static_cast<double>(before);
        state.counters["rss_after_kB"] = static_cast<double>(after);
        state.counters["rss_growth_kB"] = static_cast<double>(after - before);
        state.counters["ms_per_generation_start"] = msAtStart;
        state.counters["ms_per_generation_end"] = msAtEnd;
        if (form->StatusBar->SimpleText() !=
            "Популяция: " + std::to_string(TMainFormProbe::Generation(*form)))
            state.SkipWithError("the status line lost count");
        else if (after - before > 1024)
            state.SkipWithError("resident memory grew by more than 1 MB");
    }
    Click(form->StartBtn);
}

}  // namespace

BENCHMARK(BM_Soak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    TBenchProgram program(argc, argv);
    if (program.ArgumentsUnknown()) return 1;
    program.Run();
    return 0;
}
