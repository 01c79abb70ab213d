#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LifeEngine.h"

// A pattern read from a text: the cells of its bounding box, top-left first.
struct TPattern {
    int Width = 0, Height = 0;        // the bounding box, 1..FieldCapacity each
    std::vector<std::uint8_t> Cells;  // Height rows of Width cells, row first; 0 dead, 1 live
    std::string Name;                 // from #N or !Name:, may be empty
    bool Live(int row, int col) const {
        return Cells[static_cast<size_t>(row) * Width + col] != 0;
    }  // 0-based
};

struct TPatternError {
    int Line = 0, Column = 0;  // 1-based, where the reader stopped; 0 when not tied to a place
    std::string Message;       // Russian, short, names what was wrong
    std::string English;       // the same in English
    bool TooLarge = false;     // the box is past FieldCapacity rows or columns
};

struct TPatternRead {
    std::optional<TPattern> Pattern;
    TPatternError Error;
};  // exactly one holds

// RLE or plaintext, told apart by the content: "#" lines or an "x = ..." header make an RLE,
// "!" lines or rows of ".", "O" and "*" a plaintext.
// RLE: between the header and "!" (which may be missing at the very end) spaces and line
// breaks (LF, CRLF, CR) are skipped wherever they stand, inside a count too; no row may be
// longer than the header's width, nor cells stand below its height. Plaintext: the box is the rows
// to the last one with a cell by the longest of them; blank lines after it are not rows. Refuses a
// box below 1 or above FieldCapacity either way, any rule but B3/S23, and any text it cannot read
// whole. Linear in the text's length; allocates no more than the box's cells.
TPatternRead ReadPattern(std::string_view text);

// The field's rows 1..rows and columns 1..cols as RLE (header "x = cols, y = rows,
// rule = B3/S23"), lines of at most 70 characters, ending with "!\n". Counts outside
// 1..FieldCapacity are taken as the nearer end. A name, when given, goes first as "#N name",
// with any control character in it (a line break) written as a space.
std::string WriteRle(const TCellField& cells, int rows, int cols, std::string_view name = {});
