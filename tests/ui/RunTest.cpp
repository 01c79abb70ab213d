/*
 * Drives the main window with synthetic mouse clicks and key presses, and checks when generations
 * come, how they are counted and what they paint. Input goes to the native Qt widgets behind the
 * form's controls; results are read back from the status line, the controls' properties and the
 * pixels of a grabbed image. Running time passes by advancing the clock, so a tick can be pinned
 * to the millisecond. Shapes are rows of text: Draw turns them into clicks, Shown reads the window
 * back into the same form, and Joined makes two such pictures comparable as text.
 */
#include <QAbstractScrollArea>
#include <QTest>
#include <climits>
#include <string>
#include <vector>

#include "../support/MainFormProbe.h"
#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

using Picture = std::vector<std::string>;  // one string per row, '#' live, '.' dead

// The main window on a clock the test moves: ticks come only when Advance passes them.
class Running : public ActiveMainWindow {
protected:
    static void ClickOn(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The same button starts and stops the game, so a second call ends the run the first one
    // began.
    void ClickStart() { ClickOn(Native(form->StartBtn)); }
    void ClickNext() { ClickOn(Native(form->NextBtn)); }
    void PressOnTrackBar(Qt::Key key) { QTest::keyClick(Native(form->TrackBar1), key); }

    // Toggles cells as a user does: a left click in the middle of each cell, which repeat
    // every 11 pixels in the grid's client area.
    void Draw(const Picture& shape, int top, int left) {
        // Clicks go to the viewport, the child widget whose coordinates start at the grid's first
        // cell. With top 1 and left 1, the first '#' of "###" is clicked at (17, 17), the middle
        // of the second cell of the second row.
        auto* grid = static_cast<QAbstractScrollArea*>(Native(form->LifeGrid));
        for (int dy = 0; dy < static_cast<int>(shape.size()); ++dy)
            for (int dx = 0; dx < static_cast<int>(shape[dy].size()); ++dx)
                if (shape[dy][dx] == '#')
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      QPoint(11 * (left + dx) + 5, 11 * (top + dy) + 5));
    }

    // The 10 x 10 field as the window shows it.
    Picture Shown() const {
        // One image serves all hundred cells, so the picture is of a single moment.
        const QImage image = Grab();
        Picture rows;
        for (int row = 0; row < 10; ++row) {
            std::string line;
            // One pixel near the middle decides a cell, and only black counts as live; a cell
            // painted in another colour would read as '.'.
            for (int col = 0; col < 10; ++col)
                line +=
                    image.pixel(CellOrigin(col, row) + QPoint(5, 5)) == Rgb(clBlack) ? '#' : '.';
            rows.push_back(line);
        }
        return rows;
    }

    std::string Line() const { return form->StatusBar->SimpleText(); }

    // The caption names what the next click does, so it reads "Стоп" during a run. The checks are
    // EXPECTs, so one failure still lets the others report.
    void ExpectRunning() const {
        EXPECT_EQ(form->StartBtn->Caption(), "Стоп");
        EXPECT_TRUE(form->LifeTimer->Enabled());
        EXPECT_FALSE(form->NextBtn->Enabled());
    }
    void ExpectStopped() const {
        EXPECT_EQ(form->StartBtn->Caption(), "Старт");
        EXPECT_FALSE(form->LifeTimer->Enabled());
        EXPECT_TRUE(form->NextBtn->Enabled());
    }

    TManualClock clock;  // in place before SetUp builds the window and its timer
};

