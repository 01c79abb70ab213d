#pragma once

// How many times the global operator new has run in this test program so far.
long HeapAllocations();
