#include <QApplication>
#include <QLineEdit>
#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

// The window with the grid focused, on a clock the test moves: a run's generations come every
// 500 ms of it, as the speed bar starts.
class BackInTime : public FocusedGridWindow {
protected:
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    static void Redo() { Press(Qt::Key_Y, Qt::ControlModifier); }
    void Backspace() { QTest::keyClick(Grid(), Qt::Key_Backspace); }

    // Cells toggled by clicks, each an edit.
    void Draw(const std::vector<QPoint>& cells) {
        for (const QPoint& cell : cells)
            QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(cell.x(), cell.y()));
        form->LifeGrid->SetFocus();
    }
    void DrawGlider() { Draw({{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}); }
    void Run(int generations) {
        Click(form->StartBtn);
        clock.Advance(500 * generations);
        Click(form->StartBtn);
        form->LifeGrid->SetFocus();
    }
    void Step() {
        Click(form->NextBtn);
        form->LifeGrid->SetFocus();
    }
    bool Running() const { return form->LifeTimer->Enabled(); }
    int Count() const { return TMainFormProbe::Generation(*form); }

    // What the engine makes of a field in the given steps on the 10 x 10 in force.
    static TBytes Stepped(TBytes field, int steps) {
        TCellField cells;
        std::memcpy(cells, field.data(), sizeof cells);
        for (int i = 0; i < steps; ++i)
            NextGeneration(cells, 10, 10);
        return TBytes(&cells[0][0], &cells[0][0] + sizeof cells);
    }

    TManualClock clock;  // before SetUp builds the window and its timer
};

// A run is one change: Ctrl+Z gives back the field and the count «Старт» found, Ctrl+Y those
// «Стоп» left.
TEST_F(BackInTime, ARunIsOneChangeFromStartToStop) {
    DrawGlider();
    const TBytes glider = WholeField();
    Run(200);
    ASSERT_EQ(Line(), "Популяция: 200");
    const TBytes stopped = WholeField();
    ASSERT_TRUE(stopped == Stepped(glider, 200));

    Undo();
    EXPECT_TRUE(WholeField() == glider);
    EXPECT_EQ(Line(), "Популяция: 0");
    EXPECT_EQ(Shown(4, 4), ".#../..#./###./....");
    Redo();
    EXPECT_TRUE(WholeField() == stopped);
    EXPECT_EQ(Line(), "Популяция: 200");
}

// Edits, steps and runs share one history: the step goes first, then the run, then the cells
// drawn one by one.
TEST_F(BackInTime, CtrlZTakesBackTheStepThenTheRunThenTheDrawing) {
    Draw({{0, 0}, {1, 0}});
    const TBytes oneCell = [this] {
        Undo();
        const TBytes field = WholeField();
        Redo();
        return field;
    }();
    const TBytes drawn = WholeField();
    Run(3);
    const TBytes afterRun = WholeField();
    Step();
    ASSERT_EQ(Line(), "Популяция: 4");

    Undo();
    EXPECT_TRUE(WholeField() == afterRun);
    EXPECT_EQ(Line(), "Популяция: 3");
    Undo();
    EXPECT_TRUE(WholeField() == drawn);
    EXPECT_EQ(Line(), "Популяция: 0");
    Undo();
    EXPECT_TRUE(WholeField() == oneCell);
    Undo();
    EXPECT_EQ(Shown(4, 4), "..../..../..../....");
}

// Ctrl+Z while the game runs stops it and takes the run back to where «Старт» found it.
TEST_F(BackInTime, CtrlZWhileRunningStopsTheRunAndTakesItBack) {
    DrawGlider();
    const TBytes glider = WholeField();
    Click(form->StartBtn);
    clock.Advance(500 * 7);
    form->LifeGrid->SetFocus();
    ASSERT_TRUE(Running());
    Undo();
    EXPECT_FALSE(Running());
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
    EXPECT_TRUE(form->NextBtn->Enabled());
    EXPECT_TRUE(WholeField() == glider);
    EXPECT_EQ(Line(), "Популяция: 0");
    clock.Advance(5000);
    EXPECT_EQ(Line(), "Популяция: 0");
}

