// The library's metadata rides in comment lines, so any RLE reader still reads a library file
// and ReadPattern here reads the cells; this pass only reads the "#C key: value" lines.
#include "Library.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <system_error>

#include "PatternText.h"

namespace {

namespace fs = std::filesystem;

// Limit handed to Printable for names, both those read from "#C ru:" lines and those taken from a
// file's stem.
constexpr size_t kNameChars = 100;
// In bytes, 1048576. A file of exactly this size is still read, since the check refuses only what
// is larger.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// Word is matched against the "kind" value exactly, case included; Russian goes into a pattern's
// description and Group into the name of its group.
struct TKindWord {
    std::string_view Word;
    TPatternKind Kind;
    std::string_view Russian, Group;
};
// "other" has to stay last: KindWord falls back on the last entry for a kind it does not find
// here.
constexpr TKindWord kKinds[] = {
    {"still-life", TPatternKind::StillLife, "натюрморт", "Натюрморты"},
    {"oscillator", TPatternKind::Oscillator, "осциллятор", "Осцилляторы"},
    {"spaceship", TPatternKind::Spaceship, "космический корабль", "Космические корабли"},
    {"gun", TPatternKind::Gun, "ружьё", "Ружья"},
    {"methuselah", TPatternKind::Methuselah, "долгожитель", "Долгожители"},
    {"other", TPatternKind::Other, "образец", "Другие"},
};

const TKindWord& KindWord(TPatternKind kind) {
    for (const TKindWord& k : kKinds)
        if (k.Kind == kind) return k;
    return kKinds[std::size(kKinds) - 1];
}

// The result points into the caller's text and lives no longer than that. A '\r' is dropped at the
// end alone, where splitting CRLF text at '\n' leaves it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A whole number of at most four digits, nothing else around it but spaces.
bool ReadNumber(std::string_view text, int& value) {
    text = Trim(text);
    if (text.empty() || text.size() > 4) return false;
    // from_chars stops at the first character it can't use, so the end is checked as well: "12a"
    // parses as 12 but is refused. A minus sign is accepted and takes one of the four places, so
    // the range is -999 to 9999.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Pattern stays empty, which is how callers tell a refusal from a read pattern. The line number
// counts from 1 and is put into both messages.
TLibraryRead Refusal(int line, std::string russian, std::string english) {
    TLibraryRead read;
    read.Error.Line = line;
    read.Error.Message = "строка " + std::to_string(line) + ": " + russian;
    read.Error.English = "line " + std::to_string(line) + ": " + english;
    return read;
}

// "клетка", "клетки" or "клеток", as Russian counts them.
std::string_view CellsWord(int count) {
    // The last two digits are tested first because 11 to 14 break the last-digit rule: 21 gives
    // "клетка" and 3 "клетки", but 12 gives "клеток".
    const int lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return "клеток";
    if (last == 1) return "клетка";
    if (last >= 2 && last <= 4) return "клетки";
    return "клеток";
}

// Speed as a reduced fraction of c, a 1 above or below left out. The longer of the two shifts
// counts, so a diagonal move of 1 1 in 4 generations is "c/4", 0 2 in 4 is "c/2" and 0 2 in 5 is
// "2c/5". The period must be above 0, which DescribePattern checks before calling.
std::string Speed(int moveRows, int moveCols, int period) {
    const int cells = std::max(std::abs(moveRows), std::abs(moveCols));
    const int common = std::gcd(cells, period);
    const int top = cells / common, bottom = period / common;
    return (top == 1 ? "" : std::to_string(top)) + "c" +
           (bottom == 1 ? "" : "/" + std::to_string(bottom));
}

}  // namespace

// The text is gone through twice: ReadPattern takes the cells, then the loop here takes the
// metadata. Bad metadata under a known key refuses the whole pattern even when its cells were
// read; unknown keys are passed over, and a repeated key overwrites the earlier value.
TLibraryRead ReadLibraryPattern(std::string_view text) {
    TPatternRead cells = ReadPattern(text);
    if (!cells.Pattern) return {std::nullopt, cells.Error};
    TLibraryPattern pattern;
    pattern.Pattern = std::move(*cells.Pattern);
    pattern.English = pattern.Pattern.Name;
    // Only the comment lines before the header are metadata; the reader has seen them all.
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // Moved on before any continue below, so that skipped lines can't stall the loop and blank
        // ones still count in lineNumber. After a last line without '\n' it lies past the end of
        // the text, which ends the loop.
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        if (line.front() != '#') break;
        if (line.size() < 2 || line[1] != 'C') continue;
        const std::string_view comment = Trim(line.substr(2));
        // The first colon splits key from value, so a value may hold colons of its own. A comment
        // with no colon is ordinary text, not an error.
        const size_t colon = comment.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = Trim(comment.substr(0, colon));
        const std::string_view value = Trim(comment.substr(colon + 1));
        if (key == "ru") {
            pattern.Russian = Printable(value, kNameChars);
        } else if (key == "kind") {
            const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                             [&](const TKindWord& k) { return k.Word == value; });
            if (found == std::end(kKinds))
                return Refusal(lineNumber, "неизвестный вид образца", "unknown kind of pattern");
            pattern.Kind = found->Kind;
        } else if (key == "period" || key == "lifespan") {
            int number = 0;
            if (!ReadNumber(value, number) || number < 1)
                return Refusal(lineNumber, "не число поколений", "not a number of generations");
            (key == "period" ? pattern.Period : pattern.Lifespan) = number;
        } else if (key == "move") {
            // Split at the first space; ReadNumber trims what is left, so "1   -1" reads as 1 and
            // -1. If the second number fails, the first is already stored, but the refusal drops
            // this pattern altogether.
            const size_t space = value.find(' ');
            if (space == std::string_view::npos ||
                !ReadNumber(value.substr(0, space), pattern.MoveRows) ||
                !ReadNumber(value.substr(space + 1), pattern.MoveCols))
                return Refusal(lineNumber, "сдвиг — не два числа", "a move is not two numbers");
        }
    }
    return {std::move(pattern), {}};
}

