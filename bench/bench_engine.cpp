#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "GenerationLog.h"
#include "LifeEngine.h"

namespace {

// Same soup every run: a fixed seed and plain modulo, roughly 30% alive.
void SeedSoup(TCellField& Cells, int RowCount, int ColCount) {
    std::memset(Cells, 0, sizeof(TCellField));
    std::mt19937 Rng(20240601u);
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            Cells[Row][Col] = Rng() % 10 < 3 ? 1 : 0;
        }
    }
}

void BM_NextGeneration(benchmark::State& State) {
    const int RowCount = static_cast<int>(State.range(0));
    const int ColCount = static_cast<int>(State.range(1));
    TCellField Cells;
    SeedSoup(Cells, RowCount, ColCount);
    // The soup keeps evolving between iterations; the work per step barely depends on it.
    for (auto _ : State) {
        NextGeneration(Cells, RowCount, ColCount);
        benchmark::DoNotOptimize(Cells);
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * RowCount * ColCount);
}

// A generation as the window makes it: logged before and after, to go back through. The log is
// full from the start, so each generation also lets the oldest go.
void BM_LoggedGeneration(benchmark::State& State) {
    const int RowCount = static_cast<int>(State.range(0));
    const int ColCount = static_cast<int>(State.range(1));
    TCellField Cells;
    SeedSoup(Cells, RowCount, ColCount);
    TGenerationLog Log;
    int Generation = 0;
    for (std::size_t i = 0; i < TGenerationLog::Limit; ++i) {
        Log.Before(Cells, RowCount, ColCount, Generation);
        NextGeneration(Cells, RowCount, ColCount);
        Log.After(Cells, ++Generation);
    }
    for (auto _ : State) {
        Log.Before(Cells, RowCount, ColCount, Generation);
        NextGeneration(Cells, RowCount, ColCount);
        Log.After(Cells, ++Generation);
        benchmark::DoNotOptimize(Cells);
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * RowCount * ColCount);
}

}  // namespace

// 10 x 10 is the field at start-up, 50 x 100 the largest the window shows, 100 x 100 the
// full capacity.
BENCHMARK(BM_NextGeneration)
    ->Args({10, 10})
    ->Args({50, 100})
    ->Args({100, 100})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_LoggedGeneration)
    ->Args({10, 10})
    ->Args({50, 100})
    ->Args({100, 100})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
