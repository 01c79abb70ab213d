#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was asked for on its command line, read before any window or display is
// needed: to answer and end (help, version, a mistake), or to open the window, with a pattern
// file to place in it or without one.
struct TCommandLine {
    // Set when the program answers and ends: what it writes, where, and its exit status.
    std::optional<int> Exit;
    std::string Out;  // for standard output
    std::string Err;  // for standard error
    std::optional<std::string> File;
};

// The texts' language: Russian where the locale's messages are Russian, English otherwise.
enum class TTextLanguage { English, Russian };
// From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as the C library's message catalogues read them.
TTextLanguage MessageLanguage();

// GNU conventions: -h/--help, -v/--version, "--" ends the options, and one FILE at most.
TCommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& version,
                             TTextLanguage language);
