#include "Utf8Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

// Qt reads text, file names and the clipboard as UTF-8 and, in a locale whose characters are not
// UTF-8 (the C locale of a bare system or a service), switches its character handling to
// C.UTF-8 itself, with a warning of several lines from Qt 6.8 on. The program makes that switch
// before Qt starts, through the environment Qt reads, and says nothing: nothing of what it shows
// depends on the locale.
void UseUtf8Characters() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::string_view(codeset) == "UTF-8") return;
    const char* all = std::getenv("LC_ALL");
    ::setenv(all && *all ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}
