#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QWheelEvent>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

// The main window with an empty field; positions are in the grid's client pixels, where cells
// repeat every 11 pixels: the middle of column c lies at 11 c + 5.
class Painting : public MainWindow {
protected:
    QWidget* Viewport() const { return GridViewport(); }

    std::string Shown(int cols = 8, int rows = 2, TColor live = clBlack) const {
        return ShownCells(Screen(), GridClientOrigin(), cols, rows, live);
    }
    // The field from its first cell: the view is scrolled home and painted afresh.
    std::string Field(int cols = 8, int rows = 2) const {
        form->LifeGrid->SetLeftCol(0);
        form->LifeGrid->SetTopRow(0);
        return ShownCells(Grab(), GridClientOrigin(), cols, rows);
    }

    static Qt::MouseButton ButtonOf(const std::string& name) {
        return name == "L" ? Qt::LeftButton : name == "R" ? Qt::RightButton : Qt::MiddleButton;
    }

    // Real mouse events on the grid, steps separated by ';': "L down x,y", "L up x,y",
    // "L click x,y", "L dbl x,y" (the second press of a double click, as Qt sends it),
    // "move x,y"; R and M for the other buttons.
    void Play(const std::string& script) {
        std::stringstream steps(script);
        for (std::string step; std::getline(steps, step, ';');) {
            std::istringstream in(step);
            std::string word, action;
            int x = 0, y = 0;
            char comma = 0;
            in >> word;
            if (word == "move") {
                in >> x >> comma >> y;
                QTest::mouseMove(Viewport(), QPoint(x, y));
                continue;
            }
            in >> action >> x >> comma >> y;
            ASSERT_TRUE(in || in.eof()) << "bad step: " << step;
            const Qt::MouseButton button = ButtonOf(word);
            const QPoint at(x, y);
            if (action == "down")
                QTest::mousePress(Viewport(), button, {}, at);
            else if (action == "up")
                QTest::mouseRelease(Viewport(), button, {}, at);
            else if (action == "click")
                QTest::mouseClick(Viewport(), button, {}, at);
            else if (action == "dbl")
                QTest::mouseDClick(Viewport(), button, {}, at);
            else
                FAIL() << "bad step: " << step;
        }
    }
};

TEST_F(Painting, ClickTogglesTheCellAtTheReleaseAndASecondClickRestoresIt) {
    QTest::mouseMove(Viewport(), QPoint(16, 5));
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_EQ(Shown(), "......../........") << "the press toggles nothing";
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_EQ(Shown(), ".#....../........") << "shown at once, with no event handled after";
    QTest::mouseMove(Viewport(), QPoint(30, 17));  // hovering paints nothing
    EXPECT_EQ(Shown(), ".#....../........");
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_EQ(Shown(), "......../........");
}

struct TStroke {
    const char* name;
    const char* script;
    const char* field;  // the first two rows of eight cells afterwards
};

void PrintTo(const TStroke& stroke, std::ostream* out) {
    *out << stroke.script;
}

class Strokes : public Painting, public ::testing::WithParamInterface<TStroke> {};

// Cell (1, 0) has its middle at (16, 5), (0, 0) at (5, 5); -40 lies left of the grid, in the
// window; -300 lies outside the window.
const TStroke kStrokes[] = {
    {"DoubleClickHeldStillTogglesOnce", "L click 16,5; L dbl 16,5; L up 16,5", ".#....../........"},
    {"MovingWhileTheSecondPressIsHeldTogglesAgain",
     "L click 16,5; L dbl 16,5; move 18,7; L up 18,7", "......../........"},
    {"DragOverFiveCellsTogglesEachOnce",
     "L down 5,5; move 6,5; move 16,5; move 27,5; move 38,5; move 49,5; L up 49,5",
     "#####.../........"},
    {"BackAndForthInsideOneCellTogglesItOnce",
     "L down 5,5; move 7,5; move 2,8; move 9,9; move 0,0; L up 0,0", "#......./........"},
    {"FromAToBAndBackRestoresA", "L down 5,5; move 6,5; move 16,5; move 6,5; L up 6,5",
     ".#....../........"},
    {"LeftLeavingTheCellsAndComingBackTogglesAgain",
     "L down 5,5; move 6,5; move -40,5; move 6,5; L up 6,5", "......../........"},
    {"LeftLeavingPastTheLastColumnAndComingBackTogglesAgain",
     "L down 93,5; move 104,5; move 120,5; move 104,5; L up 104,5", "......../........"},
    {"RightLeavingTheWindowStraightFromACellAndComingBackDoesNot",
     "R down 5,5; move 6,5; move -40,5; move 6,5; R up 6,5", "#......./........"},
    {"RightPressAndReleaseChangeNothing", "R down 16,5; R up 16,5", "......../........"},
    {"RightDragTogglesFromThePressedCellOn", "R down 5,16; move 6,16; move 16,16; R up 16,16",
     "......../##......"},
    {"MiddleDragIsLikeTheRight", "M down 5,16; move 6,16; move 16,16; M up 16,16",
     "......../##......"},
    {"RightReleaseOutsideTheWindowEndsPainting",
     "R down 5,5; move 6,5; R up -300,5; move 16,5; move 27,16", "#......./........"},
    {"MiddleReleaseOutsideTheWindowEndsPainting",
     "M down 5,5; move 6,5; M up 600,900; move 16,5; move 27,16", "#......./........"},
    {"ALeftPressDuringARightDragStartsAgainFromNoCell",
     "R down 5,5; move 6,5; L down 6,5; L up 6,5; R up 6,5", "......../........"},
};

