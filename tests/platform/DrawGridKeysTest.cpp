/*
 * Drives the grid with simulated key and mouse input and checks which of its events fire, and in
 * what order. The fixture's handlers each append a short word to one shared log, and a test acts,
 * then takes the log, which also empties it, and compares it with the expected string. The current
 * cell is read from the grid separately, so a move that fires no event is still seen. Keys go to
 * the scroll area and mouse input to its viewport, whose coordinates the cell positions use.
 */
#include <QKeyEvent>
#include <QKeySequence>
#include <string>
#include <vector>

#include "DrawGridFixture.h"

namespace {

// The grid's strokes and keyboard toggles, on the fixture's 5 x 4 grid of 10 x 10 cells (a
// step of 11 pixels), writing down every event with the current cell it saw.
class DrawGridKeys : public DrawGridTest {
protected:
    void SetUp() override {
        // The base set-up creates the grid, so it must succeed before any handler is attached.
        ASSERT_NO_FATAL_FAILURE(DrawGridTest::SetUp());
        grid_->SetOnToggleCell([this](TObject* sender, int col, int row) {
            EXPECT_EQ(sender, grid_);
            // Writes both the cell passed in and the grid's current cell, so "toggle 1,0 at 1,0"
            // shows that the move was already done when the handler ran.
            Write("toggle " + Pair(col, row) + " at " + Pair(grid_->Col(), grid_->Row()));
        });
        grid_->SetOnStrokeBegin([this](TObject* sender) {
            EXPECT_EQ(sender, grid_);
            Write("begin");
        });
        grid_->SetOnStrokeEnd([this](TObject* sender) {
            EXPECT_EQ(sender, grid_);
            Write("end");
        });
        grid_->SetOnMouseDown([this](TObject*, TMouseButton b, TShiftState, int, int) {
            Write(b == mbLeft ? "down L" : "down R");
        });
        grid_->SetOnMouseMove([this](TObject*, TShiftState, int, int) { Write("move"); });
        grid_->SetOnMouseUp([this](TObject*, TMouseButton b, TShiftState, int, int) {
            Write(b == mbLeft ? "up L" : "up R");
        });
    }

    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    void Write(const std::string& event) { log_ += (log_.empty() ? "" : "; ") + event; }
    // Emptying the log here means each check covers only what happened since the one before; a
    // test that skips a take sees older events in front of its own.
    std::string Take() { return std::exchange(log_, std::string()); }
    std::string Cell() const { return Pair(grid_->Col(), grid_->Row()); }
    // The middle of a cell, in viewport coordinates, while the grid is unscrolled: At(2, 1) is
    // (27, 16).
    static QPoint At(int col, int row) { return QPoint(col * 11 + 5, row * 11 + 5); }

    std::string log_;
};

TEST_F(DrawGridKeys, SpaceTogglesTheCurrentCellAndMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(Focus());
    QTest::keyClick(Area(), Qt::Key_Right);
    QTest::keyClick(Area(), Qt::Key_Right);
    QTest::keyClick(Area(), Qt::Key_Down);
    EXPECT_EQ(Take(), "") << "arrows toggle nothing";
    QTest::keyClick(Area(), Qt::Key_Space);
    EXPECT_EQ(Take(), "toggle 2,1 at 2,1");
    EXPECT_EQ(Cell(), "2,1");
    QTest::keyClick(Area(), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Take(), "toggle 2,1 at 2,1");
    // A held key repeats; the cell would flicker between its states.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    // The event is built by hand because its last argument marks it as an auto-repeat; sendEvent
    // handles it before returning and does not take ownership, so it can live on the stack.
    QApplication::sendEvent(Area(), &repeat);
    EXPECT_EQ(Take(), "");
    QTest::keyClick(Area(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Take(), "");
}

// From the top-left cell of the 5 x 4 grid, one key after another.
TEST_F(DrawGridKeys, ShiftArrowMovesAsTheArrowDoesThenTogglesTheCellMovedTo) {
    struct TKeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string cell;
        std::string log;
    };
    // Each case starts from the cell the one before left, so their order matters: End reaches 4,1,
    // which is why the next Right has nowhere to go.
    const TKeyCase cases[] = {
        {Qt::Key_Right, Qt::ShiftModifier, "1,0", "toggle 1,0 at 1,0"},
        {Qt::Key_Down, Qt::ShiftModifier, "1,1", "toggle 1,1 at 1,1"},
        {Qt::Key_Left, Qt::ShiftModifier, "0,1", "toggle 0,1 at 0,1"},
        {Qt::Key_Left, Qt::ShiftModifier, "0,1", ""},  // at the edge: no move, no toggle
        {Qt::Key_Up, Qt::ShiftModifier, "0,0", "toggle 0,0 at 0,0"},
        {Qt::Key_Up, Qt::ShiftModifier, "0,0", ""},
        {Qt::Key_Right, {}, "1,0", ""},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "1,1", ""},
        {Qt::Key_End, Qt::ShiftModifier, "4,1", ""},  // only arrows draw
        {Qt::Key_Right, Qt::ShiftModifier, "4,1", ""},
        {Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier, "4,2", "toggle 4,2 at 4,2"},
        {Qt::Key_PageDown, Qt::ShiftModifier, "4,3", ""},
        {Qt::Key_Down, Qt::ShiftModifier, "4,3", ""},
    };
    ASSERT_NO_FATAL_FAILURE(Focus());
    for (const TKeyCase& c : cases) {
        QTest::keyClick(Area(), c.key, c.modifiers);
        const std::string name = QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(Cell(), c.cell) << name;
        // Taken in every pass, even when empty is expected, so a stray event is blamed on the key
        // that caused it.
        EXPECT_EQ(Take(), c.log) << name;
    }
}

TEST_F(DrawGridKeys, EveryPressAndReleaseIsBracketedByItsStroke) {
    Unfocus();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(1, 1));
    QTest::mouseMove(Viewport(), At(2, 1));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(3, 1));
    // The release reports a move at its own position first.
    EXPECT_EQ(Take(), "begin; down L; move; move; up L; end");

    QTest::mouseClick(Viewport(), Qt::RightButton, {}, At(0, 2));
    EXPECT_EQ(Take(), "begin; down R; up R; end");

    // One held while the other is pressed: each press and release has its own.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(1, 2));
    QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, At(1, 2));
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, At(1, 2));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(1, 2));
    // The strokes nest: the right button's begin and end both fall inside the left button's, so
    // begins and ends must be paired by count, not by a single flag.
    EXPECT_EQ(Take(), "begin; down L; begin; down R; up R; end; move; up L; end");

    QTest::keyClick(Area(), Qt::Key_Space);
    EXPECT_EQ(Take(), "toggle 1,2 at 1,2") << "a key makes no stroke";
}

}  // namespace
