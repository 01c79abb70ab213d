#include "GridMouse.h"

#include <algorithm>
#include <utility>

void TGridMouse::Press(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick) {
    const TPoint at{x, y};
    // Qt hands every press to the widget that holds its grab, so a press elsewhere can arrive
    // while another button is down; only the left button's capture makes such a press ours.
    if (!Captured() && !host_.View().InClient(x, y)) return;

    // Focus first: a control that loses it may finish its own work, and change the grid.
    host_.TakeFocus();
    pressed_ |= Bit(button);
    pointer_ = at;
    if (doubleClick) shift.insert(ssDouble);

    if (button == mbLeft) {
        StopSelecting();
        TGridView view = host_.View();
        const TGridCell cell = view.CellAt(x, y);
        if (!doubleClick && cell.IsCell() && view.InClient(x, y)) {
            view.MoveTo(cell.Col, cell.Row);
            host_.ApplyView(view);
            selecting_ = true;
            host_.RunAutoScroll(true);
        }
    }
    reported_ = at;
    hasReported_ = true;
    host_.ReportDown(button, shift, x, y);
}

void TGridMouse::Move(const TShiftState& shift, int x, int y) {
    // A release that never came (the window system took the pointer away) ends its press
    // without a move, so that painting does not go on under a pointer no button holds.
    for (const auto& [button, held] :
         {std::pair{mbLeft, ssLeft}, std::pair{mbRight, ssRight}, std::pair{mbMiddle, ssMiddle}}) {
        if (!(pressed_ & Bit(button)) || shift.count(held)) continue;
        if (button == mbLeft) StopSelecting();
        pressed_ &= ~Bit(button);
        host_.ReportUp(button, shift, x, y);
    }
    const TPoint at{x, y};
    pointer_ = at;
    // Without the capture the grid hears of the pointer only over its own client area.
    if (!Captured() && !host_.View().InClient(x, y)) return;
    if (hasReported_ && at == reported_) return;
    if (selecting_) Follow(at);
    ReportMove(shift, at);
}

void TGridMouse::Release(TMouseButton button, const TShiftState& shift, int x, int y) {
    if (!(pressed_ & Bit(button))) return;
    const TPoint at{x, y};
    pointer_ = at;
    if (button == mbLeft && selecting_) {
        StopSelecting();
        // The release position is a move of its own, also where the last one was.
        Follow(at);
        ReportMove(shift, at);
    }
    pressed_ &= ~Bit(button);
    host_.ReportUp(button, shift, x, y);
}

void TGridMouse::AutoScroll() {
    if (!selecting_) return;
    TGridView view = host_.View();
    auto step = [](int at, int shownEnd) { return at < 0 ? -1 : at >= shownEnd ? 1 : 0; };
    const int dx = step(pointer_.X, view.FullCols() * view.ColStep);
    const int dy = step(pointer_.Y, view.FullRows() * view.RowStep);
    if (dx == 0 && dy == 0) return;
    view.MoveTo(view.Col + dx, view.Row + dy);
    host_.ApplyView(view);
    // The view may have moved under a pointer that stays put.
    hasReported_ = false;
}

namespace {

// Whole notches in rest plus turn, counted down for a turn away; rest keeps what is left.
int Notches(int& rest, int turn) {
    constexpr long long kNotch = 120;
    constexpr long long kMost = 1'000'000;  // far more than any grid has cells
    const long long total = static_cast<long long>(rest) + turn;
    rest = static_cast<int>(total % kNotch);
    return static_cast<int>(-std::clamp(total / kNotch, -kMost, kMost));
}

}  // namespace

void TGridMouse::Wheel(int turnX, int turnY) {
    const int dx = Notches(wheel_.X, turnX), dy = Notches(wheel_.Y, turnY);
    if (dx == 0 && dy == 0) return;
    TGridView view = host_.View();
    view.MoveTo(view.Col + dx, view.Row + dy);
    host_.ApplyView(view);
    hasReported_ = false;
}

void TGridMouse::Follow(TPoint at) {
    TGridView view = host_.View();
    if (!view.InClient(at.X, at.Y)) return;
    const TGridCell cell = view.CellAt(at.X, at.Y);
    if (!cell.IsCell() || (cell.Col == view.Col && cell.Row == view.Row)) return;
    view.MoveTo(cell.Col, cell.Row);
    host_.ApplyView(view);
}

void TGridMouse::ReportMove(const TShiftState& shift, TPoint at) {
    reported_ = at;
    hasReported_ = true;
    host_.ReportMove(shift, at.X, at.Y);
}

void TGridMouse::StopSelecting() {
    if (!selecting_) return;
    selecting_ = false;
    host_.RunAutoScroll(false);
}
