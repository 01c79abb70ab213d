#pragma once

// Inside the component layer only: the checks that a limit on the program's address space
// ends its start with a message, never with a window that waits for ever or a crash.

#include <string>

// The limit set on the program's address space, as a note for a message; "" when unlimited.
std::string AddressSpaceNote();

// Gives every thread started from now on, Qt's own and those of the libraries it loads, a
// stack of the size the checks below count on. Before any thread is started.
void BoundThreadStacks();

// End the program with status 1 and "quellar: not enough memory to start" unless there is
// room for Qt's start, or for building the window, and for every thread Qt may start for it.
void EnsureRoomToStartQt();
void EnsureRoomToBuildWindow();