// The leading newline puts the first row on a line of its own in a failure message, so the rows of
// both pictures line up.
std::string Joined(const Picture& rows) {
    std::string text = "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

const Picture Empty(10, std::string(10, '.'));
const Picture Blinker = {"###"};
const Picture Glider = {".#.", "..#", "###"};

TEST_F(Running, EachClickOfNextCountsAGenerationEvenOnAnEmptyField) {
    for (const char* expected : {"Популяция: 1", "Популяция: 2", "Популяция: 3"}) {
        ClickNext();
        EXPECT_EQ(Line(), expected);
    }
    EXPECT_EQ(Joined(Shown()), Joined(Empty));
    ExpectStopped();
}

TEST_F(Running, StartRunsAGenerationEveryIntervalUntilStopAndTheCountGoesOn) {
    ClickNext();
    ASSERT_EQ(Line(), "Популяция: 1");

    ClickStart();
    ExpectRunning();
    // One millisecond short of the 500 ms interval.
    clock.Advance(499);
    EXPECT_EQ(Line(), "Популяция: 1") << "the first generation waits a full interval";
    clock.Advance(1);
    EXPECT_EQ(Line(), "Популяция: 2");
    // Two whole intervals in one step: both ticks must be delivered, taking the count from 2 to 4.
    clock.Advance(1000);
    EXPECT_EQ(Line(), "Популяция: 4");

    // The greyed-out button takes no click, by mouse or key.
    ClickNext();
    QTest::keyClick(Native(form->NextBtn), Qt::Key_Space);
    EXPECT_EQ(Line(), "Популяция: 4");

    ClickStart();
    ExpectStopped();
    // Long enough for ten ticks if the timer were still going.
    clock.Advance(5000);
    EXPECT_EQ(Line(), "Популяция: 4");
    ClickNext();
    EXPECT_EQ(Line(), "Популяция: 5");

    ClickStart();
    clock.Advance(500);
    EXPECT_EQ(Line(), "Популяция: 6");
}

TEST_F(Running, AMoveOfTheTrackBarWhileStoppedSetsTheIntervalOfTheNextRun) {
    PressOnTrackBar(Qt::Key_Home);
    EXPECT_EQ(form->TrackBar1->Position(), 10);
    EXPECT_EQ(form->LifeTimer->Interval(), 10);
    ExpectStopped();
    // The timer is still off, so a changed interval alone must not start it.
    clock.Advance(1000);
    EXPECT_EQ(Line(), "Популяция: 0");

    ClickStart();
    clock.Advance(9);
    EXPECT_EQ(Line(), "Популяция: 0");
    clock.Advance(1);
    EXPECT_EQ(Line(), "Популяция: 1");
    // 990 ms at 10 ms each is 99 more generations on top of the first.
    clock.Advance(990);
    EXPECT_EQ(Line(), "Популяция: 100") << "the left end gives a generation every 10 ms";
}

TEST_F(Running, AMoveOfTheTrackBarWhileRunningRestartsTheWaitUnlessItStaysPut) {
    ClickStart();
    clock.Advance(300);
    PressOnTrackBar(Qt::Key_Left);  // 499: a new interval, waited in full from now
    EXPECT_EQ(form->LifeTimer->Interval(), 499);
    // The old wait had 200 ms left, so a tick within these 498 ms would mean the move had not
    // restarted it.
    clock.Advance(498);
    EXPECT_EQ(Line(), "Популяция: 0");
    clock.Advance(1);
    EXPECT_EQ(Line(), "Популяция: 1");

    // Leaves the 499 ms wait partly used, so the move back to 500 has something to discard.
    clock.Advance(101);
    PressOnTrackBar(Qt::Key_End);  // back to 500, from now
    clock.Advance(100);
    PressOnTrackBar(Qt::Key_End);  // at the end already: the wait goes on
    EXPECT_EQ(form->TrackBar1->Position(), 500);
    // With the 100 ms before the second End this makes 499 of 500. Had that key restarted the
    // wait, the tick would come 100 ms later than the check below expects.
    clock.Advance(399);
    EXPECT_EQ(Line(), "Популяция: 1");
    clock.Advance(1);
    EXPECT_EQ(Line(), "Популяция: 2");
    ExpectRunning();
}

// A blinker flips between a row and a column; a glider takes four generations to come back
// one cell down and to the right.
TEST_F(Running, EachNextShowsTheFollowingGenerationOfShapesDrawnWithTheMouse) {
    Draw(Blinker, 1, 1);
    Draw(Glider, 5, 5);
    const Picture drawn = {
        "..........", ".###......", "..........", "..........", "..........",
        "......#...", ".......#..", ".....###..", "..........", "..........",
    };
    // Stops here if the drawing failed, since every later comparison would then be meaningless.
    ASSERT_EQ(Joined(Shown()), Joined(drawn)) << "the clicks drew the shapes";

    const Picture generations[] = {
        {
            "..#.......",
            "..#.......",
            "..#.......",
            "..........",
            "..........",
            "..........",
            ".....#.#..",
            "......##..",
            "......#...",
            "..........",
        },
        {
            "..........",
            ".###......",
            "..........",
            "..........",
            "..........",
            "..........",
            ".......#..",
            ".....#.#..",
            "......##..",
            "..........",
        },
        {
            "..#.......",
            "..#.......",
            "..#.......",
            "..........",
            "..........",
            "..........",
            "......#...",
            ".......##.",
            "......##..",
            "..........",
        },
        {
            "..........",
            ".###......",
            "..........",
            "..........",
            "..........",
            "..........",
            ".......#..",
            "........#.",
            "......###.",
            "..........",
        },
    };
    int generation = 0;
    for (const Picture& expected : generations) {
        ++generation;
        ClickNext();
        EXPECT_EQ(Joined(Shown()), Joined(expected)) << "generation " << generation;
        EXPECT_EQ(Line(), "Популяция: " + std::to_string(generation));
    }
}

// A generation repaints the cells it changed and no others, and leaves on the screen just what
// a whole repaint of the window shows.
TEST_F(Running, EachGenerationPaintsOnlyTheCellsItChanged) {
    Draw(Blinker, 1, 1);
    Draw(Glider, 5, 5);
    ClickNext();  // the button takes the focus, and the grid loses its frame: all of it is painted
    // Delivers pending paint events now, so they are not counted against the first measured
    // generation.
    QApplication::processEvents();
    QWidget* viewport = static_cast<QAbstractScrollArea*>(Native(form->LifeGrid))->viewport();
    // The viewport's rectangle in window coordinates, used to cut the same area out of both
    // images.
    const QRect field(viewport->mapTo(Window(), QPoint(0, 0)), viewport->size());
    // Starts at 2 because the click above already made generation 1.
    for (int generation = 2; generation <= 7; ++generation) {
        const TCellField& cells = TMainFormProbe::Cells(*form);
        std::vector<std::uint8_t> before;
        // A copy is needed because cells shows the new state after the click. The field is indexed
        // from 1 here and the copy from 0: row 2, column 3 lands at index 12.
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 10; ++col)
                before.push_back(cells[row][col]);
        // The counter is a running total, so the difference across the click gives this
        // generation's share.
        const long long painted = TMainFormProbe::GridCellsPainted(*form);
        ClickNext();
        int changed = 0;
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 10; ++col)
                changed += cells[row][col] != before[(row - 1) * 10 + col - 1];
        // Without a change, zero cells painted would match zero cells changed and prove nothing.
        ASSERT_GT(changed, 0);
        EXPECT_EQ(TMainFormProbe::GridCellsPainted(*form) - painted, changed)
            << "generation " << generation;
        EXPECT_EQ(Screen().copy(field), Grab().copy(field)) << "generation " << generation;
    }
}

