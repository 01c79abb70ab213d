// Reading RLE and plaintext patterns. Every count is read with a ceiling, the box is checked
// before anything is allocated for it, and each byte of the text is looked at a bounded number
// of times, so no text can make the reader overflow, allocate without bound or take long.
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "Pattern.h"
#include "PatternText.h"

namespace {

// Any count above the field's capacity means "too many" alike; reading stops growing there.
constexpr long kCountCeiling = 1'000'000;
// How many characters of a rule or a name a message or a pattern keeps.
constexpr size_t kShownRule = 24;
// Passed to Printable as its limit, so a longer title keeps its first 100 characters and gains
// "…".
constexpr size_t kNameChars = 100;
// The letters a plaintext row is written in: first "." for a dead cell, then "O" and "*".
constexpr std::string_view kCellLetters = ".O*";
// Taken from kCellLetters, so the order of that string matters: its first letter is dead, the
// others are live.
constexpr char kDeadLetter = kCellLetters[0];

// A refusal's words: in Russian, as the window says them, and in English for a terminal whose
// language is not Russian.
struct TWords {
    std::string Russian, English;
};

const TWords kNotAPattern{"не образец: нет ни заголовка RLE, ни строк из «.» и «O»",
                          "not a pattern: no RLE header and no rows of '.' and 'O'"};
const TWords kTooLarge{"образец больше 100 × 100", "the pattern is larger than 100 x 100"};

// A line break is not a space here, so trimming and SkipSpaces stay within one line and leave the
// line count alone.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}
bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Folds ASCII letters only; bytes of multi-byte characters pass unchanged, whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    return s;
}
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}
std::string_view Trim(std::string_view s) {
    return TrimRight(TrimLeft(s));
}

// Only s is folded, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}

// Whether a rule as written is the given one, ignoring case and spaces.
bool SameRule(std::string_view written, std::string_view rule) {
    // Index of the next rule character to meet. For "B3 / S23" it goes from 0 to 6, the spaces not
    // moving it. The rule itself must be lower case and without spaces.
    size_t matched = 0;
    for (const char c : written) {
        if (IsSpace(c)) continue;
        // The size test stands first so that rule[matched] is not read past the end when the
        // written rule is longer.
        if (matched == rule.size() || Lower(c) != rule[matched]) return false;
        ++matched;
    }
    // A rule that breaks off, such as "B3", has matched 2 of 6 characters and is not the same.
    return matched == rule.size();
}

// A place in the text: the byte, its line and where that line starts.
struct TPlace {
    size_t Pos = 0;
    int Line = 1;
    size_t LineStart = 0;
};

// A cursor over the text that moves forward only: Read picks the format from the first line with
// content, then ReadRle or ReadPlaintext consumes the text from there. Helpers returning an
// optional give nullopt to go on and a filled read to refuse, which the caller must hand up at
// once. Text is a view, so its bytes must outlive the reader.
class TReader {
public:
    explicit TReader(std::string_view text) : Text(text) {}

    TPatternRead Read();

private:
    std::string_view Text;
    TPlace At;

