#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "LifeEngine.h"
#include "Pattern.h"

namespace {

constexpr int kRows = 50, kCols = 100;  // the largest field the window shows

// The same third-live soup every run, as the window would copy it.
void SeedSoup(TCellField& cells) {
    std::memset(cells, 0, sizeof(TCellField));
    std::mt19937 random(20261222u);
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            cells[row][col] = random() % 3 == 0 ? 1 : 0;
}

// Reading the text and putting its box into a field at (1,1), as a paste does.
void BM_ReadAndPlaceRle(benchmark::State& state) {
    TCellField cells;
    SeedSoup(cells);
    const std::string text = WriteRle(cells, kRows, kCols);
    TCellField field;
    std::memset(field, 0, sizeof(TCellField));
    for (auto _ : state) {
        const TPatternRead read = ReadPattern(text);
        const TPattern& pattern = *read.Pattern;
        for (int row = 0; row < pattern.Height; ++row)
            for (int col = 0; col < pattern.Width; ++col)
                field[row + 1][col + 1] = pattern.Live(row, col) ? 1 : 0;
        benchmark::DoNotOptimize(field);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

void BM_WriteRle(benchmark::State& state) {
    TCellField cells;
    SeedSoup(cells);
    for (auto _ : state) {
        std::string text = WriteRle(cells, kRows, kCols);
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK(BM_ReadAndPlaceRle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
