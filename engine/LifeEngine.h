#pragma once

#include <cstdint>

// The border ring (row and column 0 and FieldCapacity + 1) lets cells be numbered from 1 and
// gives the step room to read whole words past the last column in use without leaving the
// array. It is never read as cells: whatever it holds changes no result.
constexpr int FieldCapacity = 100;                      // rows and columns in use never exceed this
constexpr int FieldSize = FieldCapacity + 2;            // with the border ring
using TCellField = std::uint8_t[FieldSize][FieldSize];  // row first; 0 dead, 1 live

// No precondition. Clears rows and columns 1..FieldCapacity and leaves the ring alone.
void ClearField(TCellField& Cells);

// 1 <= Row <= FieldCapacity, 1 <= Col <= FieldCapacity
void ToggleCell(TCellField& Cells, int Row, int Col);

// 1 <= Row <= RowCount <= FieldCapacity, 1 <= Col <= ColCount <= FieldCapacity
int CountNeighbours(const TCellField& Cells, int RowCount, int ColCount, int Row, int Col);

// any RowCount, ColCount: <= 0 does nothing, above FieldCapacity acts as FieldCapacity
void NextGeneration(TCellField& Cells, int RowCount, int ColCount);
