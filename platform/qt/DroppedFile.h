#pragma once

// Inside the component layer only: reading a file dropped on a control.

#include <string>

#include "Types.h"

// The largest file a drop reads; past it the drop says the file is too large.
inline constexpr long long kDroppedFileLimit = 1024 * 1024;

// What a drop of the file at path gives: its bytes when it is a regular file of at most the
// limit, else why not (with the limit, when it is too large). A name that is no regular file
// is never opened, and never more than one byte past the limit is read.
TDropped ReadDroppedFile(const std::string& path);

// What reading a file descriptor to its end gave, holding to a limit.
struct TReadAtMost {
    std::string Bytes;    // at most the limit's worth; none when there was more or it failed
    bool More = false;    // there was a byte past the limit
    bool Failed = false;  // a read failed
    int Error = 0;        // and the system's error for it
};
// Reads fd to its end, or to one byte past limit, never further: a file may have grown since
// its size was seen.
TReadAtMost ReadAtMost(int fd, long long limit);