// Backspace goes one generation back through a run's generations; «Следующий шаг» computes
// forward again as always.
TEST_F(BackInTime, BackspaceGoesBackAGenerationAtATime) {
    DrawGlider();
    const TBytes glider = WholeField();
    Run(200);
    for (const int count : {199, 198, 197}) {
        Backspace();
        EXPECT_EQ(Line(), "Популяция: " + std::to_string(count));
        EXPECT_TRUE(WholeField() == Stepped(glider, count)) << count;
    }
    Step();
    EXPECT_EQ(Line(), "Популяция: 198");
    EXPECT_TRUE(WholeField() == Stepped(glider, 198));
}

// k steps back and then k steps forward give back the field and the count, for a field the
// generations change everywhere.
TEST_F(BackInTime, StepsBackThenAsManyForwardGiveBackTheSameField) {
    TCellField& cells = TMainFormProbe::Cells(*form);
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 10; ++col)
            cells[row][col] = (row * 7 + col * 3) % 5 < 2 ? 1 : 0;
    Run(40);
    const TBytes end = WholeField();
    for (int k = 1; k <= 30; k += 7) {
        SCOPED_TRACE("k = " + std::to_string(k));
        for (int i = 0; i < k; ++i)
            Backspace();
        ASSERT_EQ(Count(), 40 - k);
        for (int i = 0; i < k; ++i)
            Step();
        EXPECT_TRUE(WholeField() == end);
        EXPECT_EQ(Line(), "Популяция: 40");
    }
}

// A series of Backspaces is one change of the history, taken back and redone whole.
TEST_F(BackInTime, ASeriesOfBackspacesIsOneChange) {
    DrawGlider();
    Run(10);
    const TBytes stopped = WholeField();
    Backspace();
    Backspace();
    Backspace();
    const TBytes back = WholeField();
    Undo();
    EXPECT_TRUE(WholeField() == stopped);
    EXPECT_EQ(Line(), "Популяция: 10");
    Redo();
    EXPECT_TRUE(WholeField() == back);
    EXPECT_EQ(Line(), "Популяция: 7");
    // And from where an undo leaves the field, Backspace goes on back.
    Undo();
    Undo();  // the run
    Redo();
    Backspace();
    EXPECT_EQ(Line(), "Популяция: 9");
}

// With no generation to go back through, Backspace beeps and changes nothing: at the start,
// after a clear, after a drawing.
TEST_F(BackInTime, BackspaceWithNothingToGoBackToBeeps) {
    const auto nothing = [this](const char* when) {
        SCOPED_TRACE(when);
        const int rings = TMainFormProbe::BellRings();
        const TBytes field = WholeField();
        const std::string line = Line();
        Backspace();
        EXPECT_EQ(TMainFormProbe::BellRings(), rings + 1);
        EXPECT_TRUE(WholeField() == field);
        EXPECT_EQ(Line(), line);
    };
    nothing("at the start");
    DrawGlider();
    Run(5);
    Click(form->ClearBtn);
    form->LifeGrid->SetFocus();
    nothing("after a clear");
    Undo();  // the clear
    Draw({{8, 8}});
    nothing("after a drawing");
}

// A size is no change: going back keeps the size edits as they are, and the cells a smaller
// size hid come back as they were.
TEST_F(BackInTime, GoingBackAcrossASizeChangeKeepsTheSizeAndTheHiddenCells) {
    DrawGlider();
    TMainFormProbe::Cells(*form)[9][9] = 1;  // rows 6 to 10 go out of sight below
    TMainFormProbe::Cells(*form)[9][10] = 1;
    const TBytes start = WholeField();
    Run(3);
    auto* rows = qobject_cast<QLineEdit*>(Native(form->WSizeEdit));
    ASSERT_NE(rows, nullptr);
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, "5");
    ASSERT_EQ(form->LifeGrid->RowCount(), 5);
    Run(3);
    ASSERT_EQ(form->LifeGrid->RowCount(), 5);
    for (int i = 0; i < 6; ++i)
        Backspace();
    EXPECT_TRUE(WholeField() == start);
    EXPECT_EQ(Line(), "Популяция: 0");
    EXPECT_EQ(form->WSizeEdit->Value(), 5) << "the size stays";
}

}  // namespace
