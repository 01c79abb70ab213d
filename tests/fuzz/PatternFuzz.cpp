// Any bytes as a pattern text. The reader must either give a pattern whose box is 1..100 each
// way with one 0 or 1 per cell, or refuse with a message that says where it stopped; what it
// gives, placed in a field and written as RLE, must read back to the same cells. Any sanitizer
// report is a fault too. Read as a file of the pattern library, the same text gives the same
// cells or a refusal naming its line, and a search of its names for the text itself is safe.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Library.h"
#include "Pattern.h"

namespace {

[[noreturn]] void Fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Well-formed UTF-8 with no control characters: a message the window can show as it is.
bool ShowableUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        if (length == 0 || text.size() - i < length) return false;
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void CheckRefusal(const TPatternError& error) {
    if (error.Message.empty()) Fault("a refusal without a message", "");
    if (!ShowableUtf8(error.Message)) Fault("a message that cannot be shown", error.Message);
    if (error.Message.size() > 300) Fault("a message too long for a notice", error.Message);
    if (error.Line < 0 || error.Column < 0 || (error.Line == 0 && error.Column != 0))
        Fault("a place that is no place", error.Message);
    std::string place;
    if (error.Line > 0) place = "строка " + std::to_string(error.Line);
    if (error.Column > 0) place += ", знак " + std::to_string(error.Column);
    if (error.Message.rfind(place, 0) != 0) Fault("a message naming another place", error.Message);
}

void CheckPattern(const TPattern& pattern) {
    if (pattern.Width < 1 || pattern.Width > FieldCapacity || pattern.Height < 1 ||
        pattern.Height > FieldCapacity)
        Fault("a box outside 1..100", "");
    if (pattern.Cells.size() != static_cast<size_t>(pattern.Width) * pattern.Height)
        Fault("cells other than the box's", "");
    for (const std::uint8_t cell : pattern.Cells)
        if (cell > 1) Fault("a cell neither 0 nor 1", "");
    if (!ShowableUtf8(pattern.Name)) Fault("a name that cannot be shown", pattern.Name);

    static TCellField cells;
    std::memset(cells, 0, sizeof cells);
    for (int row = 0; row < pattern.Height; ++row)
        for (int col = 0; col < pattern.Width; ++col)
            cells[row + 1][col + 1] = pattern.Live(row, col) ? 1 : 0;
    const std::string text = WriteRle(cells, pattern.Height, pattern.Width);
    const TPatternRead again = ReadPattern(text);
    if (!again.Pattern) Fault("its own RLE refused", again.Error.Message);
    if (again.Pattern->Width != pattern.Width || again.Pattern->Height != pattern.Height ||
        again.Pattern->Cells != pattern.Cells)
        Fault("its own RLE read back otherwise", text);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        if (end - start > 70) Fault("a line longer than 70", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TPatternRead read = ReadPattern(text);
    if (read.Pattern.has_value() == !read.Error.Message.empty())
        Fault("neither or both of a pattern and a refusal", read.Error.Message);
    if (read.Pattern) {
        CheckPattern(*read.Pattern);
    } else {
        CheckRefusal(read.Error);
    }

    const TLibraryRead entry = ReadLibraryPattern(text);
    if (entry.Pattern.has_value() == !entry.Error.Message.empty())
        Fault("neither or both of a library pattern and a refusal", entry.Error.Message);
    if (entry.Pattern) {
        if (!read.Pattern || entry.Pattern->Pattern.Cells != read.Pattern->Cells)
            Fault("a library pattern other than the text's cells", "");
        if (!ShowableUtf8(entry.Pattern->Russian))
            Fault("a Russian name that cannot be shown", entry.Pattern->Russian);
        if (!ShowableUtf8(DescribePattern(*entry.Pattern)))
            Fault("a description that cannot be shown", "");
        (void)NameMatches(*entry.Pattern, text);
    } else {
        CheckRefusal(entry.Error);
    }
    return 0;
}
