/*
 * Draws a pattern row by row, with breaks only between rows so the last line has none, and counts
 * its nonzero cells.
 */
#include "PatternPictures.h"

std::string Picture(const TPattern& pattern) {
    std::string picture;
    for (int row = 0; row < pattern.Height; ++row) {
        if (row > 0) picture += '\n';
        for (int col = 0; col < pattern.Width; ++col)
            picture += pattern.Live(row, col) ? 'O' : '.';
    }
    return picture;
}

int LiveCells(const TPattern& pattern) {
    int live = 0;
    for (const auto cell : pattern.Cells)
        live += cell != 0;
    return live;
}
