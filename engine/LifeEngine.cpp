#include "LifeEngine.h"

namespace {

// Keeps NextGeneration in bounds whatever the caller passes.
int ClampCount(int Count) {
    if (Count <= 0) return 0;
    if (Count > FieldCapacity) return FieldCapacity;
    return Count;
}

}  // namespace

void ClearField(TCellField& Cells) {
    for (int Row = 1; Row <= FieldCapacity; ++Row) {
        for (int Col = 1; Col <= FieldCapacity; ++Col) {
            Cells[Row][Col] = 0;
        }
    }
}

void ToggleCell(TCellField& Cells, int Row, int Col) {
    Cells[Row][Col] = static_cast<std::uint8_t>((Cells[Row][Col] + 1) % 2);
}

int CountNeighbours(const TCellField& Cells, int RowCount, int ColCount, int Row, int Col) {
    // Wrap by index so the ring never has to mirror the edges.
    const int Left = Col == 1 ? ColCount : Col - 1;
    const int Right = Col == ColCount ? 1 : Col + 1;
    const int Up = Row == 1 ? RowCount : Row - 1;
    const int Down = Row == RowCount ? 1 : Row + 1;

    // On very small fields some of these are the same cell; each still counts.
    return Cells[Up][Left] + Cells[Up][Col] + Cells[Up][Right] + Cells[Row][Left] +
           Cells[Row][Right] + Cells[Down][Left] + Cells[Down][Col] + Cells[Down][Right];
}

void NextGeneration(TCellField& Cells, int RowCount, int ColCount) {
    const int Rows = ClampCount(RowCount);
    const int Cols = ClampCount(ColCount);
    if (Rows == 0 || Cols == 0) return;

    // Every new state comes from the old generation, so they go here first.
    TCellField Next;
    for (int Row = 1; Row <= Rows; ++Row) {
        for (int Col = 1; Col <= Cols; ++Col) {
            const int Neighbours = CountNeighbours(Cells, Rows, Cols, Row, Col);
            const bool Alive = Cells[Row][Col] != 0;
            const bool Lives = Neighbours == 3 || (Alive && Neighbours == 2);
            Next[Row][Col] = Lives ? 1 : 0;
        }
    }

    for (int Row = 1; Row <= Rows; ++Row) {
        for (int Col = 1; Col <= Cols; ++Col) {
            Cells[Row][Col] = Next[Row][Col];
        }
    }
}
