/*
 * Checks one step of the engine on a field whose edges wrap round, and how it treats its row and
 * column counts. Small hand-drawn pictures pin down the rule and the wrapping, and gliders repeat
 * the step to show that errors do not build up. Seeded soups then compare one run with another, or
 * with a snapshot taken before the step, where drawing the result would be impractical.
 * NextGeneration works in place, so a test that needs the old field copies it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FieldPictures.h"
#include "LifeEngine.h"

namespace {

// Each line holds a row of the field before the step and, after a space, the same row after
// it; the number of lines and their width are the field's row and column counts.
struct StepCase {
    // Becomes part of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores.
    std::string Name;
    Picture Lines;
};

void PrintTo(const StepCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Cuts each line at its first space and, for the right half, skips the whole run of spaces. "#  ."
// has its space at index 1, so the left half is "#" and the right half, from index 3, is ".".
Picture Half(const Picture& Lines, bool After) {
    Picture Rows;
    for (const std::string& Line : Lines) {
        const auto Space = Line.find(' ');
        Rows.push_back(After ? Line.substr(Line.find_first_not_of(' ', Space))
                             : Line.substr(0, Space));
    }
    return Rows;
}

class OneGeneration : public ::testing::TestWithParam<StepCase> {};

TEST_P(OneGeneration, TurnsTheLeftPictureIntoTheRightOne) {
    const Picture Before = Half(GetParam().Lines, false);
    const Picture After = Half(GetParam().Lines, true);
    // A case drawn with halves of unequal size stops here, before its counts reach the engine.
    // ColsOf looks at the first line alone, so later lines of another width are not caught.
    ASSERT_EQ(RowsOf(Before), RowsOf(After));
    ASSERT_EQ(ColsOf(Before), ColsOf(After));
    Field F = FromPicture(Before);
    NextGeneration(F.Cells, RowsOf(Before), ColsOf(Before));
    // The expected picture goes through a field as well, so both sides are drawn by the same code
    // and compare as plain strings.
    EXPECT_EQ(Render(F, RowsOf(Before), ColsOf(Before)), Render(After));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(NextGeneration, OneGeneration, ::testing::Values(
    StepCase{"BlockStaysUnchanged", {
        "......  ......",
        ".##...  .##...",
        ".##...  .##...",
        "......  ......",
        "......  ......"}},
    StepCase{"LoneCellDies", {
        ".....  .....",
        "..#..  .....",
        ".....  ....."}},
    StepCase{"AdjacentPairDies", {
        ".....  .....",
        "..##.  .....",
        ".....  ....."}},
    StepCase{"EmptyFieldStaysEmpty", {
        ".....  .....",
        ".....  .....",
        ".....  ....."}},
    StepCase{"BlinkerOnTopRowWrapsRoundToTheBottomRow", {
        "...###....  ....#.....",
        "..........  ....#.....",
        "..........  ..........",
        "..........  ..........",
        "..........  ..........",
        "..........  ..........",
        "..........  ..........",
        "..........  ....#....."}},
    StepCase{"BlinkerOnLeftColumnWrapsRoundToTheRightColumn", {
        "......  ......",
        "#.....  ......",
        "#.....  ##...#",
        "#.....  ......",
        "......  ......",
        "......  ......"}},
    StepCase{"RowOfThreeOnASingleRowSplitsIntoTwoCells", {
        "..###...  .#...#.."}},
    StepCase{"ColumnOfThreeOnASingleColumnSplitsIntoTwoCells", {
        ".  .",
        ".  #",
        "#  .",
        "#  .",
        "#  .",
        ".  #",
        ".  .",
        ".  ."}},
    // The other row counts twice, so two live cells there plus one beside make three.
    StepCase{"TwoRowsCountTheOtherRowTwice", {
        "..#..  .##..",
        ".#...  .##.."}},
    StepCase{"TwoColumnsCountTheOtherColumnTwice", {
        "..  ..",
        ".#  ##",
        "#.  ##",
        "..  ..",
        "..  .."}},
    StepCase{"LiveCellAloneOnAOneByOneFieldDiesOfItsOwnEightfoldCount", {
        "#  ."}}),
    [](const ::testing::TestParamInfo<StepCase>& Info) { return Info.param.Name; });
// clang-format on

TEST(NextGeneration, BlinkerOnTenByTenTurnsIntoAColumnAndThenBackIntoARow) {
    // clang-format off
    const Picture Row = {
        "..........",
        "..........",
        "..........",
        "..........",
        "...###....",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........."};
    // The row's live cells are (5,4) to (5,6). The middle one has two neighbours and stays, the
    // ends have one and die, and (4,5) and (6,5) have three and are born.
    const Picture Column = {
        "..........",
        "..........",
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
        "..........",
        "..........",
        ".........."};
    // clang-format on
    Field F = FromPicture(Row);
    NextGeneration(F.Cells, 10, 10);
    EXPECT_EQ(Render(F, 10, 10), Render(Column));
    // Steps on from the first result, not from a fresh field, so the blinker's period of two is
    // covered.
    NextGeneration(F.Cells, 10, 10);
    EXPECT_EQ(Render(F, 10, 10), Render(Row));
}

const Picture Glider = {".#.", "..#", "###"};  // heads down and right, one cell per four steps

TEST(NextGeneration, GliderLeavingTheLastColumnComesBackAtColumnOneWithItsShapeIntact) {
    // Unequal sides so a mix-up of rows and columns cannot pass.
    const int RowCount = 9;
    const int ColCount = 11;
    Field F;
    Stamp(F, Glider, RowCount, ColCount, 3, 8);
    // Eleven laps move the glider eleven columns, back to where it began, and eleven rows, which
    // on 9 rows leaves it two lower. It first straddles the last column on lap 2, with its left
    // edge at column 10 and its right edge at column 1.
    for (int Lap = 1; Lap <= ColCount; ++Lap) {
        for (int Step = 0; Step < 4; ++Step) {
            NextGeneration(F.Cells, RowCount, ColCount);
        }
        Field Expected;
        // The offsets may run past the counts because Stamp wraps them: on lap 11 the top is 14,
        // and (14 - 1) % 9 + 1 = 5.
        Stamp(Expected, Glider, RowCount, ColCount, 3 + Lap, 8 + Lap);
        // Stops at the first lap that goes wrong, since later laps start from the same broken
        // field.
        ASSERT_EQ(Render(F, RowCount, ColCount), Render(Expected, RowCount, ColCount))
            << "after " << 4 * Lap << " generations";
    }
}

TEST(NextGeneration, GliderOnFiveByFiveReturnsHomeAfterTwentyGenerations) {
    Field Home;
    Stamp(Home, Glider, 5, 5, 1, 1);
    Field F = Home;
    // Check the way stations too, or a field that never changed would also come home.
    for (int Lap = 1; Lap <= 5; ++Lap) {
        for (int Step = 0; Step < 4; ++Step) {
            NextGeneration(F.Cells, 5, 5);
        }
        Field Expected;
        // On lap 5 the offsets are 6, which wrap to (6 - 1) % 5 + 1 = 1, the starting place.
        Stamp(Expected, Glider, 5, 5, 1 + Lap, 1 + Lap);
        ASSERT_EQ(Render(F, 5, 5), Render(Expected, 5, 5)) << "after " << 4 * Lap << " generations";
    }
    // Unlike the rendered 5 x 5 area, this also covers the bytes outside it, which twenty steps
    // must have left at zero.
    EXPECT_TRUE(SameCells(F, Home));
}

TEST(NextGeneration, CellsBeyondTheCountsNeitherChangeNorCountAsNeighbours) {
    // Both blinkers sit on the far edges of a 10 x 10 field, right beside live cells in row 11
    // and column 11 that would feed them if they were looked at; a block lies further out.
    // clang-format off
    const Picture Start = {
        "...........",
        "...........",
        "..........#",
        ".........##",
        ".........##",
        ".........##",
        "..........#",
        "...........",
        "...........",
        "...###.....",
        "..#######.#",  // row 11: beyond the counts from here down
        "...##......",
        "...##......"};
    // The blinker in row 10 becomes column 5 of rows 9, 10 and 1, and the one in column 10 becomes
    // row 5 of columns 9, 10 and 1. Both wrap at the counts, not at the edge of the larger
    // picture.
    const Picture Expected = {
        "....#.....",
        "..........",
        "..........",
        "..........",
        "#.......##",
        "..........",
        "..........",
        "..........",
        "....#.....",
        "....#....."};
    // clang-format on
    Field F = FromPicture(Start);
    const Field Before = F;
    NextGeneration(F.Cells, 10, 10);
    EXPECT_EQ(Render(F, 10, 10), Render(Expected));
    // The picture above shows the used area alone, so the live cells in row 11 and column 11 and
    // the block need this check of their own.
    EXPECT_TRUE(SameOutside(F, Before, 10, 10));
}

// Holds the counts handed to NextGeneration, which in some suites are deliberately zero, negative
// or too large.
struct Size {
    int RowCount;
    int ColCount;
};

void PrintTo(const Size& S, std::ostream* Out) {
    *Out << S.RowCount << "x" << S.ColCount;
}

std::string SizeName(const ::testing::TestParamInfo<Size>& Info) {
    return std::to_string(Info.param.RowCount) + "x" + std::to_string(Info.param.ColCount);
}

class UsedArea : public ::testing::TestWithParam<Size> {};

// Ones all round the used area would change any count that peeked at them; zeros all round
// would show any live cell written out there.
TEST_P(UsedArea, EvolvesTheSameWhateverSurroundsItAndTouchesNothingOutside) {
    const auto [RowCount, ColCount] = GetParam();
    Field Quiet = Soup(7);
    FillOutside(Quiet, RowCount, ColCount, 0);
    // Copied after the quiet fill, so the two fields agree inside the used area and differ just
    // around it.
    Field Loud = Quiet;
    FillOutside(Loud, RowCount, ColCount, 1);
    const Field QuietBefore = Quiet;
    const Field LoudBefore = Loud;

    NextGeneration(Quiet.Cells, RowCount, ColCount);
    NextGeneration(Loud.Cells, RowCount, ColCount);

    // The two runs are held against each other, which shows that the surroundings had no
    // influence, not that the step itself is right; the drawn cases cover that.
    EXPECT_EQ(Render(Loud, RowCount, ColCount), Render(Quiet, RowCount, ColCount));
    EXPECT_TRUE(SameOutside(Quiet, QuietBefore, RowCount, ColCount));
    EXPECT_TRUE(SameOutside(Loud, LoudBefore, RowCount, ColCount));
}

// The sizes include single rows and columns, where a cell meets itself as a neighbour, and 50 x
// 100 beside 100 x 50, where swapped counts would show.
INSTANTIATE_TEST_SUITE_P(NextGeneration, UsedArea,
                         ::testing::Values(Size{1, 1}, Size{1, 7}, Size{2, 5}, Size{10, 10},
                                           Size{37, 63}, Size{50, 100}, Size{100, 50},
                                           Size{100, 100}),
                         SizeName);

// Spells out the sign because a test name cannot hold a minus: -1 becomes Minus1. INT_MIN has to
// be caught first, as negating it overflows an int.
std::string CountName(int Count) {
    if (Count == INT_MIN) return "IntMin";
    if (Count == INT_MAX) return "IntMax";
    return Count < 0 ? "Minus" + std::to_string(-Count) : std::to_string(Count);
}

std::string CountsName(const ::testing::TestParamInfo<Size>& Info) {
    return CountName(Info.param.RowCount) + "x" + CountName(Info.param.ColCount);
}

class NonPositiveCount : public ::testing::TestWithParam<Size> {};

TEST_P(NonPositiveCount, LeavesTheWholeArrayUntouched) {
    const auto [RowCount, ColCount] = GetParam();
    // A soup has live and dead cells throughout, so clearing or stepping it would show, where an
    // empty field could hide both.
    Field F = Soup(11);
    const Field Before = F;
    NextGeneration(F.Cells, RowCount, ColCount);
    EXPECT_TRUE(SameCells(F, Before));
}

// One count that is zero or negative is enough to make the call do nothing, even when the other is
// valid or as large as INT_MAX.
INSTANTIATE_TEST_SUITE_P(NextGeneration, NonPositiveCount,
                         ::testing::Values(Size{0, 0}, Size{-1, -1}, Size{INT_MIN, INT_MIN},
                                           Size{10, 0}, Size{0, 10}, Size{-1, 5}, Size{5, INT_MIN},
                                           Size{INT_MAX, 0}, Size{INT_MIN, INT_MAX}),
                         CountsName);

class OversizedCount : public ::testing::TestWithParam<Size> {};

// Limits from above only, which is enough because the counts in this suite are all positive.
int Capped(int Count) {
    return Count > FieldCapacity ? FieldCapacity : Count;
}

TEST_P(OversizedCount, BehavesExactlyLikeTheCapacity) {
    const auto [RowCount, ColCount] = GetParam();
    Field F = Soup(13);
    Field Reference = F;
    const Field Before = F;
    NextGeneration(F.Cells, RowCount, ColCount);
    // Each count is capped on its own, so in 50 x INT_MAX the 50 rows stay and just the columns
    // are cut to the capacity.
    NextGeneration(Reference.Cells, Capped(RowCount), Capped(ColCount));
    EXPECT_TRUE(SameCells(F, Reference));
    // Without this, a step that did nothing for both calls would pass the comparison above.
    EXPECT_FALSE(SameCells(F, Before)) << "the soup should have changed";
}

INSTANTIATE_TEST_SUITE_P(NextGeneration, OversizedCount,
                         ::testing::Values(Size{101, 101}, Size{INT_MAX, INT_MAX}, Size{101, 50},
                                           Size{50, INT_MAX}, Size{INT_MAX, 100}),
                         CountsName);

}  // namespace
