#include "GenerationLog.h"

#include <algorithm>
#include <cstring>

namespace {

int InUse(int count) {
    return std::clamp(count, 0, FieldCapacity);
}

// Eight cells of 0 or 1 as eight bits, the first cell lowest: each byte's bit goes to the top
// byte at its own place, and nothing else reaches it (the machine is little-endian, as the
// engine requires).
std::uint8_t Pack8(const std::uint8_t* cells) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells, sizeof word);
    return static_cast<std::uint8_t>((word * 0x0102040810204080ull) >> 56);
}

// A row's cells take whole bytes, so that each row's bits start at a byte.
std::size_t RowBytes(int cols) {
    return static_cast<std::size_t>(cols + 7) / 8;
}

}  // namespace

std::uint64_t TGenerationLog::Fingerprint(const TCellField& Cells, int Rows, int Cols,
                                          int Generation) {
    // FNV-1a over the rows' words, then the counter: a change of any cell or of the count
    // changes it.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001b3ull;
    };
    for (int Row = 1; Row <= Rows; ++Row) {
        int Col = 1;
        for (; Col + 8 <= Cols + 1; Col += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, &Cells[Row][Col], sizeof word);
            mix(word);
        }
        for (; Col <= Cols; ++Col)
            mix(Cells[Row][Col]);
    }
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(Generation)));
    return hash;
}

void TGenerationLog::Before(const TCellField& Cells, int Rows, int Cols, int Generation) {
    if (records_.size() == Limit) records_.pop_front();
    TRecord& record = records_.emplace_back();
    // A step over no rows or no columns changes no cell: it keeps none.
    const bool none = InUse(Rows) == 0 || InUse(Cols) == 0;
    record.Rows = none ? 0 : InUse(Rows);
    record.Cols = none ? 0 : InUse(Cols);
    record.Generation = Generation;
    const std::size_t rowBytes = RowBytes(record.Cols);
    record.Bits.assign(rowBytes * static_cast<std::size_t>(record.Rows), 0);
    for (int Row = 1; Row <= record.Rows; ++Row) {
        std::uint8_t* bits = &record.Bits[rowBytes * static_cast<std::size_t>(Row - 1)];
        int Col = 1;
        for (; Col + 8 <= record.Cols + 1; Col += 8)
            *bits++ = Pack8(&Cells[Row][Col]);
        for (int Bit = 0; Col <= record.Cols; ++Col, ++Bit)
            if (Cells[Row][Col] != 0) *bits |= static_cast<std::uint8_t>(1u << Bit);
    }
}

void TGenerationLog::After(const TCellField& Cells, int Generation) {
    TRecord& record = records_.back();
    record.After = Fingerprint(Cells, record.Rows, record.Cols, Generation);
}

bool TGenerationLog::Back(TCellField& Cells, int& Generation) const {
    // The field's fingerprint at the records' sizes, each worked out once.
    int rows = -1, cols = -1;
    std::uint64_t now = 0;
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        if (record->Rows != rows || record->Cols != cols) {
            rows = record->Rows;
            cols = record->Cols;
            now = Fingerprint(Cells, rows, cols, Generation);
        }
        if (now != record->After) continue;
        const std::size_t rowBytes = RowBytes(cols);
        for (int Row = 1; Row <= rows; ++Row) {
            const std::uint8_t* bits = &record->Bits[rowBytes * static_cast<std::size_t>(Row - 1)];
            for (int Col = 1; Col <= cols; ++Col)
                Cells[Row][Col] =
                    static_cast<std::uint8_t>((bits[(Col - 1) / 8] >> ((Col - 1) % 8)) & 1u);
        }
        Generation = record->Generation;
        return true;
    }
    return false;
}

// A generation can leave what it was given (a still field at the counter's top), so the way is
// no longer than the log.
std::vector<TFieldState> TGenerationLog::Way(const TCellField& Cells, int Generation) const {
    TCellField cells;
    std::memcpy(cells, Cells, sizeof cells);
    std::vector<TFieldState> way{Capture(cells, Generation)};
    while (way.size() <= records_.size() && Back(cells, Generation))
        way.push_back(Capture(cells, Generation));
    std::reverse(way.begin(), way.end());
    return way;
}