    bool AtEnd() const { return At.Pos >= Text.size(); }
    // Needs !AtEnd(), which callers test first.
    char Peek() const { return Text[At.Pos]; }
    // Looks ahead without moving the cursor, so a refusal made after it still points at the start
    // of what was looked at.
    std::string_view RestOfLine() const {
        size_t end = At.Pos;
        while (end < Text.size() && !IsBreak(Text[end]))
            ++end;
        return Text.substr(At.Pos, end - At.Pos);
    }
    // Over one line break, LF, CRLF or CR, at the current byte.
    void SkipBreak() {
        // The "\r" of a CRLF is stepped over first, so the pair counts as one line, not two.
        if (Text[At.Pos] == '\r' && At.Pos + 1 < Text.size() && Text[At.Pos + 1] == '\n') ++At.Pos;
        ++At.Pos;
        // The number sticks at INT_MAX instead of overflowing on a text with that many breaks.
        if (At.Line < INT_MAX) ++At.Line;
        At.LineStart = At.Pos;
    }
    // On a last line with no break it stops at the end of the text, which is what ends the loops
    // that call it.
    void NextLine() {
        At.Pos += RestOfLine().size();
        if (!AtEnd()) SkipBreak();
    }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(Peek()))
            ++At.Pos;
    }

    static TPatternRead Refuse(int line, int column, TWords what) {
        TPatternRead read;
        read.Error.Line = line;
        read.Error.Column = column;
        std::string russian, english;
        if (line > 0) {
            russian = "строка " + std::to_string(line);
            english = "line " + std::to_string(line);
        }
        if (line > 0 && column > 0) {
            russian += ", знак " + std::to_string(column);
            english += ", column " + std::to_string(column);
        }
        if (line > 0) {
            russian += ": ";
            english += ": ";
        }
        read.Error.Message = russian + what.Russian;
        read.Error.English = english + what.English;
        return read;
    }
    // Walks the line from its start to count characters. The cost is paid once per text, since a
    // refusal ends the reading.
    TPatternRead RefuseAt(const TPlace& place, TWords what) const {
        return Refuse(place.Line, ColumnOf(Text, place.LineStart, place.Pos), std::move(what));
    }
    static TPatternRead TooLarge(TPatternRead read) {
        read.Error.TooLarge = true;
        return read;
    }

    TPatternRead ReadRle();
    std::optional<TPatternRead> ReadHeader(TPattern& pattern);
    TPatternRead ReadRuns(TPattern& pattern);
    TPatternRead ReadPlaintext();
    std::optional<TPatternRead> ReadNumber(long& value);
    std::optional<TPatternRead> Expect(std::string_view word);
};

bool IsCellRow(std::string_view line) {
    return !line.empty() && line.find_first_not_of(kCellLetters) == std::string_view::npos;
}
// Read asks this only of a line with content; an empty one would pass.
bool IsRunsLine(std::string_view line) {
    return line.find_first_not_of("0123456789bo$! \t") == std::string_view::npos;
}

TPatternRead TReader::Read() {
    if (Text.substr(0, 3) == "\xEF\xBB\xBF") At = {3, 1, 3};
    while (!AtEnd() && Trim(RestOfLine()).empty())
        NextLine();
    if (AtEnd())
        return Refuse(0, 0, {"не образец: пустой текст", "not a pattern: the text is empty"});

    // The loop above stopped on a line with something other than spaces, so first has a front
    // character.
    const std::string_view first = TrimLeft(RestOfLine());
    // The cursor still stands at the start of this line, so the chosen reader sees it again from
    // its beginning.
    if (first.front() == '#' || Lower(first.front()) == 'x') return ReadRle();
    if (first.front() == '!' || IsCellRow(TrimRight(first))) return ReadPlaintext();
    // Runs with no header before them: read as RLE, which says what is missing.
    if (IsRunsLine(first)) return ReadRle();
    return Refuse(0, 0, kNotAPattern);
}

TPatternRead TReader::ReadRle() {
    TPattern pattern;
    for (; !AtEnd(); NextLine()) {
        const std::string_view line = TrimLeft(RestOfLine());
        if (line.empty()) continue;
        if (line.front() != '#') break;
        // The first "#N" with text wins; an empty one leaves the name open for a later line.
        if (line.size() >= 2 && line[1] == 'N' && pattern.Name.empty())
            pattern.Name = Printable(Trim(line.substr(2)), kNameChars);
    }
    // The loop trimmed only its view of the line, so the cursor may still stand on spaces before
    // the "x".
    SkipSpaces();
    const TWords noHeader{"нет заголовка «x = …, y = …»", "no header 'x = ..., y = ...'"};
    if (AtEnd()) return Refuse(0, 0, noHeader);
    if (Lower(Peek()) != 'x') return RefuseAt(At, noHeader);

    if (auto refused = ReadHeader(pattern)) return *refused;
    // ReadHeader leaves the cursor in front of the rule's text; without this step the rule would
    // be read as runs.
    NextLine();
    return ReadRuns(pattern);
}

// Takes the word, given in lower case, with the spaces around it. On a refusal the cursor stands
// where the word was expected; at the end of the text the rest is empty, which refuses too.
std::optional<TPatternRead> TReader::Expect(std::string_view word) {
    SkipSpaces();
    if (!StartsWithNoCase(Text.substr(At.Pos), word))
        return RefuseAt(At, {"в заголовке ожидалось «" + std::string(word) + "»",
                             "the header lacks '" + std::string(word) + "' here"});
    At.Pos += word.size();
    SkipSpaces();
    return std::nullopt;
}

