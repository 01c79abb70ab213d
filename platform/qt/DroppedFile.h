#pragma once

// Inside the component layer only: reading a file dropped on a control.

#include <string>

#include "Types.h"

// The largest file a drop reads; past it the drop says the file is too large.
inline constexpr long long kDroppedFileLimit = 1024 * 1024;

// What a drop of the file at path gives: its bytes when it is a regular file of at most the
// limit, else why not. Never reads more than one byte past the limit, and never waits on a
// pipe or a device.
TDropped ReadDroppedFile(const std::string& path);
