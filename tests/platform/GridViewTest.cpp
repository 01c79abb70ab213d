#include "GridView.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

namespace {

// 20 x 20 cells of 10 px with 1 px lines in a 50 x 40 client area: four columns and three
// rows fit whole, the fifth column and fourth row in part.
TGridView View(int leftCol = 0, int topRow = 0) {
    TGridView view;
    view.ColCount = 20;
    view.RowCount = 20;
    view.Width = 50;
    view.Height = 40;
    view.LeftCol = leftCol;
    view.TopRow = topRow;
    return view;
}

struct TCellCase {
    int x, y;
    TGridCell cell;
};

TEST(GridView, CellAtGivesTheLineToTheCellBeforeItAndFollowsTheScroll) {
    const TGridView view = View(2, 3);
    const TCellCase cases[] = {
        {0, 0, {2, 3}},
        {10, 10, {2, 3}},  // the lines right of and below a cell are that
                           // cell's
        {11, 11, {3, 4}},
        {49, 39, {6, 6}},        // partly shown
        {60, 5, {7, 3}},         // past the client area: the cell that would lie there
        {17 * 11, 5, {19, 3}},   // the last column
        {18 * 11, 5, {-1, -1}},  // past it
        {5, 17 * 11, {-1, -1}},  // past the last row
        {-1, 5, {-1, -1}},
        {5, -1, {-1, -1}},
        {INT_MAX, 5, {-1, -1}},
    };
    for (const TCellCase& c : cases)
        EXPECT_EQ(view.CellAt(c.x, c.y), c.cell) << "at " << c.x << ", " << c.y;
}

TEST(GridView, FullCountsAreTheWholeCellsFromTheFirstOneShown) {
    TGridView view = View();
    EXPECT_EQ(std::make_tuple(view.PageCols(), view.PageRows()), std::make_tuple(4, 3));
    EXPECT_EQ(std::make_tuple(view.FullCols(), view.FullRows()), std::make_tuple(4, 3));
    EXPECT_EQ(std::make_tuple(view.MaxLeftCol(), view.MaxTopRow()), std::make_tuple(16, 17));
    view.Width = 43;  // the fourth column's line is cut off, its inside is not
    EXPECT_EQ(view.FullCols(), 4);
    view.Width = 42;
    EXPECT_EQ(view.FullCols(), 3);
    view.LeftCol = 18;  // near the end fewer columns remain
    EXPECT_EQ(view.FullCols(), 2);
    view.Width = 5;  // narrower than a cell: none whole, yet a page is one
    EXPECT_EQ(std::make_tuple(view.FullCols(), view.PageCols()), std::make_tuple(0, 1));
}

struct TMoveCase {
    int leftCol, topRow;  // before
    int col, row;         // asked for
    int expectCol, expectRow, expectLeft, expectTop;
};

TEST(GridView, MoveToScrollsJustEnoughToShowTheCellWhole) {
    const TMoveCase cases[] = {
        {0, 0, 3, 2, 3, 2, 0, 0},      // shown whole already
        {0, 0, 4, 3, 4, 3, 1, 1},      // partly shown: one step
        {0, 0, 10, 0, 10, 0, 7, 0},    // far right: it becomes the last whole column
        {5, 5, 2, 1, 2, 1, 2, 1},      // left of and above: it becomes the first
        {0, 0, 25, -4, 19, 0, 16, 0},  // kept inside the grid
    };
    for (const TMoveCase& c : cases) {
        TGridView view = View(c.leftCol, c.topRow);
        view.MoveTo(c.col, c.row);
        EXPECT_EQ(std::tie(view.Col, view.Row, view.LeftCol, view.TopRow),
                  std::tie(c.expectCol, c.expectRow, c.expectLeft, c.expectTop))
            << "to " << c.col << ", " << c.row << " from view " << c.leftCol << ", " << c.topRow;
    }
}

struct TKeyCase {
    const char* name;
    TGridKey key;
    int col, row, leftCol, topRow;  // before
    int expectCol, expectRow, expectLeft, expectTop;
};

TEST(GridView, KeysMoveTheCurrentCellAndTheViewLikeAGrid) {
    const TKeyCase cases[] = {
        {"right", TGridKey::Right, 3, 0, 0, 0, 4, 0, 1, 0},
        {"right at the end", TGridKey::Right, 19, 0, 16, 0, 19, 0, 16, 0},
        {"left", TGridKey::Left, 2, 5, 2, 3, 1, 5, 1, 3},
        {"left at the start", TGridKey::Left, 0, 0, 0, 0, 0, 0, 0, 0},
        {"down", TGridKey::Down, 0, 2, 0, 0, 0, 3, 0, 1},
        {"up", TGridKey::Up, 0, 3, 0, 3, 0, 2, 0, 2},
        {"page down", TGridKey::PageDown, 1, 1, 0, 0, 1, 4, 0, 3},
        {"page down near the end", TGridKey::PageDown, 1, 18, 0, 17, 1, 19, 0, 17},
        {"page up", TGridKey::PageUp, 1, 10, 0, 9, 1, 7, 0, 6},
        {"page up near the start", TGridKey::PageUp, 1, 1, 0, 1, 1, 0, 0, 0},
        {"home", TGridKey::Home, 12, 4, 10, 3, 0, 4, 0, 3},
        {"end", TGridKey::End, 1, 4, 0, 3, 19, 4, 16, 3},
        {"ctrl+home", TGridKey::CtrlHome, 12, 14, 10, 13, 0, 0, 0, 0},
        {"ctrl+end", TGridKey::CtrlEnd, 1, 1, 0, 0, 19, 19, 16, 17},
    };
    for (const TKeyCase& c : cases) {
        TGridView view = View(c.leftCol, c.topRow);
        view.Col = c.col;
        view.Row = c.row;
        view.Navigate(c.key);
        EXPECT_EQ(std::tie(view.Col, view.Row, view.LeftCol, view.TopRow),
                  std::tie(c.expectCol, c.expectRow, c.expectLeft, c.expectTop))
            << c.name;
    }
}

// The view of View() with cells of another inside, their 1 px lines kept.
TGridView Sized(const TGridView& before, int inside) {
    TGridView view = before;
    view.ColWidth = view.RowHeight = inside;
    view.ColStep = view.RowStep = inside + 1;
    return view;
}

struct TZoomCase {
    const char* name;
    int leftCol, topRow;  // before, at 10 px a cell
    int inside;           // after
    int x, y;
    int expectLeft, expectTop;
};

// At 20 px (21 with the line) two columns and one row fit: the view scrolls up to 18, 19. At
// 4 px (5) ten and eight do: up to 10, 12.
TEST(GridView, KeepCellUnderScrollsSoThePointsCellStaysEachAxisApart) {
    const TZoomCase cases[] = {
        {"the first cell", 2, 3, 20, 0, 0, 2, 3},
        {"in, inside the view", 2, 3, 20, 33, 25, 4, 4},      // cell 5, 5: one cell before it now
        {"in, past the client area", 2, 3, 20, 60, 0, 5, 3},  // cell 7 lies at 60: two before
        {"out, inside the view", 12, 14, 4, 49, 39, 7, 10},   // cell 16, 17: nine, seven before
        {"out, the start as far as it goes", 2, 3, 4, 33, 25, 0, 0},
        {"out, the end as far as it goes", 16, 17, 4, 0, 0, 10, 12},
        {"below the last row the column is kept", 16, 17, 20, 43, 35, 17, 17},
        {"left of the cells the row is kept", 2, 3, 20, -1, 25, 2, 4},
    };
    for (const TZoomCase& c : cases) {
        const TGridView before = View(c.leftCol, c.topRow);
        TGridView view = Sized(before, c.inside);
        view.KeepCellUnder(before, c.x, c.y);
        EXPECT_EQ(std::tie(view.LeftCol, view.TopRow), std::tie(c.expectLeft, c.expectTop))
            << c.name;
    }
}

struct TCurrentZoomCase {
    const char* name;
    int col, row;  // current, in View(2, 3) at 10 px a cell
    int inside;    // after
    int expectLeft, expectTop;
};

TEST(GridView, KeepCurrentCellKeepsItsMiddleWhereShownThenShowsItWhole) {
    const TCurrentZoomCase cases[] = {
        {"shown whole: stays put", 3, 4, 20, 3, 4},
        // Its middle at 49, 38 would keep 4, 5 first; then it is scrolled in whole.
        {"shown in part", 6, 6, 20, 5, 6},
        {"not shown: scrolled to from the first", 15, 0, 20, 14, 0},
        {"out: the start as far as it goes", 5, 5, 4, 0, 0},
        {"larger than the view: its start", 6, 6, 60, 6, 6},
    };
    for (const TCurrentZoomCase& c : cases) {
        TGridView before = View(2, 3);
        before.Col = c.col;
        before.Row = c.row;
        TGridView view = Sized(before, c.inside);
        view.KeepCurrentCell(before);
        EXPECT_EQ(std::tie(view.Col, view.Row, view.LeftCol, view.TopRow),
                  std::tie(c.col, c.row, c.expectLeft, c.expectTop))
            << c.name;
    }
}

TEST(GridView, ClampKeepsTheCellAndTheScrollInsideAShrunkenGrid) {
    TGridView view = View(10, 12);
    view.Col = 15;
    view.Row = 16;
    view.ColCount = 6;
    view.RowCount = 2;
    view.Clamp();
    EXPECT_EQ(std::make_tuple(view.Col, view.Row, view.LeftCol, view.TopRow),
              std::make_tuple(5, 1, 2, 0));
}

}  // namespace