TEST_P(Strokes, LeaveTheFieldAsExpected) {
    Play(GetParam().script);
    EXPECT_EQ(Field(), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Mouse, Strokes, ::testing::ValuesIn(kStrokes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Painting, AfterScrollingTheCellUnderThePointerIsToggled) {
    form->LifeGrid->SetColCount(60);
    form->LifeGrid->SetRowCount(50);
    QApplication::processEvents();
    form->LifeGrid->SetLeftCol(5);
    form->LifeGrid->SetTopRow(1);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_EQ(Shown(), ".#....../........");
    EXPECT_EQ(Field(8, 3), "......../......#./........") << "column 6, row 1";
}

TEST_F(Painting, LeftPressOnAPartlyShownCellScrollsFirstAndTogglesWhatIsThenUnderThePointer) {
    form->LifeGrid->SetColCount(60);
    QApplication::processEvents();
    const int width = Viewport()->width();
    const int x = width - 3;
    ASSERT_GT(x / 11 * 11 + 10, width) << "the last column shown must be cut off";
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_GT(form->LifeGrid->LeftCol(), 0);
    int col = -1, row = -1;
    form->LifeGrid->MouseToCell(x, 5, col, row);
    EXPECT_EQ(row, 0);
    // What the window shows: the cell under the pointer is live, and nothing else.
    const QImage screen = Screen();
    const QPoint origin = GridClientOrigin();
    for (int i = 0; i <= (width - 6) / 11; ++i) {
        const bool underPointer = form->LifeGrid->LeftCol() + i == col;
        EXPECT_EQ(screen.pixel(origin + QPoint(11 * i + 5, 5)),
                  Rgb(underPointer ? clBlack : clWindow))
            << "column " << form->LifeGrid->LeftCol() + i;
    }
}

TEST_F(Painting, LeftDragOntoThePartlyShownColumnScrollsFirstAndTogglesWhatIsThenUnderIt) {
    struct TCase {
        int cols;
        bool toggles;  // false: the scroll leaves the pointer right of the last column
    };
    for (const TCase c : {TCase{60, true}, TCase{41, false}}) {
        SCOPED_TRACE(testing::Message() << c.cols << " columns");
        form->LifeGrid->SetColCount(c.cols);
        form->LifeGrid->SetLeftCol(0);
        QApplication::processEvents();
        const int width = Viewport()->width();
        ASSERT_EQ(width, 447);
        // Column 39 is the last whole one; column 40 shows its first 7 pixels.
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(430, 5));
        QTest::mouseMove(Viewport(), QPoint(443, 5));
        EXPECT_EQ(form->LifeGrid->LeftCol(), 1);
        const QImage screen = Screen();
        EXPECT_EQ(screen.pixel(GridClientOrigin() + QPoint(443, 5)),
                  Rgb(c.toggles ? clBlack : clWindow));
        EXPECT_EQ(screen.pixel(GridClientOrigin() + QPoint(430, 5)), Rgb(clWindow));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(443, 5));
        if (!c.toggles) {
            EXPECT_EQ(Field(41, 1), std::string(41, '.'));
        }
    }
}

TEST_F(Painting, PickingAColourRepaintsEveryLiveCellAtOnceAndTheWindowColourHidesThem) {
    Play("L click 5,5; L click 27,5; L click 16,16");
    ASSERT_EQ(Shown(), "#.#...../.#......");
    QComboBox* combo = static_cast<QComboBox*>(Native(form->CellColorBox));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the next colour in the list
    ASSERT_EQ(form->CellColorBox->Selected(), clMaroon);
    EXPECT_EQ(Shown(8, 2, clMaroon), "#.#...../.#......") << "dead cells keep the window colour";

    // With the mouse: open the list and click clWindow in it.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() / 2, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex windowColour = combo->model()->index(combo->findText("clWindow"), 0);
    list->scrollTo(windowColour);
    const QPoint item = list->visualRect(windowColour).center();
    QTest::mouseMove(list->viewport(), item);  // the list follows the pointer
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    ASSERT_EQ(form->CellColorBox->Selected(), clWindow);
    EXPECT_EQ(Shown(), "......../........") << "live cells look dead";

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    ASSERT_EQ(form->CellColorBox->Selected(), clBlack);
    EXPECT_EQ(Shown(), "#.#...../.#......") << "the field kept its cells";
}

