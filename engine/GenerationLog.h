#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "FieldHistory.h"
#include "LifeEngine.h"

// The generations computed, newest last, each as what it changed: the cells of the rows and
// columns in use just before it, and the counter, with a fingerprint of what it left. The field
// goes back one generation from wherever it is exactly what one of them left, whatever came in
// between (an undo, a redo): there the generation's cells are written back, and the cells
// outside its rows and columns, which no generation touches, stay as they are. The oldest go
// first, past Limit.
class TGenerationLog {
public:
    static constexpr std::size_t Limit = 10000;

    // Just before a generation on Rows x Cols; counts above FieldCapacity are taken as
    // FieldCapacity, and below 1 as none.
    void Before(const TCellField& Cells, int Rows, int Cols, int Generation);
    // Just after it, with the counter it left. Pairs with the Before just made.
    void After(const TCellField& Cells, int Generation);

    // The field and the counter one generation back, when they are what a generation kept
    // left: true. Otherwise false, and nothing changed.
    bool Back(TCellField& Cells, int& Generation) const;

    // The generations Back goes through from the field and the counter given, oldest first, and
    // the field given last: what a run since the last edit shows. Just the field given when
    // nothing was computed since.
    std::vector<TFieldState> Way(const TCellField& Cells, int Generation) const;

    std::size_t Size() const { return records_.size(); }

private:
    struct TRecord {
        int Rows = 0, Cols = 0;
        int Generation = 0;              // the counter before
        std::uint64_t After = 0;         // the fingerprint of the cells and counter it left
        std::vector<std::uint8_t> Bits;  // the cells before, a bit each, each row in whole bytes
    };
    static std::uint64_t Fingerprint(const TCellField& Cells, int Rows, int Cols, int Generation);

    std::deque<TRecord> records_;
};
