/*
 * Turns text pictures into fields and back, builds patterned or pseudo-random fields, and compares
 * two fields byte by byte. Tests build a starting field here, run the engine on it, then render or
 * compare the outcome. Pictures are indexed from 0 and used cells from 1, so the conversions shift
 * by one. Both public comparisons share one loop and differ just in the area they leave out.
 */
#include "FieldPictures.h"

#include <random>
#include <sstream>

namespace {

// With either count at 0 no cell qualifies, which is how callers ask for the whole array.
bool InUsedArea(int Row, int Col, int RowCount, int ColCount) {
    return Row >= 1 && Row <= RowCount && Col >= 1 && Col <= ColCount;
}

// Lists the first few differing bytes; the whole array would drown the message.
::testing::AssertionResult Compare(const Field& Actual, const Field& Expected, int RowCount,
                                   int ColCount) {
    std::ostringstream Out;
    int Differences = 0;
    for (int Row = 0; Row < FieldSize; ++Row) {
        for (int Col = 0; Col < FieldSize; ++Col) {
            if (InUsedArea(Row, Col, RowCount, ColCount)) continue;
            if (Actual.Cells[Row][Col] == Expected.Cells[Row][Col]) continue;
            // Past eight, differences are still counted, so the total in the message stays right.
            if (++Differences <= 8) {
                Out << " [" << Row << "][" << Col << "] is " << int{Actual.Cells[Row][Col]}
                    << ", expected " << int{Expected.Cells[Row][Col]} << ";";
            }
        }
    }
    if (Differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Differences << " cells differ:" << Out.str();
}

}  // namespace

int RowsOf(const Picture& Rows) {
    return static_cast<int>(Rows.size());
}

int ColsOf(const Picture& Rows) {
    // The first row speaks for the whole picture here, while FromPicture goes by each row's own
    // length.
    return Rows.empty() ? 0 : static_cast<int>(Rows[0].size());
}

Field FromPicture(const Picture& Rows) {
    Field F;
    for (int Row = 1; Row <= RowsOf(Rows); ++Row) {
        const std::string& Line = Rows[Row - 1];
        for (int Col = 1; Col <= static_cast<int>(Line.size()); ++Col) {
            F.Cells[Row][Col] = Line[Col - 1] == '#' ? 1 : 0;
        }
    }
    return F;
}

std::string Render(const Field& F, int RowCount, int ColCount) {
    // The leading newline starts the grid on a line of its own in a failure message, so its
    // columns line up.
    std::string Text = "\n";
    for (int Row = 1; Row <= RowCount; ++Row) {
        for (int Col = 1; Col <= ColCount; ++Col) {
            const std::uint8_t Value = F.Cells[Row][Col];
            // A byte other than 0 or 1 shows as '?', so it cannot pass for a live cell.
            Text += Value == 0 ? '.' : Value == 1 ? '#' : '?';
        }
        Text += '\n';
    }
    return Text;
}

std::string Render(const Picture& Rows) {
    return Render(FromPicture(Rows), RowsOf(Rows), ColsOf(Rows));
}

void Stamp(Field& F, const Picture& Shape, int RowCount, int ColCount, int Top, int Left) {
    for (int Dy = 0; Dy < RowsOf(Shape); ++Dy) {
        for (int Dx = 0; Dx < static_cast<int>(Shape[Dy].size()); ++Dx) {
            if (Shape[Dy][Dx] != '#') continue;
            // Shifts to counting from 0 for the modulo and back again: Top 8 and Dy 2 on 9 rows
            // give (7 + 2) % 9 + 1 = row 1.
            const int Row = (Top - 1 + Dy) % RowCount + 1;
            const int Col = (Left - 1 + Dx) % ColCount + 1;
            F.Cells[Row][Col] = 1;
        }
    }
}

Field Soup(std::uint32_t Seed) {
    // Plain modulo rather than a distribution so the field is the same on every library.
    std::mt19937 Rng(Seed);
    Field F;
    for (auto& Line : F.Cells) {
        for (auto& Cell : Line) {
            // Remainders 0, 1 and 2 out of ten become live. One draw is taken per cell in row
            // order, so another loop order would change the field a seed gives.
            Cell = Rng() % 10 < 3 ? 1 : 0;
        }
    }
    return F;
}

void FillOutside(Field& F, int RowCount, int ColCount, std::uint8_t Value) {
    for (int Row = 0; Row < FieldSize; ++Row) {
        for (int Col = 0; Col < FieldSize; ++Col) {
            if (!InUsedArea(Row, Col, RowCount, ColCount)) F.Cells[Row][Col] = Value;
        }
    }
}

bool IsRing(int Row, int Col) {
    return Row == 0 || Row == FieldSize - 1 || Col == 0 || Col == FieldSize - 1;
}

::testing::AssertionResult SameCells(const Field& Actual, const Field& Expected) {
    return Compare(Actual, Expected, 0, 0);
}

::testing::AssertionResult SameOutside(const Field& Actual, const Field& Expected, int RowCount,
                                       int ColCount) {
    return Compare(Actual, Expected, RowCount, ColCount);
}
