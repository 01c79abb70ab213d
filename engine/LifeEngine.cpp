#include "LifeEngine.h"

#include <bit>
#include <cstring>

namespace {

// Keeps NextGeneration in bounds whatever the caller passes.
int ClampCount(int Count) {
    if (Count <= 0) return 0;
    if (Count > FieldCapacity) return FieldCapacity;
    return Count;
}

// The step works on eight cells at once, one per byte of a 64-bit word. In the lanes of
// columns 1..Cols every cell is 0 or 1, so no sum there exceeds 9, ZeroLanes' add stays below
// 0x100, and those lanes never carry or borrow. The lanes past Cols hold whatever lies there
// (cells hidden by a smaller size, the ring, the start of the next row) and may do both: in
// column Cols + 1 the slot of the cell's own column sum holds the wrapped column 1, so a live
// cell left there makes Around - Alive borrow. Carries and borrows run towards the more
// significant byte, which Load and Store put at the higher address, the next column, so they
// reach only lanes that are thrown away. That holds on a little-endian machine alone.
static_assert(std::endian::native == std::endian::little,
              "the lanes past the last column must be the word's most significant bytes");
using TLanes = std::uint64_t;
constexpr int LaneCount = sizeof(TLanes);
constexpr int WordsPerRow = (FieldCapacity + LaneCount - 1) / LaneCount;
constexpr int PaddedRow = WordsPerRow * LaneCount;
constexpr TLanes EveryLane = ~TLanes{0} / 0xFF;  // 0x0101...01

TLanes Load(const std::uint8_t* From) {
    TLanes Word;
    std::memcpy(&Word, From, sizeof Word);
    return Word;
}

void Store(std::uint8_t* To, TLanes Word) {
    std::memcpy(To, &Word, sizeof Word);
}

// 1 in each lane that holds 0, for lanes below 0x80.
TLanes ZeroLanes(TLanes Word) {
    return (~(Word + EveryLane * 0x7F) & (EveryLane * 0x80)) >> 7;
}

// The rule on eight cells: 1 in each lane whose cell lives in the next generation, born or
// surviving. Around holds each cell's three-by-three sum, itself included.
TLanes AliveNext(TLanes Around, TLanes Alive) {
    // With n neighbours, n | alive is 3 exactly for a birth (n = 3) or a survival (n = 2, 3).
    const TLanes Neighbours = Around - Alive;
    return ZeroLanes((Neighbours | Alive) ^ (EveryLane * 3));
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

// The same sum as CountNeighbours, taken in two passes per row: first each column's three
// cells (the row above, the row itself, the row below), then three such column sums side by
// side, less the cell itself. Where the wrap makes rows or columns coincide they are added as
// often as CountNeighbours adds them, so the results agree on every field size.
void NextGeneration(TCellField& Cells, int RowCount, int ColCount) {
    const int Rows = ClampCount(RowCount);
    const int Cols = ClampCount(ColCount);
    if (Rows == 0 || Cols == 0) return;

    // Whole words may run past column Cols into the next row of the array; those lanes are
    // computed and thrown away. Reading the array as bytes keeps that inside the object.
    const auto* Old = reinterpret_cast<const std::uint8_t*>(&Cells);
    const int Words = (Cols + LaneCount - 1) / LaneCount;

    // Every new state comes from the old generation, so they go here first.
    std::uint8_t Next[FieldCapacity][PaddedRow];
    // Column sums of one row, shifted by one: [0] is the wrapped column Cols, [Cols + 1] the
    // wrapped column 1. Zeroed once so the lanes past the end are defined.
    std::uint8_t Columns[PaddedRow + LaneCount] = {};

    for (int Row = 1; Row <= Rows; ++Row) {
        const std::uint8_t* Here = Old + Row * FieldSize + 1;
        const std::uint8_t* Above = Old + (Row == 1 ? Rows : Row - 1) * FieldSize + 1;
        const std::uint8_t* Below = Old + (Row == Rows ? 1 : Row + 1) * FieldSize + 1;
        for (int Word = 0; Word < Words; ++Word) {
            const int At = Word * LaneCount;
            Store(Columns + 1 + At, Load(Above + At) + Load(Here + At) + Load(Below + At));
        }
        Columns[0] = Columns[Cols];
        Columns[Cols + 1] = Columns[1];

        for (int Word = 0; Word < Words; ++Word) {
            const int At = Word * LaneCount;
            const TLanes Around =
                Load(Columns + At) + Load(Columns + At + 1) + Load(Columns + At + 2);
            Store(Next[Row - 1] + At, AliveNext(Around, Load(Here + At)));
        }
    }

    for (int Row = 1; Row <= Rows; ++Row) {
        std::memcpy(&Cells[Row][1], Next[Row - 1], static_cast<std::size_t>(Cols));
    }
}
