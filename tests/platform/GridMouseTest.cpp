/*
 * Plays mouse presses, moves, releases, wheel turns and auto-scroll ticks into a TGridMouse and
 * compares, as text, what it tells its host. TFakeGrid is that host: it holds the TGridView, hands
 * it out through View(), takes the next one in ApplyView() and logs changes and reports in order.
 * Play() reads a script, keeps track of the buttons held and calls the mouse code, so one string
 * goes in and the joined log comes out. No real timer runs; a script makes each tick itself. Two
 * tests without scripts look at the shift states and at the capture.
 */
#include "GridMouse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A grid standing in for the widget: it keeps the view and writes down what it is told.
class TFakeGrid : public TGridMouse::THost {
public:
    // Public so that a test can set the grid up and a scroll step can change LeftCol and TopRow
    // without the mouse code being told and without a log line.
    TGridView view;
    std::vector<std::string> log;

    TGridView View() const override { return view; }
    void ApplyView(const TGridView& next) override {
        // The cell is logged before the view, and only a change is logged, so an ApplyView() that
        // changes nothing leaves no trace in the expected text.
        if (next.Col != view.Col || next.Row != view.Row) Write("cell " + Pair(next.Col, next.Row));
        if (next.LeftCol != view.LeftCol || next.TopRow != view.TopRow)
            Write("view " + Pair(next.LeftCol, next.TopRow));
        // Stored after both comparisons, which need the old view.
        view = next;
    }
    void TakeFocus() override { Write("focus"); }
    void RunAutoScroll(bool on) override { Write(on ? "timer on" : "timer off"); }
    void ReportDown(TMouseButton button, const TShiftState& shift, int x, int y) override {
        // Of the shift state only the double bit reaches the log; the whole state is kept in
        // downShifts for the test that compares it.
        Write("down " + Name(button) + " " + Pair(x, y) + (shift.count(ssDouble) ? " double" : ""));
        downShifts.push_back(shift);
    }
    void ReportMove(const TShiftState&, int x, int y) override { Write("move " + Pair(x, y)); }
    void ReportUp(TMouseButton button, const TShiftState&, int x, int y) override {
        Write("up " + Name(button) + " " + Pair(x, y));
    }

    std::vector<TShiftState> downShifts;

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    static std::string Name(TMouseButton button) {
        return button == mbLeft ? "L" : button == mbRight ? "R" : "M";
    }
    void Write(const std::string& line) { log.push_back(line); }
};

