#include <gtest/gtest.h>

#include <cstdlib>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FieldHistory.h"
#include "FieldPictures.h"
#include "HeapCounter.h"
#include "LifeEngine.h"

namespace {

TEST(FieldState, RestoreGivesBackEveryCellAndTheCounterAndLeavesTheRingAlone) {
    const Field Original = Soup(11);  // ring and cells beyond any size alike
    const TFieldState State = Capture(Original.Cells, 1234);

    Field Target = Soup(12);
    Field Expected = Original;
    for (int Row = 0; Row < FieldSize; ++Row)
        for (int Col = 0; Col < FieldSize; ++Col)
            if (IsRing(Row, Col)) Expected.Cells[Row][Col] = Target.Cells[Row][Col];
    int Generation = -1;
    Restore(State, Target.Cells, Generation);

    EXPECT_TRUE(SameCells(Target, Expected));
    EXPECT_EQ(Generation, 1234);
}

TEST(FieldState, TellsApartOneCellAnywhereAndTheCounterButNotTheRing) {
    const Field Base = Soup(3);
    const TFieldState State = Capture(Base.Cells, 7);
    for (const auto& [Row, Col] :
         {std::pair{1, 1}, std::pair{1, FieldCapacity}, std::pair{FieldCapacity, 1},
          std::pair{FieldCapacity, FieldCapacity}, std::pair{37, 64}}) {
        Field Changed = Base;
        ToggleCell(Changed.Cells, Row, Col);
        EXPECT_NE(Capture(Changed.Cells, 7), State) << "(" << Row << "," << Col << ")";
    }
    EXPECT_NE(Capture(Base.Cells, 8), State);

    Field RingChanged = Base;
    FillOutside(RingChanged, FieldCapacity, FieldCapacity, 1);
    EXPECT_EQ(Capture(RingChanged.Cells, 7), State);
}

TEST(FieldState, SteppedIsTheEnginesStepsOnTheCountsGivenWithTheCounterMovedOn) {
    Field Blinker;
    Stamp(Blinker, {"###"}, 5, 5, 2, 1);
    Blinker.Cells[60][90] = 1;  // hidden beyond 5 x 5: no step touches it
    Field Upright = Blinker;
    NextGeneration(Upright.Cells, 5, 5);
    const TFieldState State = Capture(Blinker.Cells, 9);

    EXPECT_EQ(Stepped(State, 0, 5, 5), State);
    EXPECT_EQ(Stepped(State, 1, 5, 5), Capture(Upright.Cells, 10));
    EXPECT_EQ(Stepped(State, 2, 5, 5), Capture(Blinker.Cells, 11));
}

// A history driven by a script: 'e' an edit, 's' a change that is no edit (a generation
// stepped while running), 'u' undo, 'r' redo. Each state the script makes has its own
// label, kept as the generation of a field with one live cell per label.
TFieldState Labelled(int Label) {
    Field F;
    ToggleCell(F.Cells, Label % FieldCapacity + 1, Label / FieldCapacity + 1);
    return Capture(F.Cells, Label);
}

struct TScripted {
    TFieldHistory History;
    int Now = 0;
};

TScripted Play(const std::string& Script) {
    TScripted Run;
    int Fresh = 0;
    for (const char Step : Script) {
        if (Step == 'e') {
            Run.History.Record(Labelled(Run.Now));
            Run.Now = ++Fresh;
        } else if (Step == 's') {
            Run.Now = ++Fresh;
        } else if (const std::optional<TFieldState> Back =
                       Step == 'u' ? Run.History.Undo(Labelled(Run.Now))
                                   : Run.History.Redo(Labelled(Run.Now))) {
            EXPECT_EQ(*Back, Labelled(Back->Generation)) << "a state came back altered";
            Run.Now = Back->Generation;
        }
    }
    return Run;
}

// The labels a copy of the history gives back, undoing (or redoing) until it has no more.
std::vector<int> Chain(TScripted Run, bool Undoing) {
    std::vector<int> Labels;
    while (Undoing ? Run.History.CanUndo() : Run.History.CanRedo()) {
        const TFieldState Back =
            *(Undoing ? Run.History.Undo(Labelled(Run.Now)) : Run.History.Redo(Labelled(Run.Now)));
        Run.Now = Back.Generation;
        Labels.push_back(Run.Now);
    }
    EXPECT_EQ(Undoing ? Run.History.Undo(Labelled(Run.Now)) : Run.History.Redo(Labelled(Run.Now)),
              std::nullopt);
    return Labels;
}

struct TScriptCase {
    const char* Name;
    std::string Script;
    int Now;                // the label in force after the script
    std::vector<int> Undo;  // what undoing from there gives, in turn
    std::vector<int> Redo;  // what redoing from there gives, in turn
};

void PrintTo(const TScriptCase& Case, std::ostream* Out) {
    *Out << Case.Name << " \"" << Case.Script << "\"";
}

class FieldHistoryScript : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(FieldHistoryScript, GivesBackTheStatesInTurn) {
    const TScriptCase& Case = GetParam();
    const TScripted Run = Play(Case.Script);
    EXPECT_EQ(Run.Now, Case.Now);
    EXPECT_EQ(Chain(Run, true), Case.Undo);
    EXPECT_EQ(Chain(Run, false), Case.Redo);
    EXPECT_EQ(Run.History.CanUndo(), !Case.Undo.empty());
    EXPECT_EQ(Run.History.CanRedo(), !Case.Redo.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FieldHistoryScript,
    ::testing::Values(
        TScriptCase{"NothingYet", "", 0, {}, {}},
        TScriptCase{"NothingToUndoOrRedo", "ur", 0, {}, {}},
        TScriptCase{"EditsUndoNewestFirst", "eee", 3, {2, 1, 0}, {}},
        TScriptCase{"UndoGoesBackOneEdit", "eeu", 1, {0}, {2}},
        TScriptCase{"UndoingEverythingLeavesItAllToRedo", "eeuu", 0, {}, {1, 2}},
        TScriptCase{"AnUndoTooManyChangesNothing", "eeuuu", 0, {}, {1, 2}},
        TScriptCase{"RedoGivesBackWhatTheUndoLeft", "eeuur", 1, {0}, {2}},
        TScriptCase{"UndoAndRedoInTurnKeepTheSameTwo", "eururur", 1, {0}, {}},
        TScriptCase{"ANewEditAfterAnUndoDropsTheRedo", "eeuue", 3, {0}, {}},
        TScriptCase{"ANewEditAfterSomeUndosKeepsTheOlderEdits", "eeeue", 4, {2, 1, 0}, {}},
        TScriptCase{"StepsSinceTheEditGoWithItsUndo", "ess", 3, {0}, {}},
        TScriptCase{"RedoGivesBackTheMomentOfTheUndoNotLaterSteps", "essuss", 5, {}, {3}},
        TScriptCase{"UndoAfterARedoGoesBackToJustBeforeTheRedo", "eusr", 1, {2}, {}},
        TScriptCase{"StepsAreNoEdits", "ssu", 2, {}, {}}),
    [](const ::testing::TestParamInfo<TScriptCase>& Info) { return Info.param.Name; });

// What a history built by the script holds on the heap while it lives.
long HeapBytesOf(const std::string& Script, TScripted& Run) {
    const long Before = HeapBytesInUse();
    Run = Play(Script);
    return HeapBytesInUse() - Before;
}

TEST(FieldHistory, KeepsTheNewestChangesUpToItsLimitAndNoMoreMemoryBeyondThem) {
    TScripted Full;
    const long FullBytes = HeapBytesOf(std::string(TFieldHistory::Limit, 'e'), Full);
    ::testing::Test::RecordProperty("bytes_at_fullest", std::to_string(FullBytes));

    TScripted Run;
    const long RunBytes = HeapBytesOf(std::string(TFieldHistory::Limit + 50, 'e'), Run);
    std::vector<int> Expected;
    for (int Label = TFieldHistory::Limit + 49; Label >= 50; --Label)
        Expected.push_back(Label);
    EXPECT_EQ(Chain(Run, true), Expected);
    EXPECT_EQ(RunBytes, FullBytes);

    // Undoing all of them and redoing all again swaps the states in place.
    TScripted Swapped;
    const long SwappedBytes = HeapBytesOf(std::string(TFieldHistory::Limit + 50, 'e') +
                                              std::string(TFieldHistory::Limit, 'u') +
                                              std::string(TFieldHistory::Limit / 2, 'r'),
                                          Swapped);
    EXPECT_EQ(Chain(Swapped, true).size(), TFieldHistory::Limit / 2);
    EXPECT_EQ(Chain(Swapped, false).size(), TFieldHistory::Limit / 2);
    // The same block, give or take the page the allocator rounds a block it maps to.
    EXPECT_LE(std::labs(SwappedBytes - FullBytes), 4096) << SwappedBytes << " and " << FullBytes;

    // Limit snapshots and little besides, each within its 10 KB.
    EXPECT_GE(FullBytes, static_cast<long>(TFieldHistory::Limit * sizeof(TFieldState)));
    EXPECT_LE(FullBytes, static_cast<long>(TFieldHistory::Limit * sizeof(TFieldState) + 4096));
}

}  // namespace