std::optional<TPatternRead> TReader::ReadNumber(long& value) {
    if (AtEnd() || !IsDigit(Peek()))
        return RefuseAt(At, {"в заголовке ожидалось число", "the header lacks a number here"});
    value = 0;
    // Once at the ceiling the value stays there: 1,000,000 × 10 + 9 is cut back to 1,000,000, so
    // more digits cannot overflow it.
    for (; !AtEnd() && IsDigit(Peek()); ++At.Pos)
        value = std::min(kCountCeiling, value * 10 + (Peek() - '0'));
    return std::nullopt;
}

// Reads both numbers before judging either, so "x = 500" with no "y" is refused for the missing
// comma, not for its size.
std::optional<TPatternRead> TReader::ReadHeader(TPattern& pattern) {
    long size[2] = {0, 0};
    TPlace where[2];
    const char* const keys[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            if (auto refused = Expect(",")) return *refused;
        }
        if (auto refused = Expect(keys[i])) return *refused;
        if (auto refused = Expect("=")) return *refused;
        where[i] = At;
        if (auto refused = ReadNumber(size[i])) return *refused;
    }
    // The cursor is past both numbers by now; where[] lets the message point at the wrong one.
    for (int i = 0; i < 2; ++i) {
        if (size[i] == 0)
            return RefuseAt(where[i], {std::string("образец без клеток (") + keys[i] + " = 0)",
                                       std::string("a pattern of no cells (") + keys[i] + " = 0)"});
        if (size[i] > FieldCapacity) return TooLarge(RefuseAt(where[i], kTooLarge));
    }
    SkipSpaces();
    // The rule may be left out, but anything else after the height must be ", rule =".
    if (!AtEnd() && !IsBreak(Peek())) {
        if (auto refused = Expect(",")) return *refused;
        if (auto refused = Expect("rule")) return *refused;
        if (auto refused = Expect("=")) return *refused;
        const std::string_view rule = TrimRight(RestOfLine());
        if (rule.empty())
            return RefuseAt(At, {"в заголовке нет правила после «rule =»",
                                 "the header has no rule after 'rule ='"});
        // "23/3" is the same rule in the older notation, survival counts before birth counts.
        if (!SameRule(rule, "b3/s23") && !SameRule(rule, "23/3"))
            return RefuseAt(
                At, {"правило " + Printable(rule, kShownRule) + " не поддерживается: только B3/S23",
                     "the rule " + Printable(rule, kShownRule) + " is not played: B3/S23 only"});
    }
    // Set only after the checks, so ReadRuns gets a box within 1..FieldCapacity.
    pattern.Width = static_cast<int>(size[0]);
    pattern.Height = static_cast<int>(size[1]);
    return std::nullopt;
}

TPatternRead TReader::ReadRuns(TPattern& pattern) {
    const int width = pattern.Width, height = pattern.Height;
    // Starts all dead, so "b" runs, short rows and missing rows need no writing; only "o" does.
    pattern.Cells.assign(static_cast<size_t>(width) * height, 0);
    int row = 0, col = 0;
    long count = 0;
    // Tells a count left out, which means 1, from a written 0, which is refused.
    bool counted = false;
    TPlace item;  // where the item being read starts: its count, else its tag
    while (!AtEnd()) {
        const char c = Peek();
        if (IsBreak(c)) {
            // The pending count is kept over breaks and spaces: "1", a line break and "2o" make 12
            // live cells.
            SkipBreak();
            continue;
        }
        if (IsSpace(c)) {
            ++At.Pos;
            continue;
        }
        if (IsDigit(c)) {
            // Only the first digit sets the place, so a message about the run points at the start
            // of its count.
            if (!counted) item = At;
            counted = true;
            count = std::min(kCountCeiling, count * 10 + (c - '0'));
            ++At.Pos;
            continue;
        }
        if (!counted) item = At;
        if (counted && count == 0) return RefuseAt(item, {"число повторений 0", "a count of 0"});
        const long n = counted ? count : 1;
        if (c == 'b' || c == 'o') {
            // Checked for cells only: a "$" after the last row may bring row to height as long as
            // no run follows.
            if (row >= height)
                return RefuseAt(
                    item, {"рядов больше высоты образца (" + std::to_string(height) + ")",
                           "more rows than the pattern's height (" + std::to_string(height) + ")"});
            // Dead cells count as well: in a width of 3, "2o2b" has col 2 and room for 1, so the
            // second run is refused. Past this test n fits the row, which the fill and the cast
            // below rely on.
            if (n > width - col)
                return RefuseAt(
                    item,
                    {"ряд " + std::to_string(row + 1) + " длиннее ширины образца (" +
                         std::to_string(width) + ")",
                     "row " + std::to_string(row + 1) + " is longer than the pattern's width (" +
                         std::to_string(width) + ")"});
            if (c == 'o') {
                const auto start = pattern.Cells.begin() + static_cast<long>(row) * width + col;
                std::fill(start, start + n, std::uint8_t{1});
            }
            col += static_cast<int>(n);
        } else if (c == '$') {
            // Stops at height, so repeated large counts cannot overflow row. From row 0, "2$" goes
            // to row 2 and leaves row 1 dead.
            row = static_cast<int>(std::min<long>(height, row + n));
            col = 0;
        } else if (c == '!') {
            // Whatever follows the "!" is not looked at. A text that ends without one leaves the
            // loop by its condition with the same result.
            break;
        } else {
            size_t length = 0;
            const std::string tag = ShownCharacter(Text, At.Pos, length);
            // Points at the tag itself, not at the count before it.
            return RefuseAt(At,
                            {"неизвестная метка «" + tag + "»", "an unknown tag '" + tag + "'"});
        }
        // Only a finished item gets here, so a count serves one tag.
        counted = false;
        count = 0;
        ++At.Pos;
    }
    TPatternRead read;
    read.Pattern = std::move(pattern);
    return read;
}

