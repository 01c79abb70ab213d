#include "GenerationLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FieldHistory.h"
#include "FieldPictures.h"
#include "HeapCounter.h"

namespace {

// A field and its counter, as the window holds them, and the plain model of what going back
// must give: every state the field was in, in order.
struct TRun {
    Field Now;
    int Generation = 0;
    std::vector<Field> Fields;
    std::vector<int> Generations;
    TGenerationLog Log;

    void Step(int Rows, int Cols) {
        Fields.push_back(Now);
        Generations.push_back(Generation);
        Log.Before(Now.Cells, Rows, Cols, Generation);
        NextGeneration(Now.Cells, Rows, Cols);
        ++Generation;
        Log.After(Now.Cells, Generation);
    }
};

// Cells of 0 and 1 only, everywhere but the ring, which no step reads.
Field Cells01(std::uint32_t Seed) {
    Field F = Soup(Seed);
    for (auto& Row : F.Cells)
        for (auto& Cell : Row)
            Cell = Cell != 0 ? 1 : 0;
    return F;
}

struct TSizes {
    const char* Name;
    std::vector<std::pair<int, int>> RowsCols;  // of the steps in turn, repeated
};

void PrintTo(const TSizes& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class GenerationLogBack : public ::testing::TestWithParam<TSizes> {};

// However the size in force went from step to step, going back gives each state the field was
// in, hidden cells and all, and the counter with it; past the first, nothing.
TEST_P(GenerationLogBack, GivesBackEveryStateInTurnHiddenCellsIncluded) {
    TRun Run;
    Run.Now = Cells01(11);
    const auto& Sizes = GetParam().RowsCols;
    for (int Step = 0; Step < 40; ++Step) {
        const auto [Rows, Cols] = Sizes[static_cast<size_t>(Step) % Sizes.size()];
        Run.Step(Rows, Cols);
    }
    for (int Back = 39; Back >= 0; --Back) {
        ASSERT_TRUE(Run.Log.Back(Run.Now.Cells, Run.Generation)) << "back to " << Back;
        ASSERT_TRUE(std::memcmp(Run.Now.Cells, Run.Fields[Back].Cells, sizeof(TCellField)) == 0)
            << "back to " << Back;
        ASSERT_EQ(Run.Generation, Run.Generations[Back]);
    }
    const Field First = Run.Now;
    EXPECT_FALSE(Run.Log.Back(Run.Now.Cells, Run.Generation));
    EXPECT_TRUE(std::memcmp(Run.Now.Cells, First.Cells, sizeof(TCellField)) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GenerationLogBack,
    ::testing::Values(TSizes{"TenByTen", {{10, 10}}}, TSizes{"Largest", {{50, 100}}},
                      TSizes{"WholeCapacity", {{100, 100}}}, TSizes{"RowsNotAWholeByte", {{13, 7}}},
                      TSizes{"ChangingBetweenSteps",
                             {{10, 10}, {5, 10}, {10, 5}, {50, 100}, {7, 9}}},
                      TSizes{"NoneInUseStepsOnlyTheCounter", {{0, 10}, {10, 10}, {10, -3}}}),
    [](const ::testing::TestParamInfo<TSizes>& Info) { return Info.param.Name; });

// A field that is not what a generation left (an edit since) does not go back, whatever the
// log holds; once the edit is taken back, the field goes back again.
TEST(GenerationLog, GoesBackOnlyFromWhatAGenerationLeft) {
    TRun Run;
    Run.Now = Cells01(3);
    for (int Step = 0; Step < 5; ++Step)
        Run.Step(20, 30);
    const Field AfterRun = Run.Now;
    ToggleCell(Run.Now.Cells, 4, 4);
    EXPECT_FALSE(Run.Log.Back(Run.Now.Cells, Run.Generation));
    ToggleCell(Run.Now.Cells, 4, 4);
    // And an undo that takes the field two generations back: it goes on from there.
    Run.Now = Run.Fields[3];
    Run.Generation = Run.Generations[3];
    ASSERT_TRUE(Run.Log.Back(Run.Now.Cells, Run.Generation));
    EXPECT_TRUE(std::memcmp(Run.Now.Cells, Run.Fields[2].Cells, sizeof(TCellField)) == 0);
    EXPECT_EQ(Run.Generation, 2);
    // The same cells at another count are another state.
    Run.Now = AfterRun;
    Run.Generation = 4;
    EXPECT_FALSE(Run.Log.Back(Run.Now.Cells, Run.Generation));
}

// The way here is the run since the last edit, oldest first and the field now last; right after
// an edit it is the field alone.
TEST(GenerationLog, TheWayHereIsTheRunSinceTheLastEdit) {
    TRun Run;
    Run.Now = Cells01(7);
    for (int Step = 0; Step < 4; ++Step)
        Run.Step(20, 30);
    ToggleCell(Run.Now.Cells, 5, 5);
    const std::vector<TFieldState> AfterEdit = Run.Log.Way(Run.Now.Cells, Run.Generation);
    ASSERT_EQ(AfterEdit.size(), 1u);
    EXPECT_EQ(AfterEdit[0], Capture(Run.Now.Cells, Run.Generation));
    Run.Fields.clear();
    Run.Generations.clear();
    for (int Step = 0; Step < 6; ++Step)
        Run.Step(20, 30);
    const Field Now = Run.Now;
    const std::vector<TFieldState> Way = Run.Log.Way(Run.Now.Cells, Run.Generation);
    ASSERT_EQ(Way.size(), 7u);
    for (std::size_t Step = 0; Step < 6; ++Step)
        EXPECT_EQ(Way[Step], Capture(Run.Fields[Step].Cells, Run.Generations[Step])) << Step;
    EXPECT_EQ(Way.back(), Capture(Now.Cells, Run.Generation));
    EXPECT_TRUE(std::memcmp(Run.Now.Cells, Now.Cells, sizeof(TCellField)) == 0)
        << "the field given stays as it is";
}

// At the counter's top a still field is what its own generation left: the way stops at the
// log's length rather than go round for ever.
TEST(GenerationLog, TheWayEndsOnAFieldThatItsOwnGenerationLeft) {
    TGenerationLog Log;
    Field Block{};
    for (auto [Row, Col] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        ToggleCell(Block.Cells, Row, Col);
    const int Top = std::numeric_limits<int>::max();
    for (int Step = 0; Step < 3; ++Step) {
        Log.Before(Block.Cells, 10, 10, Top);
        Log.After(Block.Cells, Top);
    }
    EXPECT_EQ(Log.Way(Block.Cells, Top).size(), 4u);
}

// Twenty thousand generations of the largest field leave the last ten thousand, and with a
// full history of changes beside them, the two hold at most 16 MB.
TEST(GenerationLog, KeepsTheLastTenThousandGenerationsInAtMostSixteenMegabytes) {
    for (const int Rows : {50, 100}) {
        SCOPED_TRACE(std::to_string(Rows) + " rows");
        const long Before = HeapBytesInUse();
        auto Run = std::make_unique<TRun>();
        Run->Now = Cells01(5);
        auto History = std::make_unique<TFieldHistory>();
        for (int Change = 0; Change < TFieldHistory::Limit; ++Change)
            History->Record(Capture(Run->Now.Cells, Change));
        for (int Step = 0; Step < 20000; ++Step) {
            Run->Log.Before(Run->Now.Cells, Rows, 100, Run->Generation);
            NextGeneration(Run->Now.Cells, Rows, 100);
            Run->Log.After(Run->Now.Cells, ++Run->Generation);
        }
        const long Held = HeapBytesInUse() - Before;
        ::testing::Test::RecordProperty("bytes_" + std::to_string(Rows), std::to_string(Held));
        EXPECT_LE(Held, 16L * 1024 * 1024) << Held << " bytes";
        EXPECT_EQ(Run->Log.Size(), TGenerationLog::Limit);
        int Back = 0;
        while (Run->Log.Back(Run->Now.Cells, Run->Generation))
            ++Back;
        EXPECT_EQ(Back, 10000);
        EXPECT_EQ(Run->Generation, 10000) << "the oldest went first";
    }
}

}  // namespace