// 20 x 20 cells of 10 px with 1 px lines in a 50 x 40 client area: columns 0-3 and rows 0-2
// show whole, column 4 and row 3 in part.
TGridView StartView(int cols, int rows) {
    // Cell size and lines stay at the TGridView defaults, so a column takes 11 px with its line: x
    // 0 to 10 is column 0, and 46 / 11 gives column 4.
    TGridView view;
    view.ColCount = cols;
    view.RowCount = rows;
    view.Width = 50;
    view.Height = 40;
    return view;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// The text after the last ';' counts as a step too, leading spaces are cut, and a step of spaces
// alone is dropped.
std::vector<std::string> Split(const std::string& script) {
    std::vector<std::string> steps;
    std::stringstream in(script);
    for (std::string step; std::getline(in, step, ';');) {
        const auto first = step.find_first_not_of(' ');
        if (first != std::string::npos) steps.push_back(step.substr(first));
    }
    return steps;
}

// Plays a script of steps separated by ';':
//   "L down x,y", "L dbl x,y" (the second press of a double click), "R up x,y", "move x,y",
//   "tick", "wheel turnX,turnY", "scroll left,top" (a scroll bar moved), "hover x,y" (a move
//   that says no button is held). Moves report the buttons pressed and not released.
void Play(TGridMouse& mouse, TFakeGrid& grid, const std::string& script) {
    TShiftState held;
    for (const std::string& step : Split(script)) {
        std::istringstream in(step);
        std::string word;
        in >> word;
        int x = 0, y = 0;
        char comma = 0;
        // Calls AutoScroll() whether or not the log says the timer is on, which lets a script show
        // that a tick without a drag does nothing.
        if (word == "tick") {
            mouse.AutoScroll();
        } else if (word == "move" || word == "hover") {
            in >> x >> comma >> y;
            // A hover passes an empty state while held keeps its buttons, as if a release had gone
            // unnoticed.
            mouse.Move(word == "move" ? held : TShiftState{}, x, y);
        } else if (word == "wheel") {
            in >> x >> comma >> y;
            // A turn of 120 is one cell, and a negative one goes down or right: -360 moves three
            // rows down. Two turns of -60 add up to one column, the first moving nothing.
            mouse.Wheel(x, y);
        } else if (word == "scroll") {
            in >> grid.view.LeftCol >> comma >> grid.view.TopRow;
        } else {
            // Any word but L and R that gets this far counts as the middle button.
            const TMouseButton button = word == "L" ? mbLeft : word == "R" ? mbRight : mbMiddle;
            const TShiftKind bit = word == "L" ? ssLeft : word == "R" ? ssRight : ssMiddle;
            std::string action;
            in >> action >> x >> comma >> y;
            if (action == "down" || action == "dbl") {
                // The button joins the state before Press() and leaves it before Release(), so a
                // press sees its own button as held and a release does not.
                held.insert(bit);
                mouse.Press(button, held, x, y, action == "dbl");
            } else {
                held.erase(bit);
                mouse.Release(button, held, x, y);
            }
        }
        ASSERT_TRUE(in || in.eof()) << "bad step: " << step;
    }
}

// One script on a grid of cols by rows cells. The expected text is the whole log joined by "; ",
// so an extra or missing call fails the case.
struct TScriptCase {
    const char* name;
    int cols, rows;
    const char* script;
    const char* expected;
};

// The expected texts fix the order too: for a left press on a cell, focus, then cell and view,
// then the timer, then the report. Take the press at 46,5: column 4 covers x 44 to 53 but the area
// ends at 50, so the view scrolls to 1 before the press is reported. At the release the same pixel
// lies over column 5, so cell and view move once more. With the pointer held at 60,5, outside the
// area, the move alone leaves the cell where it is, and each tick steps it one column.
const TScriptCase kScripts[] = {
    {"LeftClickMakesTheCellCurrentAndReportsAMoveBeforeTheRelease", 20, 20,
     "L down 15,15; L up 15,15",
     "focus; cell 1,1; timer on; down L 15,15; timer off; move 15,15; up L 15,15"},
    {"LeftDragFollowsThePointerAndReportsOnlyNewPositions", 20, 20,
     "L down 5,5; move 16,5; move 16,5; move 18,6; L up 18,6",
     "focus; timer on; down L 5,5; cell 1,0; move 16,5; move 18,6; timer off; move 18,6; "
     "up L 18,6"},
    {"LeftPressOnAPartlyShownCellScrollsItInBeforeTheReport", 20, 20, "L down 46,5; L up 46,5",
     "focus; cell 4,0; view 1,0; timer on; down L 46,5; timer off; cell 5,0; view 2,0; "
     "move 46,5; up L 46,5"},
    {"LeftPressOnAPartlyShownRowScrollsItIn", 20, 20, "L down 5,35; L up 5,25",
     "focus; cell 0,3; view 0,1; timer on; down L 5,35; timer off; move 5,25; up L 5,25"},
    {"LeftDragOntoThePartlyShownColumnScrollsBeforeTheMoveIsReported", 20, 20,
     "L down 38,5; move 45,5; L up 30,5",
     "focus; cell 3,0; timer on; down L 38,5; cell 4,0; view 1,0; move 45,5; timer off; "
     "cell 3,0; move 30,5; up L 30,5"},
    {"AfterAScrollBarMovedTheSamePixelIsAnotherCell", 20, 20, "scroll 3,2; L down 5,5; L up 5,5",
     "focus; cell 3,2; timer on; down L 5,5; timer off; move 5,5; up L 5,5"},
    {"SecondPressOfADoubleClickCapturesButNeitherMovesTheCellNorReportsAMoveAtItsRelease", 20, 20,
     "L down 15,15; L up 15,15; L dbl 16,15; move 27,15; move 60,15; tick; L up 60,15",
     "focus; cell 1,1; timer on; down L 15,15; timer off; move 15,15; up L 15,15; "
     "focus; down L 16,15 double; move 27,15; move 60,15; up L 60,15"},
    {"HeldRightOfTheShownColumnsTheCellStepsRightOnEachTickWithoutReports", 20, 20,
     "L down 38,5; move 60,5; tick; tick; tick; L up 60,5",
     "focus; cell 3,0; timer on; down L 38,5; move 60,5; cell 4,0; view 1,0; cell 5,0; "
     "view 2,0; cell 6,0; view 3,0; timer off; move 60,5; up L 60,5"},
    {"HeldOverThePartlyShownColumnTheTickStepsToo", 20, 20, "L down 38,5; move 60,5; tick",
     "focus; cell 3,0; timer on; down L 38,5; move 60,5; cell 4,0; view 1,0"},
    {"HeldLeftOfAndAboveTheGridTheCellStepsOnBothAxesAndStopsAtTheFirst", 20, 20,
     "scroll 1,1; L down 5,5; move -3,-8; tick; tick; tick; L up -3,-8",
     "focus; cell 1,1; timer on; down L 5,5; move -3,-8; cell 0,0; view 0,0; timer off; "
     "move -3,-8; up L -3,-8"},
    {"HeldBelowTheLastRowOnlyTheRowSteps", 20, 20, "L down 5,5; move 20,90; tick; tick; tick",
     "focus; timer on; down L 5,5; move 20,90; cell 0,1; cell 0,2; cell 0,3; view 0,1"},
    {"StepsStopAtTheLastColumnAndRowWhenAllCellsShow", 3, 2,
     "L down 5,5; move 45,30; tick; tick; tick; L up 45,30",
     "focus; timer on; down L 5,5; move 45,30; cell 1,1; cell 2,1; timer off; move 45,30; "
     "up L 45,30"},
    {"TicksOverShownCellsOrWithoutADragDoNothing", 20, 20,
     "tick; L down 5,5; move 20,20; tick; L up 20,20; tick",
     "focus; timer on; down L 5,5; cell 1,1; move 20,20; timer off; move 20,20; up L 20,20"},
    {"AfterATickTheSamePointerPositionIsReportedAgain", 20, 20,
     "L down 38,5; move 60,5; tick; move 60,5",
     "focus; cell 3,0; timer on; down L 38,5; move 60,5; cell 4,0; view 1,0; move 60,5"},
    {"RightButtonNeitherCapturesNorMovesTheCellAndItsReleaseIsReportedAnywhere", 20, 20,
     "R down 15,15; move 26,15; move 60,15; move 26,-3; move 27,15; R up 70,70; move 30,30",
     "focus; down R 15,15; move 26,15; move 27,15; up R 70,70; move 30,30"},
    {"MiddleButtonIsLikeTheRight", 20, 20, "M down 15,15; move 60,15; M up -5,-5",
     "focus; down M 15,15; up M -5,-5"},
    {"APressOutsideTheClientAreaIsNotTheGridsWithoutTheCapture", 20, 20,
     "R down 15,15; L down 70,10; move 80,10; L up 80,10; R up 15,15",
     "focus; down R 15,15; up R 15,15"},
    {"DuringALeftDragOtherButtonsAreReportedAnywhere", 20, 20,
     "L down 5,5; R down 70,10; R up 70,10; move 16,5; L up 16,5",
     "focus; timer on; down L 5,5; focus; down R 70,10; up R 70,10; cell 1,0; move 16,5; "
     "timer off; move 16,5; up L 16,5"},
    {"ReleasingTheLeftFirstEndsTheCaptureForTheRight", 20, 20,
     "L down 5,5; R down 16,5; L up 16,5; move 60,5; R up 60,5",
     "focus; timer on; down L 5,5; focus; down R 16,5; timer off; cell 1,0; move 16,5; "
     "up L 16,5; up R 60,5"},
    {"LeftPressPastTheLastCellCapturesButNeitherFollowsNorReportsAMoveAtRelease", 3, 2,
     "L down 45,5; move 5,5; move 60,5; tick; L up 60,5",
     "focus; down L 45,5; move 5,5; move 60,5; up L 60,5"},
    {"ARightDoubleClickIsReportedAsOne", 20, 20, "R down 5,5; R up 5,5; R dbl 5,5; R up 5,5",
     "focus; down R 5,5; up R 5,5; focus; down R 5,5 double; up R 5,5"},
    {"WheelNotchesMoveTheCurrentCellAndTheViewOnly", 20, 20,
     "wheel 0,-120; wheel 0,-360; wheel 0,240; wheel -60,0; wheel -60,0; wheel 120,0",
     "cell 0,1; cell 0,4; view 0,2; cell 0,2; cell 1,2; cell 0,2"},
    {"WheelStopsAtTheEdgeOfTheGrid", 3, 2, "wheel 0,-1200; wheel 0,1200", "cell 0,1; cell 0,0"},
    {"AMoveWithTheButtonUpEndsAPressWhoseReleaseNeverCame", 20, 20,
     "L down 5,5; R down 5,5; hover 27,5; tick; hover 38,5",
     "focus; timer on; down L 5,5; focus; down R 5,5; timer off; up L 27,5; up R 27,5; "
     "move 27,5; move 38,5"},
    {"ReleasesOfButtonsNotPressedOnTheGridAreDropped", 20, 20, "L up 5,5; R up 5,5; move 5,5",
     "move 5,5"},
};

// GoogleTest finds this by the argument's type and uses it wherever it prints the parameter;
// without it the struct would show as raw bytes.
void PrintTo(const TScriptCase& c, std::ostream* out) {
    *out << c.script;
}

class GridMouseScript : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(GridMouseScript, ReportsAndMovesAsExpected) {
    const TScriptCase& c = GetParam();
    // Each case gets its own grid and mouse, so a capture or half a wheel notch left by one script
    // can't reach the next.
    TFakeGrid grid;
    grid.view = StartView(c.cols, c.rows);
    TGridMouse mouse(grid);
    Play(mouse, grid, c.script);
    EXPECT_EQ(Join(grid.log), c.expected) << c.script;
}

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, GridMouseScript, ::testing::ValuesIn(kScripts),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GridMouse, PressReportsTheModifiersAndButtonsItWasGivenAndMarksADoubleClick) {
    TFakeGrid grid;
    grid.view = StartView(20, 20);
    TGridMouse mouse(grid);
    mouse.Press(mbLeft, {ssShift, ssLeft}, 5, 5, false);
    // The left button is still down here, and the true at the end is what adds ssDouble to the
    // state reported.
    mouse.Press(mbRight, {ssCtrl, ssLeft, ssRight}, 5, 5, true);
    // Asserted, as the indexing below would run past the end with fewer presses.
    ASSERT_EQ(grid.downShifts.size(), 2u);
    EXPECT_EQ(grid.downShifts[0], (TShiftState{ssShift, ssLeft}));
    EXPECT_EQ(grid.downShifts[1], (TShiftState{ssCtrl, ssLeft, ssRight, ssDouble}));
}

TEST(GridMouse, CaptureLastsFromALeftPressOnTheGridToItsRelease) {
    TFakeGrid grid;
    grid.view = StartView(20, 20);
    TGridMouse mouse(grid);
    EXPECT_FALSE(mouse.Captured());
    // Capture belongs to the left button: a right press leaves it off, and further down a right
    // release leaves it on.
    mouse.Press(mbRight, {}, 5, 5, false);
    EXPECT_FALSE(mouse.Captured());
    // 45 / 11 and 35 / 11 give column 4 and row 3, both cut off by the 50 x 40 area.
    mouse.Press(mbLeft, {}, 45, 35, false);  // on a partly shown cell
    EXPECT_TRUE(mouse.Captured());
    mouse.Release(mbRight, {}, 5, 5);
    EXPECT_TRUE(mouse.Captured());
    // The point is far outside the area, yet the release ends the capture.
    mouse.Release(mbLeft, {}, 500, 500);
    EXPECT_FALSE(mouse.Captured());
}

}  // namespace