TPatternRead TReader::ReadPlaintext() {
    TPattern pattern;
    // Views into the text, not copies: the cells can be allocated once, when the widest row is
    // known.
    std::array<std::string_view, FieldCapacity> rows{};
    int height = 0;  // rows up to the last that has a cell
    int blank = 0;   // empty lines since then: rows only if a row with cells follows
    size_t width = 0;
    for (; !AtEnd(); NextLine()) {
        const std::string_view line = RestOfLine();
        if (!line.empty() && line.front() == '!') {
            const std::string_view comment = line.substr(1);
            if (pattern.Name.empty() && StartsWithNoCase(comment, "name:"))
                pattern.Name = Printable(Trim(comment.substr(5)), kNameChars);
            // A comment line between rows is neither a row nor a blank one.
            continue;
        }
        const std::string_view row = TrimRight(line);
        if (row.empty()) {
            // One past the capacity is enough for the height check to refuse a later row, so the
            // counter need not grow further.
            blank = std::min(blank + 1, FieldCapacity + 1);
            continue;
        }
        const size_t bad = row.find_first_not_of(kCellLetters);
        if (bad != std::string_view::npos) {
            size_t length = 0;
            TPlace place = At;
            // The row is trimmed only on its right, so bad counts from the cursor.
            place.Pos += bad;
            const std::string sign = ShownCharacter(Text, place.Pos, length);
            return RefuseAt(place,
                            {"неизвестный знак «" + sign + "»", "an unknown sign '" + sign + "'"});
        }
        // Only one-byte letters are left by now, so the size in bytes is the number of columns.
        if (row.size() > static_cast<size_t>(FieldCapacity)) {
            TPlace place = At;
            place.Pos += FieldCapacity;
            return TooLarge(RefuseAt(place, kTooLarge));
        }
        // The new row would get index height + blank, which must be below the capacity. The blank
        // lines count only now that a row follows them.
        if (height + blank >= FieldCapacity) return TooLarge(Refuse(At.Line, 0, kTooLarge));
        // The skipped entries of rows stay empty views and so become dead rows.
        height += blank;
        blank = 0;
        rows[static_cast<size_t>(height++)] = row;
        width = std::max(width, row.size());
    }
    // Reached when the text held nothing but comments and blank lines.
    if (height == 0) return Refuse(0, 0, kNotAPattern);

    pattern.Width = static_cast<int>(width);
    pattern.Height = height;
    pattern.Cells.assign(width * static_cast<size_t>(height), 0);
    // A row shorter than the box leaves its right end dead.
    for (size_t r = 0; r < static_cast<size_t>(height); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            pattern.Cells[r * width + c] = rows[r][c] == kDeadLetter ? 0 : 1;
    TPatternRead read;
    read.Pattern = std::move(pattern);
    return read;
}

}  // namespace

TPatternRead ReadPattern(std::string_view text) {
    return TReader(text).Read();
}
