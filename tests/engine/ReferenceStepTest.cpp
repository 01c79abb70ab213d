#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FieldPictures.h"
#include "LifeEngine.h"

namespace {

// The step written the plain way, one CountNeighbours per cell into a scratch field, which
// the engine's own step must match byte for byte.
void ReferenceStep(TCellField& Cells, int RowCount, int ColCount) {
    TCellField Next{};
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            const int Neighbours = CountNeighbours(Cells, RowCount, ColCount, Row, Col);
            Next[Row][Col] =
                Cells[Row][Col] == 0 ? Neighbours == 3 : Neighbours == 2 || Neighbours == 3;
        }
    }
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            Cells[Row][Col] = Next[Row][Col];
        }
    }
}

// Every byte of the array, ring and cells beyond the counts included, live with the given
// chance in percent, so sparse and crowded fields both reach every neighbour count.
Field RandomField(std::mt19937& Rng, unsigned Percent) {
    Field F;
    for (auto& Line : F.Cells) {
        for (auto& Cell : Line) {
            Cell = Rng() % 100 < Percent ? 1 : 0;
        }
    }
    return F;
}

// Steps both ways a few generations and compares the whole array after each.
void ExpectSameAsReference(std::mt19937& Rng, int RowCount, int ColCount) {
    for (const unsigned Percent : {8u, 30u, 50u, 85u}) {
        Field Fast = RandomField(Rng, Percent);
        Field Plain = Fast;
        for (int Generation = 1; Generation <= 3; ++Generation) {
            NextGeneration(Fast.Cells, RowCount, ColCount);
            ReferenceStep(Plain.Cells, RowCount, ColCount);
            ASSERT_TRUE(SameCells(Fast, Plain))
                << RowCount << "x" << ColCount << ", " << Percent << "% live, generation "
                << Generation << ":" << Render(Fast, RowCount, ColCount) << "expected"
                << Render(Plain, RowCount, ColCount);
        }
    }
}

// Sizes where the wrap folds rows or columns onto each other (1, 2, 3), and sizes on either
// side of every eight columns, where a fast step would change how it walks a row.
const std::vector<int> EdgeCounts = {1,  2,  3,  4,  5,  7,  8,  9,  15, 16, 17, 23, 24, 25,
                                     31, 32, 33, 49, 50, 63, 64, 65, 95, 96, 97, 99, 100};

TEST(NextGeneration, MatchesThePlainStepOnEveryEdgeSizeCombination) {
    std::mt19937 Rng(2024);
    for (const int RowCount : EdgeCounts) {
        for (const int ColCount : EdgeCounts) {
            ExpectSameAsReference(Rng, RowCount, ColCount);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(NextGeneration, MatchesThePlainStepOnRandomSizes) {
    std::mt19937 Rng(77);
    for (int Trial = 0; Trial < 300; ++Trial) {
        const int RowCount = static_cast<int>(Rng() % FieldCapacity) + 1;
        const int ColCount = static_cast<int>(Rng() % FieldCapacity) + 1;
        ExpectSameAsReference(Rng, RowCount, ColCount);
        if (HasFatalFailure()) return;
    }
}

// A long run on the window's largest field: patterns that only arise after many generations
// (gliders crossing the wrap, still lifes next to oscillators) get their turn too.
TEST(NextGeneration, StaysWithThePlainStepForAThousandGenerations) {
    std::mt19937 Rng(5);
    Field Fast = RandomField(Rng, 33);
    Field Plain = Fast;
    for (int Generation = 1; Generation <= 1000; ++Generation) {
        NextGeneration(Fast.Cells, 50, 100);
        ReferenceStep(Plain.Cells, 50, 100);
        ASSERT_TRUE(SameCells(Fast, Plain)) << "generation " << Generation;
    }
}

}  // namespace