TEST_F(Running, PaintingRecolouringAndResizingWhileRunningKeepItRunning) {
    ClickStart();
    // Drawing falls in the middle of a wait; 200 ms before it and 300 ms after must still add up
    // to one interval.
    clock.Advance(200);
    Draw(Blinker, 4, 3);
    ExpectRunning();
    clock.Advance(300);
    EXPECT_EQ(Line(), "Популяция: 1");
    // The row drawn at row 4, columns 3 to 5, turns into column 4, rows 3 to 5, after one
    // generation.
    Picture column = Empty;
    for (int row = 3; row <= 5; ++row)
        column[row][4] = '#';
    EXPECT_EQ(Joined(Shown()), Joined(column)) << "the cells drawn while running took part";

    // Pictures are compared before this point, because Shown recognises only black cells.
    QTest::keyClick(Native(form->CellColorBox), Qt::Key_Down);
    ExpectRunning();
    QTest::keyClick(Native(form->WSizeEdit), Qt::Key_Up);
    ExpectRunning();
    // Exactly one interval since the last tick, so neither the colour nor the size change may have
    // restarted the wait.
    clock.Advance(500);
    EXPECT_EQ(Line(), "Популяция: 2");
}

TEST_F(Running, TheCountHoldsAtTheLargestIntInsteadOfOverflowing) {
    // One below the limit, so the first click reaches 2147483647 and the second has nowhere to go.
    TMainFormProbe::SetGeneration(*form, INT_MAX - 1);
    ClickNext();
    EXPECT_EQ(Line(), "Популяция: 2147483647");
    ClickNext();
    EXPECT_EQ(Line(), "Популяция: 2147483647");
    // Repeats the check for a generation made by the timer instead of the button.
    ClickStart();
    clock.Advance(500);
    EXPECT_EQ(Line(), "Популяция: 2147483647");
}

}  // namespace
