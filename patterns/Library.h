#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Pattern.h"

// The pattern library: RLE files whose "#C key: value" lines say what each pattern is.
// A file without them (a user's own) is still a pattern, of kind Other, named by its #N line or
// its file's name.

enum class TPatternKind { StillLife, Oscillator, Spaceship, Gun, Methuselah, Other };

struct TLibraryPattern {
    TPattern Pattern;
    std::string English, Russian;  // from "#N" and "#C ru:"; either may be empty
    TPatternKind Kind = TPatternKind::Other;
    int Period = 0;                  // "#C period:"; 0 when not given
    int MoveRows = 0, MoveCols = 0;  // "#C move: rows cols", a spaceship's shift per period
    int Lifespan = 0;                // "#C lifespan:", the generation a pattern dies out at
};

struct TLibraryRead {
    std::optional<TLibraryPattern> Pattern;
    TPatternError Error;  // why the text is no pattern, or why its metadata is wrong
};                        // exactly one holds

// The text as ReadPattern reads it, with its metadata. A metadata line with an unknown kind or a
// number that is not one (a period of "two", a move of one number) is refused with its line.
TLibraryRead ReadLibraryPattern(std::string_view text);

// "натюрморт, 2 × 2 клетки", "осциллятор, период 3, 13 × 13 клеток",
// "космический корабль, период 4, скорость c/4, 3 × 3 клетки".
std::string DescribePattern(const TLibraryPattern& pattern);

// The kind's group as the list heads it: «Натюрморты», «Осцилляторы», ...
std::string KindGroupName(TPatternKind kind);

// One file of a folder of patterns: read, or refused with its reason.
struct TLibraryFile {
    std::filesystem::path Path;
    std::optional<TLibraryPattern> Pattern;
    std::string Reason;  // Russian, when Pattern is empty
};

// Every *.rle, *.lif, *.life, *.cells and *.txt file directly in the folder, by file name; none
// when the folder is missing or unreadable. A file over a megabyte is refused unread.
std::vector<TLibraryFile> ReadPatternFolder(const std::filesystem::path& folder);

// Where the library's own patterns are: the source tree's when the program runs from inside its
// build tree, else the data folder beside the installed program (../share/quellar/patterns from
// its folder), else the data folder it was built for. Only a folder that exists is returned.
struct TLibraryPlaces {
    std::filesystem::path ExeDir;           // the running program's folder
    std::filesystem::path BuildDir;         // the build tree it was built in
    std::filesystem::path SourceFolder;     // the source tree's patterns/library
    std::filesystem::path InstalledFolder;  // <prefix>/<datadir>/quellar/patterns
};
std::optional<std::filesystem::path> LibraryFolder(const TLibraryPlaces& places);

// Whether the query is part of the English or the Russian name, as the letters of Latin and
// Cyrillic are, either case alike. An empty query is part of every name.
bool NameMatches(const TLibraryPattern& pattern, std::string_view query);

// The user's own folder: $XDG_DATA_HOME/quellar/patterns, or ~/.local/share/quellar/patterns
// when XDG_DATA_HOME is unset, empty or not absolute. Empty when neither can be told.
std::filesystem::path UserPatternFolder(const char* xdgDataHome, const char* home);
