#include "GridView.h"

#include <algorithm>
#include <cmath>

namespace {

// How many insides of size fit whole in extent when they repeat every step; none when not
// even one does.
int Fitting(int extent, int size, int step) {
    return std::max(0, (extent + step - size) / step);
}

// The first index shown so that index is whole, moving first as little as possible.
int Reveal(int index, int first, int page) {
    if (index < first) return index;
    if (index >= first + page) return index - page + 1;
    return first;
}

// The index at offset p along an axis whose cells repeat every step from first on, or -1 when
// p is before the first cell or past the last.
int IndexAt(int p, int first, int step, int count) {
    if (p < 0) return -1;
    const long long index = first + static_cast<long long>(p / step);
    return index < count ? static_cast<int>(index) : -1;
}

// The first index shown that puts the cell at offset p of an axis shown from first with
// beforeStep at p again with step; first itself where p is off the cells.
int KeptFirst(int p, int first, int beforeStep, int step, int count) {
    const int index = IndexAt(p, first, beforeStep, count);
    return index < 0 ? first : index - p / step;
}

}  // namespace

int DeviceLength(int layoutPixels, double scale) {
    return std::max(1, static_cast<int>(std::lround(layoutPixels * scale)));
}

// A page is at least one cell, even where none fits whole.
int TGridView::PageCols() const {
    return std::max(1, Fitting(Width, ColWidth, ColStep));
}

int TGridView::PageRows() const {
    return std::max(1, Fitting(Height, RowHeight, RowStep));
}

int TGridView::FullCols() const {
    return std::min(Fitting(Width, ColWidth, ColStep), std::max(0, ColCount - LeftCol));
}

int TGridView::FullRows() const {
    return std::min(Fitting(Height, RowHeight, RowStep), std::max(0, RowCount - TopRow));
}

int TGridView::MaxLeftCol() const {
    return std::max(0, ColCount - PageCols());
}

int TGridView::MaxTopRow() const {
    return std::max(0, RowCount - PageRows());
}

bool TGridView::Shows(int col, int row) const {
    return col >= LeftCol && col < ColCount && row >= TopRow && row < RowCount &&
           static_cast<long long>(col - LeftCol) * ColStep < Width &&
           static_cast<long long>(row - TopRow) * RowStep < Height;
}

TGridCell TGridView::CellAt(int x, int y) const {
    const int col = IndexAt(x, LeftCol, ColStep, ColCount);
    const int row = IndexAt(y, TopRow, RowStep, RowCount);
    if (col < 0 || row < 0) return {};
    return {col, row};
}

void TGridView::Clamp() {
    Col = std::clamp(Col, 0, ColCount - 1);
    Row = std::clamp(Row, 0, RowCount - 1);
    LeftCol = std::clamp(LeftCol, 0, MaxLeftCol());
    TopRow = std::clamp(TopRow, 0, MaxTopRow());
}

void TGridView::MoveTo(int col, int row) {
    Col = std::clamp(col, 0, ColCount - 1);
    Row = std::clamp(row, 0, RowCount - 1);
    LeftCol = Reveal(Col, LeftCol, PageCols());
    TopRow = Reveal(Row, TopRow, PageRows());
    Clamp();
}

void TGridView::Navigate(TGridKey key) {
    switch (key) {
        case TGridKey::Left:
            MoveTo(Col - 1, Row);
            break;
        case TGridKey::Right:
            MoveTo(Col + 1, Row);
            break;
        case TGridKey::Up:
            MoveTo(Col, Row - 1);
            break;
        case TGridKey::Down:
            MoveTo(Col, Row + 1);
            break;
        case TGridKey::PageUp:
            // The view and the current cell move by a page together.
            TopRow -= PageRows();
            Clamp();
            MoveTo(Col, Row - PageRows());
            break;
        case TGridKey::PageDown:
            TopRow += PageRows();
            Clamp();
            MoveTo(Col, Row + PageRows());
            break;
        case TGridKey::Home:
            MoveTo(0, Row);
            break;
        case TGridKey::End:
            MoveTo(ColCount - 1, Row);
            break;
        case TGridKey::CtrlHome:
            MoveTo(0, 0);
            break;
        case TGridKey::CtrlEnd:
            MoveTo(ColCount - 1, RowCount - 1);
            break;
    }
}

void TGridView::KeepCellUnder(const TGridView& before, int x, int y) {
    LeftCol = KeptFirst(x, before.LeftCol, before.ColStep, ColStep, ColCount);
    TopRow = KeptFirst(y, before.TopRow, before.RowStep, RowStep, RowCount);
    Clamp();
}

void TGridView::KeepCurrentCell(const TGridView& before) {
    if (before.Shows(Col, Row))
        KeepCellUnder(before, (Col - before.LeftCol) * before.ColStep + before.ColWidth / 2,
                      (Row - before.TopRow) * before.RowStep + before.RowHeight / 2);
    else {
        LeftCol = before.LeftCol;
        TopRow = before.TopRow;
    }
    MoveTo(Col, Row);
}
