/*
 * Moves a size along the sorted step table by binary search, one entry per step.
 */
#include "Zoom.h"

#include <algorithm>
#include <iterator>

int ZoomedCellSize(int size, int steps) {
    const int* first = std::begin(kZoomSteps);
    const int* last = std::end(kZoomSteps);
    for (; steps > 0; --steps) {
        const int* larger = std::upper_bound(first, last, size);
        if (larger == last) break;
        size = *larger;
    }
    for (; steps < 0; ++steps) {
        // From 7 this finds 8, so the entry before it, 6, is taken; from 3 it stops.
        const int* notSmaller = std::lower_bound(first, last, size);
        if (notSmaller == first) break;
        size = *(notSmaller - 1);
    }
    return size;
}
