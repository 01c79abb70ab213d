#pragma once

#include <string>
#include <string_view>

#include "Types.h"

// What a save came to: done, or why not, in the words SystemReason gives the system's error
// (naming no file), for the window to put into a note of its own.
struct TSaveResult {
    bool Ok = false;
    std::string Reason;  // "" when Ok
};

// Writes text to the file at path (UTF-8), as the whole of its new content, so that the file
// is never lost or left half written: the text goes to a new file beside it, which replaces
// the old one only once all of it is written and on the disk. When anything fails the old
// file is left as it was, byte for byte, and the new one is removed. A folder, a named pipe
// or a device is refused, never replaced.
// A file replaced keeps its permissions; a new one gets those the process's umask allows.
TSaveResult SaveTextFile(const std::string& path, std::string_view text);

// What the file at path (UTF-8) holds, as a drop of it on a control would give it: its bytes
// when it is a regular file of at most the layer's limit for a drop, else why not (with the
// Reason of an unreadable one), with FileName set to path either way. A name that is no regular
// file is never opened.
TDropped ReadTextFile(const std::string& path);
