/*
 * Sizes the table of cell looks for a paint and keeps it while the frame is unchanged. Begin fixes
 * the dimensions that At and Set then index by.
 */
#include "GridScreen.h"

#include <algorithm>

int TGridFrame::Cols() const {
    // Rounding up counts a partly shown column: Width 100 with ColStep 11 gives 110 / 11 = 10,
    // though only 9 steps fit whole. std::clamp needs LeftCol to be no greater than ColCount.
    return std::clamp((View.Width + View.ColStep - 1) / View.ColStep, 0,
                      View.ColCount - View.LeftCol);
}

int TGridFrame::Rows() const {
    return std::clamp((View.Height + View.RowStep - 1) / View.RowStep, 0,
                      View.RowCount - View.TopRow);
}

bool operator==(const TGridFrame& a, const TGridFrame& b) {
    const TGridView &v = a.View, &w = b.View;
    return v.ColCount == w.ColCount && v.RowCount == w.RowCount && v.ColWidth == w.ColWidth &&
           v.RowHeight == w.RowHeight && v.ColStep == w.ColStep && v.RowStep == w.RowStep &&
           v.Width == w.Width && v.Height == w.Height && v.LeftCol == w.LeftCol &&
           v.TopRow == w.TopRow && v.Col == w.Col && v.Row == w.Row && a.Back == b.Back &&
           a.Line == b.Line && a.Highlight == b.Highlight && a.Focused == b.Focused &&
           a.Scale == b.Scale;
}

void TGridScreen::Begin(const TGridFrame& frame) {
    if (Shows(frame)) return;
    frame_ = frame;
    known_ = true;
    cols_ = frame.Cols();
    rows_ = frame.Rows();
    looks_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), TCellLook{});
}
