/*
 * Checks neighbour counting on a field whose edges wrap round to the opposite side. One suite
 * lights a single array element at a time and compares the count with a hand-written list of eight
 * positions, which shows exactly which elements are read and how often. The other fills whole
 * fields of several sizes and expects eight everywhere. Field rows and columns are numbered from
 * 1, so the array elements at index 0 lie outside the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldPictures.h"
#include "LifeEngine.h"

namespace {

// Row comes first, as in the array's own indexing; both members are int, so a swapped pair would
// compile unnoticed.
struct Position {
    int Row;
    int Col;
};

// The eight positions in reading order: up-left, up, up-right, left, right, down-left, down,
// down-right. A cell listed twice must count twice.
struct NeighbourCase {
    // Used as the test's name too, so it must be unique and hold only letters, digits or
    // underscores.
    std::string Name;
    int RowCount;
    int ColCount;
    Position Centre;
    std::vector<Position> Eight;
};

// Adds the cell and the field's size to the name, so that a failure can be understood without
// looking up the case.
void PrintTo(const NeighbourCase& Case, std::ostream* Out) {
    *Out << Case.Name << " (cell " << Case.Centre.Row << "," << Case.Centre.Col << " of "
         << Case.RowCount << "x" << Case.ColCount << ")";
}

class SingleLiveCell : public ::testing::TestWithParam<NeighbourCase> {};

// Lights one byte at a time across the whole array, ring and unused area included, so a cell
// the count should not look at shows up as a nonzero count.
TEST_P(SingleLiveCell, CountsOnceForEachOfTheEightPositionsItFillsAndNowhereElse) {
    const NeighbourCase& Case = GetParam();
    // A list with a position missing or added would make the expected counts wrong, so the test
    // stops here before comparing anything.
    ASSERT_EQ(Case.Eight.size(), 8u);
    for (int Row = 0; Row < FieldSize; ++Row) {
        for (int Col = 0; Col < FieldSize; ++Col) {
            // A new field for each position keeps the byte lit in the previous round out of this
            // count.
            Field F;
            F.Cells[Row][Col] = 1;
            // The expected count is how often the lit position is listed: 0 for one that is not a
            // neighbour, 1 for an ordinary one, 3 for (1,2) seen from (1,3) in a field of one row
            // and five columns.
            const auto Expected =
                std::count_if(Case.Eight.begin(), Case.Eight.end(),
                              [&](const Position& P) { return P.Row == Row && P.Col == Col; });
            EXPECT_EQ(CountNeighbours(F.Cells, Case.RowCount, Case.ColCount, Case.Centre.Row,
                                      Case.Centre.Col),
                      Expected)
                << "live cell at [" << Row << "][" << Col << "]";
        }
    }
}

// Expected positions come from wrapping each index by itself: from (1,1) in a 7 by 12 field, up is
// row 7 and left is column 12, so up-left is (7,12). Unequal sides expose a mix-up of the row and
// column counts. With two rows, up and down are the same row, so its cells are listed twice; with
// one row, both are the centre's own row, so the centre is listed twice as its own neighbour. The
// 100 by 100 case wraps at index 100.
INSTANTIATE_TEST_SUITE_P(
    CountNeighbours, SingleLiveCell,
    ::testing::Values(
        NeighbourCase{"InteriorOfTenByTen",
                      10,
                      10,
                      {5, 5},
                      {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}},
        NeighbourCase{"TopLeftCornerOfTenByTen",
                      10,
                      10,
                      {1, 1},
                      {{10, 10}, {10, 1}, {10, 2}, {1, 10}, {1, 2}, {2, 10}, {2, 1}, {2, 2}}},
        NeighbourCase{"TopLeftCornerOfSevenByTwelve",
                      7,
                      12,
                      {1, 1},
                      {{7, 12}, {7, 1}, {7, 2}, {1, 12}, {1, 2}, {2, 12}, {2, 1}, {2, 2}}},
        NeighbourCase{"BottomRightCornerOfSevenByTwelve",
                      7,
                      12,
                      {7, 12},
                      {{6, 11}, {6, 12}, {6, 1}, {7, 11}, {7, 1}, {1, 11}, {1, 12}, {1, 1}}},
        NeighbourCase{"TopLeftCornerOfFullCapacity",
                      100,
                      100,
                      {1, 1},
                      {{100, 100}, {100, 1}, {100, 2}, {1, 100}, {1, 2}, {2, 100}, {2, 1}, {2, 2}}},
        NeighbourCase{"SingleRowSeesSidesThreeTimesAndItselfTwice",
                      1,
                      5,
                      {1, 3},
                      {{1, 2}, {1, 3}, {1, 4}, {1, 2}, {1, 4}, {1, 2}, {1, 3}, {1, 4}}},
        NeighbourCase{"SingleColumnSeesAboveAndBelowThreeTimesAndItselfTwice",
                      5,
                      1,
                      {3, 1},
                      {{2, 1}, {2, 1}, {2, 1}, {3, 1}, {3, 1}, {4, 1}, {4, 1}, {4, 1}}},
        NeighbourCase{"SingleCellSeesItselfEightTimes",
                      1,
                      1,
                      {1, 1},
                      {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        NeighbourCase{"TwoRowsSeeTheOtherRowTwice",
                      2,
                      5,
                      {1, 3},
                      {{2, 2}, {2, 3}, {2, 4}, {1, 2}, {1, 4}, {2, 2}, {2, 3}, {2, 4}}},
        NeighbourCase{"TwoColumnsSeeTheOtherColumnTwice",
                      5,
                      2,
                      {3, 1},
                      {{2, 2}, {2, 1}, {2, 2}, {3, 2}, {3, 2}, {4, 2}, {4, 1}, {4, 2}}},
        NeighbourCase{"TwoByTwoSeesTheOppositeCornerFourTimes",
                      2,
                      2,
                      {1, 1},
                      {{2, 2}, {2, 1}, {2, 2}, {1, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 2}}},
        NeighbourCase{"OneByTwoSeesTheOtherCellSixTimesAndItselfTwice",
                      1,
                      2,
                      {1, 1},
                      {{1, 2}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 1}, {1, 2}}}),
    [](const ::testing::TestParamInfo<NeighbourCase>& Info) { return Info.param.Name; });

// The dimensions of a field for the second suite, rows first.
struct Size {
    int RowCount;
    int ColCount;
};

void PrintTo(const Size& S, std::ostream* Out) {
    *Out << S.RowCount << "x" << S.ColCount;
}

class FullyLiveField : public ::testing::TestWithParam<Size> {};

// Repeated positions add up rather than collapse, so even a one-cell field reports eight.
TEST_P(FullyLiveField, GivesEveryCellACountOfEight) {
    // The names are bound in declaration order, so reordering the members of Size would swap them
    // here.
    const auto [RowCount, ColCount] = GetParam();
    Field F;
    // Only the field itself is lit, from 1 up to and including each count. A lookup that strayed
    // outside it instead of wrapping would miss a live cell and come out below eight.
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            F.Cells[Row][Col] = 1;
        }
    }
    // Counting waits until the whole field is filled, because the first row also looks at the last
    // one through the wrap.
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            EXPECT_EQ(CountNeighbours(F.Cells, RowCount, ColCount, Row, Col), 8)
                << "cell (" << Row << "," << Col << ")";
        }
    }
}

// The sizes run from a single cell, where all eight positions are the cell itself, through single
// rows and columns to 100 by 100.
INSTANTIATE_TEST_SUITE_P(CountNeighbours, FullyLiveField,
                         ::testing::Values(Size{1, 1}, Size{1, 5}, Size{5, 1}, Size{2, 2},
                                           Size{3, 3}, Size{10, 10}, Size{100, 100}),
                         [](const ::testing::TestParamInfo<Size>& Info) {
                             // Gives names such as 1x5 and 5x1, which stay distinct because the
                             // order of the sides is kept.
                             return std::to_string(Info.param.RowCount) + "x" +
                                    std::to_string(Info.param.ColCount);
                         });

}  // namespace