std::string DescribePattern(const TLibraryPattern& pattern) {
    std::string text(KindWord(pattern.Kind).Russian);
    if (pattern.Period > 0 && pattern.Kind != TPatternKind::StillLife)
        text += ", период " + std::to_string(pattern.Period);
    if (pattern.Kind == TPatternKind::Spaceship && pattern.Period > 0)
        text += ", скорость " + Speed(pattern.MoveRows, pattern.MoveCols, pattern.Period);
    if (pattern.Lifespan > 0) text += ", живёт " + std::to_string(pattern.Lifespan) + " поколений";
    // One word serves both sides, and it agrees with the larger: 3 × 2 takes "клетки", 36 × 9
    // "клеток".
    const int largest = std::max(pattern.Pattern.Width, pattern.Pattern.Height);
    text += ", " + std::to_string(pattern.Pattern.Width) + " × " +
            std::to_string(pattern.Pattern.Height) + " " + std::string(CellsWord(largest));
    return text;
}

std::string KindGroupName(TPatternKind kind) {
    return std::string(KindWord(kind).Group);
}

// Files that can't be used stay in the result with a Reason in place of a Pattern. A folder that
// can't be opened gives an empty list.
std::vector<TLibraryFile> ReadPatternFolder(const fs::path& folder) {
    static constexpr std::string_view kEndings[] = {".rle", ".lif", ".life", ".cells", ".txt"};
    std::vector<TLibraryFile> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Compared as it stands, so an ending in capitals is passed over.
        const std::string ending = path.extension().string();
        if (std::find(std::begin(kEndings), std::end(kEndings), ending) == std::end(kEndings))
            continue;
        // Kept apart from error, which the loop condition tests: trouble with one file must not
        // end the walk over the rest.
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        TLibraryFile file{path, std::nullopt, {}};
        const std::uintmax_t size = fs::file_size(path, fileError);
        std::ifstream in(path, std::ios::binary);
        if (fileError || !in) {
            file.Reason = "файл не читается";
        } else if (size > kLargestFile) {
            file.Reason = "файл больше мегабайта";
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            TLibraryRead read = ReadLibraryPattern(text.str());
            if (read.Pattern) {
                file.Pattern = std::move(read.Pattern);
                // The file's stem stands in only when the text gave neither name, so a pattern
                // with just a Russian name keeps its English one empty.
                if (file.Pattern->English.empty() && file.Pattern->Russian.empty())
                    file.Pattern->English = Printable(path.stem().string(), kNameChars);
            } else {
                file.Reason = read.Error.Message;
            }
        }
        files.push_back(std::move(file));
    }
    // Directory iteration promises no order; sorting by file name makes the list repeatable.
    std::sort(files.begin(), files.end(), [](const TLibraryFile& a, const TLibraryFile& b) {
        return a.Path.filename() < b.Path.filename();
    });
    return files;
}

