#include <algorithm>
#include <string>
#include <string_view>

#include "Pattern.h"

namespace {

constexpr size_t kLineLimit = 70;

// Appends items whole, starting a new line where one would pass the limit, so that a count
// never stands on another line than its tag.
class TRleLines {
public:
    explicit TRleLines(std::string& out) : Out(out) {}

    void Put(int count, char tag) {
        char item[8];
        size_t length = 0;
        if (count > 1) {
            const std::string digits = std::to_string(count);
            for (const char digit : digits)
                item[length++] = digit;
        }
        item[length++] = tag;
        if (Line + length > kLineLimit) {
            Out += '\n';
            Line = 0;
        }
        Out.append(item, length);
        Line += length;
    }

private:
    std::string& Out;
    size_t Line = 0;
};

}  // namespace

std::string WriteRle(const TCellField& cells, int rows, int cols, std::string_view name) {
    rows = std::clamp(rows, 1, FieldCapacity);
    cols = std::clamp(cols, 1, FieldCapacity);
    std::string out;
    if (!name.empty()) {
        out = "#N ";
        for (const char c : name)
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        out += '\n';
    }
    out += "x = " + std::to_string(cols) + ", y = " + std::to_string(rows) + ", rule = B3/S23\n";
    out.reserve(out.size() + static_cast<size_t>(rows) * (cols + 4) + 2);
    TRleLines lines(out);
    int reached = 1;  // the row the runs written so far end in
    for (int row = 1; row <= rows; ++row) {
        int last = cols;  // dead cells at the row's end are left out, an empty row altogether
        while (last >= 1 && cells[row][last] == 0)
            --last;
        if (last == 0) continue;
        if (row > reached) lines.Put(row - reached, '$');
        reached = row;
        for (int col = 1; col <= last;) {
            const bool live = cells[row][col] != 0;
            int end = col;
            while (end <= last && (cells[row][end] != 0) == live)
                ++end;
            lines.Put(end - col, live ? 'o' : 'b');
            col = end;
        }
    }
    lines.Put(1, '!');
    out += '\n';
    return out;
}
