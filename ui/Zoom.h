#pragma once

// The cell sizes the field zooms through, in layout pixels, smallest first. The smallest fits
// the largest field (100 columns, 50 rows) in the window at its first size, four pixels a cell
// with its line; the largest is four times the designed 10. Between them each step is at most
// a third larger than the one before. Those that are multiples of 4 are a whole number of
// device pixels at 1x, 1.25x, 1.5x and 2x alike; the grid rounds the others (3, 5, 6 and 10 at
// 1.25x, 3 and 5 at 1.5x) to the nearest whole device pixel, every cell alike, and they still
// differ on the screen from their neighbours.
inline constexpr int kZoomSteps[] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40};

// The size that many steps larger (smaller for a negative count) than size, stopping at the
// table's ends; a size between two steps goes to the nearer one on its way first.
int ZoomedCellSize(int size, int steps);
