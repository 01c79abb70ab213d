#pragma once

#include "GridView.h"
#include "Types.h"

// What the grid does with the mouse, apart from the widget that delivers it: which button
// holds the capture, which moves are reported, when the current cell follows the pointer and
// the view scrolls, what the second press of a double click does, the autoscroll step and
// the wheel.
class TGridMouse {
public:
    static constexpr int AutoScrollMs = 60;

    // The grid the decisions act on.
    class THost {
    public:
        virtual TGridView View() const = 0;
        // The current cell and scroll position become those of view.
        virtual void ApplyView(const TGridView& view) = 0;
        virtual void TakeFocus() = 0;
        // While on, AutoScroll is to be called every AutoScrollMs.
        virtual void RunAutoScroll(bool on) = 0;
        virtual void ReportDown(TMouseButton button, const TShiftState& shift, int x, int y) = 0;
        virtual void ReportMove(const TShiftState& shift, int x, int y) = 0;
        virtual void ReportUp(TMouseButton button, const TShiftState& shift, int x, int y) = 0;

    protected:
        ~THost() = default;
    };

    explicit TGridMouse(THost& host) : host_(host) {}

    // Positions are in client pixels. Shift is the modifiers and the buttons held, as the
    // event reports them; doubleClick marks the second press of a double click.
    void Press(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick);
    void Move(const TShiftState& shift, int x, int y);
    void Release(TMouseButton button, const TShiftState& shift, int x, int y);
    void AutoScroll();
    // Turns of the wheel in eighths of a degree; every notch (120) moves the current cell
    // one row (or column), down (right) for a turn towards the user.
    void Wheel(int turnX, int turnY);
    // The view changed under the pointer by other means: the next move is reported, also where
    // the last one was.
    void ViewMoved() { hasReported_ = false; }

    // True while a press of the button on the grid waits for its release.
    bool Holds(TMouseButton button) const { return (pressed_ & Bit(button)) != 0; }
    bool HoldsAny() const { return pressed_ != 0; }
    // True from a left press on the grid until its release: positions anywhere are reported.
    bool Captured() const { return (pressed_ & Bit(mbLeft)) != 0; }

private:
    struct TPoint {
        int X = 0;
        int Y = 0;
        friend bool operator==(const TPoint&, const TPoint&) = default;
    };
    static int Bit(TMouseButton button) { return 1 << static_cast<int>(button); }
    // The current cell follows the pointer onto a shown cell, which scrolls in whole.
    void Follow(TPoint at);
    void ReportMove(const TShiftState& shift, TPoint at);
    void StopSelecting();

    THost& host_;
    int pressed_ = 0;         // bits of the buttons pressed on the grid and not yet released
    bool selecting_ = false;  // after a single left press on a cell: following, autoscroll
    TPoint pointer_;          // where the pointer was last seen
    bool hasReported_ = false;
    TPoint reported_;  // the position of the last report, while the view stays put
    TPoint wheel_;     // turns short of a notch
};
