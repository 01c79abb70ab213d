/*
 * Takes the heap-allocation count once the field exists, then requires clearing, toggling,
 * counting and stepping at 100 by 100 and 1 by 1 to leave it unchanged.
 */
#include <gtest/gtest.h>

#include "FieldPictures.h"
#include "HeapCounter.h"
#include "LifeEngine.h"

namespace {

TEST(Engine, NeverAllocatesOnTheHeap) {
    Field F = Soup(3);
    const long Before = HeapAllocations();
    ClearField(F.Cells);
    ToggleCell(F.Cells, 50, 50);
    static_cast<void>(CountNeighbours(F.Cells, 100, 100, 1, 1));
    NextGeneration(F.Cells, 100, 100);
    NextGeneration(F.Cells, 1, 1);
    EXPECT_EQ(HeapAllocations(), Before);
}

}  // namespace
