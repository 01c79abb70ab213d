/*
 * Checks clearing and toggling against the whole array, not just the cells they should alter. Each
 * expectation is built without calling the edit under test, so an edit that strays into the ring
 * or a neighbouring cell fails. The toggle test runs once per listed position and tries both
 * starting values there.
 */
#include <gtest/gtest.h>

#include <string>

#include "FieldPictures.h"
#include "LifeEngine.h"

namespace {

TEST(ClearField, EmptiesTheWholeCapacityAndLeavesTheRingAlone) {
    Field F;
    // Zero counts leave no used area, so FillOutside skips nothing.
    FillOutside(F, 0, 0, 1);  // every byte, ring and cells beyond any count alike
    ClearField(F.Cells);
    for (int Row = 0; Row < FieldSize; ++Row) {
        for (int Col = 0; Col < FieldSize; ++Col) {
            EXPECT_EQ(F.Cells[Row][Col], IsRing(Row, Col) ? 1 : 0)
                << "at [" << Row << "][" << Col << "]";
        }
    }
}

struct Position {
    int Row;
    int Col;
};

void PrintTo(const Position& P, std::ostream* Out) {
    *Out << "(" << P.Row << "," << P.Col << ")";
}

class ToggleCellAt : public ::testing::TestWithParam<Position> {};

TEST_P(ToggleCellAt, FlipsOnlyThatCellAndASecondToggleRestoresTheField) {
    const auto [Row, Col] = GetParam();
    for (const std::uint8_t Start : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE("starting from " + std::to_string(Start));
        Field F = Soup(5);
        F.Cells[Row][Col] = Start;
        const Field Before = F;
        Field Flipped = Before;
        // Worked out by hand, 1 - 0 = 1 and 1 - 1 = 0, so ToggleCell is not judged by itself.
        Flipped.Cells[Row][Col] = static_cast<std::uint8_t>(1 - Start);

        ToggleCell(F.Cells, Row, Col);
        EXPECT_TRUE(SameCells(F, Flipped));
        ToggleCell(F.Cells, Row, Col);
        EXPECT_TRUE(SameCells(F, Before));
    }
}

// The four corners of the capacity plus one cell inside.
INSTANTIATE_TEST_SUITE_P(
    ToggleCell, ToggleCellAt,
    ::testing::Values(Position{1, 1}, Position{1, FieldCapacity}, Position{FieldCapacity, 1},
                      Position{FieldCapacity, FieldCapacity}, Position{37, 64}),
    [](const ::testing::TestParamInfo<Position>& Info) {
        // Test names may hold only letters, digits and underscores, hence 37_64 and not (37,64).
        return std::to_string(Info.param.Row) + "_" + std::to_string(Info.param.Col);
    });

}  // namespace
