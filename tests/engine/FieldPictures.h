#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LifeEngine.h"

// A bare array cannot be copied or returned, so tests pass fields around in this.
struct Field {
    TCellField Cells{};
};

// One string per row, '#' live and '.' dead; the first character is cell (1,1).
using Picture = std::vector<std::string>;

int RowsOf(const Picture& Rows);
int ColsOf(const Picture& Rows);

Field FromPicture(const Picture& Rows);

// Draws rows 1..RowCount, columns 1..ColCount as lines, so failures show the field.
std::string Render(const Field& F, int RowCount, int ColCount);
std::string Render(const Picture& Rows);

// Puts Shape with its top-left at (Top, Left), wrapping round a RowCount x ColCount torus.
void Stamp(Field& F, const Picture& Shape, int RowCount, int ColCount, int Top, int Left);

// Every byte of the array, ring included, about 30% of them 1; same seed, same field.
Field Soup(std::uint32_t Seed);

// Sets everything except rows 1..RowCount, columns 1..ColCount.
void FillOutside(Field& F, int RowCount, int ColCount, std::uint8_t Value);

bool IsRing(int Row, int Col);

::testing::AssertionResult SameCells(const Field& Actual, const Field& Expected);
::testing::AssertionResult SameOutside(const Field& Actual, const Field& Expected, int RowCount,
                                       int ColCount);
