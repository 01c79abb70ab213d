#pragma once

// What a draw grid last put on the screen, so that a refresh repaints only the cells whose
// look changed. No widget: the grid's widget reports what it painted and asks what to paint.

#include <cstdint>
#include <vector>

#include "GridView.h"

// How one visible cell looks, as far as the grid can tell from the fills painted into it.
struct TCellLook {
    enum TKind : std::uint8_t {
        Unknown,  // not known to be on the screen
        Plain,    // one colour all over
        Mixed,    // several fills, repainted every time rather than compared
    };
    TKind Kind = Unknown;
    std::uint32_t Rgb = 0;  // for Plain

    static TCellLook PlainOf(std::uint32_t rgb) { return {Plain, rgb}; }
    static TCellLook MixedOne() { return {Mixed, 0}; }
    // Whether a cell that shows this look must be painted again to show `next`.
    bool Differs(const TCellLook& next) const {
        return Kind != Plain || next.Kind != Plain || Rgb != next.Rgb;
    }
};

// All of the grid's picture that is not the cells' own looks: the geometry, the position, the
// colours of the background, lines and highlight, and whether the focus frame is drawn. While
// it stays the same, every pixel outside the cells stays the same too.
struct TGridFrame {
    TGridView View;
    std::uint32_t Back = 0;
    std::uint32_t Line = 0;
    std::uint32_t Highlight = 0;
    bool Focused = false;
    double Scale = 1.0;

    // Columns and rows painted: partly shown ones at the right and bottom count as well.
    int Cols() const;
    int Rows() const;
    friend bool operator==(const TGridFrame& a, const TGridFrame& b);
};

class TGridScreen {
public:
    // Nothing known: the next refresh repaints everything.
    void Forget() { known_ = false; }
    // Whether the screen shows this frame, with each cell's look as recorded.
    bool Shows(const TGridFrame& frame) const { return known_ && frame_ == frame; }
    // A paint in this frame begins. Unless the screen showed the same frame before, every look
    // is unknown until set.
    void Begin(const TGridFrame& frame);
    // The look of a cell, i, j from the first cell shown; unknown outside the cells painted,
    // where a look set is dropped.
    TCellLook At(int i, int j) const { return Inside(i, j) ? looks_[Index(i, j)] : TCellLook{}; }
    void Set(int i, int j, TCellLook look) {
        if (Inside(i, j)) looks_[Index(i, j)] = look;
    }

private:
    // Read for every cell of every refresh: a negative i or j is out of range as unsigned.
    bool Inside(int i, int j) const {
        return static_cast<unsigned>(i) < static_cast<unsigned>(cols_) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(rows_);
    }
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(i);
    }

    bool known_ = false;
    TGridFrame frame_;
    int cols_ = 0, rows_ = 0;
    std::vector<TCellLook> looks_;
};
