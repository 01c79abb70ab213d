#pragma once

#include <string>

// Why a file could not be read or saved, as a note goes on after its colon: what the system
// means by the error it gave (an errno value), in Russian as the rest of the window, and naming
// no file, as the note names it already. An error without words of its own here is named by
// its symbol ("системная ошибка EPROTO").
std::string SystemReason(int error);

// Why a name that is there but is no regular file (a named pipe, a device, a socket) is
// neither read nor replaced: opening one may already do something.
inline constexpr const char* kNotARegularFile = "это не обычный файл";