// A step and «Очистить» repaint the field themselves: the window shows the new cells as the
// click returns, with no other event handled first (a fresh grab would hide a missing repaint).
TEST_F(Painting, AStepAndClearingShowTheNewFieldAtOnce) {
    Play("L click 5,16; L click 16,16; L click 27,16");  // a blinker across the second row
    ASSERT_EQ(Shown(8, 3), "......../###...../........");
    for (const auto& [button, field] : std::vector<std::pair<TBitBtn*, std::string>>{
             {form->NextBtn, ".#....../.#....../.#......"},
             {form->ClearBtn, "......../......../........"},
         }) {
        QApplication::processEvents();  // nothing else is left to repaint the grid
        QWidget* widget = Native(button);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        EXPECT_EQ(Shown(8, 3), field) << button->Caption();
    }
}

TEST_F(Painting, KeysAndTheWheelMoveOnlyTheCurrentCellAndTheView) {
    form->LifeGrid->SetColCount(60);
    form->LifeGrid->SetRowCount(50);
    QApplication::processEvents();
    Play("L click 5,5; L click 16,16");
    const std::string field = Field(8, 3);
    ASSERT_EQ(field, "#......./.#....../........");
    QWidget* grid = Native(form->LifeGrid);
    ASSERT_TRUE(grid->hasFocus());
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Right, {}},
             {Qt::Key_Down, {}},
             {Qt::Key_Left, {}},
             {Qt::Key_Up, {}},
             {Qt::Key_PageDown, {}},
             {Qt::Key_PageUp, {}},
             {Qt::Key_End, {}},
             {Qt::Key_Home, {}},
             {Qt::Key_End, Qt::ControlModifier},
             {Qt::Key_Home, Qt::ControlModifier},
             {Qt::Key_Return, {}},  // Space toggles the current cell: UndoTest has it
         })
        QTest::keyClick(grid, key, modifiers);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form->LifeGrid->Col(), 59);
    EXPECT_EQ(form->LifeGrid->Row(), 49);
    EXPECT_GT(form->LifeGrid->LeftCol(), 0);
    for (const int turn : {120, 120, -120}) {
        const QPointF at(30, 30);
        QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    }
    EXPECT_EQ(form->LifeGrid->Row(), 48);
    EXPECT_EQ(Field(8, 3), field);
}

struct TEdgeCase {
    const char* edge;
    int cols, rows;
    QPoint press, hold;  // on the last whole cell; past the edge
    QPoint toggled;      // what the move past the edge toggles: the cell that lies there
    QPoint last;         // where the current cell stops: the last cell
    QPoint view;         // ... and the view with it
};

void PrintTo(const TEdgeCase& c, std::ostream* out) {
    *out << c.edge;
}

// On a clock the test moves: the steps come exactly on their beat.
class EdgeScroll : public Painting, public ::testing::WithParamInterface<TEdgeCase> {
protected:
    TManualClock clock;  // in place before SetUp builds the window and its grid
};

TEST_P(EdgeScroll, LeftHeldPastTheEdgeStepsOneCellEvery60MsAndTogglesNothing) {
    constexpr int kStepMs = 60;
    const TEdgeCase& c = GetParam();
    form->LifeGrid->SetColCount(c.cols);
    form->LifeGrid->SetRowCount(c.rows);
    QApplication::processEvents();
    auto view = [&] { return QPoint(form->LifeGrid->LeftCol(), form->LifeGrid->TopRow()); };
    const int steps = c.view.x() + c.view.y();

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, c.press);
    QTest::mouseMove(Viewport(), c.hold);
    clock.Advance(steps * kStepMs - 1);
    EXPECT_NE(view(), c.view) << "no more than a step per 60 ms";
    clock.Advance(1);
    EXPECT_EQ(view(), c.view) << "the view stopped at " << view().x() << "," << view().y();
    clock.Advance(3 * kStepMs);
    EXPECT_EQ(view(), c.view) << "no step past the last cell";
    EXPECT_EQ(QPoint(form->LifeGrid->Col(), form->LifeGrid->Row()), c.last);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, c.hold);
    QApplication::processEvents();  // the scrolled view is painted when the loop turns

    // Only the cell the move past the edge landed on is live: the steps toggled nothing.
    const QImage screen = Screen();
    for (int j = 0; j < 44 && c.view.y() + j < c.rows; ++j) {
        for (int i = 0; i < 40 && c.view.x() + i < c.cols; ++i) {
            const QPoint cell = c.view + QPoint(i, j);
            ASSERT_EQ(screen.pixel(GridClientOrigin() + QPoint(11 * i + 5, 11 * j + 5)),
                      Rgb(cell == c.toggled ? clBlack : clWindow))
                << "cell " << cell.x() << ", " << cell.y();
        }
    }
}

// 40 whole columns and 44 whole rows fit in the window's grid.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeScroll,
    ::testing::Values(TEdgeCase{"right", 45, 10, {430, 5}, {460, 5}, {41, 0}, {44, 0}, {5, 0}},
                      TEdgeCase{"bottom", 10, 50, {5, 478}, {5, 500}, {0, 45}, {0, 49}, {0, 6}}),
    [](const auto& param) { return std::string(param.param.edge); });

}  // namespace