// First match wins: the source folder when the program runs from its build tree, then the share
// folder beside the executable's own, then the installed one. None when no candidate is a
// directory.
std::optional<fs::path> LibraryFolder(const TLibraryPlaces& places) {
    std::error_code error;
    const auto inside = [&](const fs::path& exe, const fs::path& tree) {
        if (exe.empty() || tree.empty()) return false;
        const fs::path from = fs::weakly_canonical(exe, error),
                       root = fs::weakly_canonical(tree, error);
        // A path outside the tree comes out starting with "..": /b/bin against /b gives "bin",
        // /usr/bin gives "../usr/bin". The tree itself gives "." and counts as inside.
        const fs::path relative = from.lexically_relative(root);
        return !error && !relative.empty() && *relative.begin() != "..";
    };
    const auto folder = [&](const fs::path& p) { return !p.empty() && fs::is_directory(p, error); };
    if (inside(places.ExeDir, places.BuildDir) && folder(places.SourceFolder))
        return places.SourceFolder;
    if (!places.ExeDir.empty()) {
        const fs::path beside = places.ExeDir / ".." / "share" / "quellar" / "patterns";
        // The ".." is folded away in the path returned: /opt/q/bin leads to
        // /opt/q/share/quellar/patterns.
        if (folder(beside)) return beside.lexically_normal();
    }
    if (folder(places.InstalledFolder)) return places.InstalledFolder;
    return std::nullopt;
}

namespace {

// The next character of a UTF-8 text, its Latin and Cyrillic capitals as small letters (Ё as ё);
// any other byte as itself.
char32_t NextFolded(std::string_view text, size_t& at) {
    // Through unsigned char, since a plain char may be signed and bytes from 0x80 up would then
    // turn negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    char32_t c = byte(at);
    // Two-byte sequences alone are decoded: D0 96 gives 0x416 (Ж), folded below to 0x436 (ж).
    // Bytes of longer or broken sequences pass one at a time, and since name and query go through
    // the same steps, they still compare equal.
    if (c >= 0xC0 && c < 0xE0 && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80) {
        c = ((c & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        at += 2;
    } else {
        at += 1;
    }
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ..Џ, Ё among them
    return c;
}

std::u32string Folded(std::string_view text) {
    std::u32string folded;
    for (size_t at = 0; at < text.size();)
        folded += NextFolded(text, at);
    return folded;
}

}  // namespace

// A match anywhere in either name is enough, and an empty query matches every pattern.
bool NameMatches(const TLibraryPattern& pattern, std::string_view query) {
    const std::u32string wanted = Folded(query);
    return Folded(pattern.English).find(wanted) != std::u32string::npos ||
           Folded(pattern.Russian).find(wanted) != std::u32string::npos;
}

// Null, empty and relative values are passed over alike, as none is an absolute path. With neither
// usable the result is an empty path, which the caller has to check for; the folder is not created
// here.
fs::path UserPatternFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "quellar" / "patterns";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "quellar" / "patterns";
    return {};
}
