#pragma once

// How many times the global operator new has run in this test program so far.
long HeapAllocations();
// How many bytes the blocks that operator new gave and delete has not yet taken back hold now,
// as the allocator sized them.
long HeapBytesInUse();
