/*
 * Checks what a grid remembers of its last paint in order to leave out cells that already look
 * right. A TGridFrame holds the view, the colours, the focus and the scale of a paint, and
 * TGridScreen holds a TCellLook for each cell of the frame it began with. Begin() with an equal
 * frame keeps the looks, while another frame or Forget() makes them unknown again.
 * TCellLook::Differs() then decides whether a cell needs paint.
 */
#include "GridScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// 20 x 20 cells of 10 px with 1 px lines in a 50 x 40 client area, scrolled to 2, 3: five
// columns and four rows are painted, the last of each in part.
TGridFrame Frame() {
    // Fields not set here keep their defaults, so two calls give equal frames, which the tests
    // below rely on.
    TGridFrame frame;
    frame.View.ColCount = 20;
    frame.View.RowCount = 20;
    frame.View.Width = 50;
    frame.View.Height = 40;
    frame.View.LeftCol = 2;
    frame.View.TopRow = 3;
    frame.Back = 0xFFFFFFFF;
    frame.Line = 0xFFC0C0C0;
    frame.Highlight = 0xFF0078D7;
    return frame;
}

TEST(GridFrame, CountsThePartlyShownColumnsAndRowsUpToTheLast) {
    struct TCase {
        int Width, Height, LeftCol, TopRow, Cols, Rows;
    };
    // A column takes 11 px, so at width 44 four fill the area exactly and at 45 one pixel of a
    // fifth shows. From column 17 of 20 only 17, 18 and 19 are left, and 300 px has room for more
    // than 20 but the count stops at the grid's end.
    const TCase cases[] = {
        {50, 40, 2, 3, 5, 4},   {44, 33, 0, 0, 4, 3}, {45, 34, 0, 0, 5, 4},
        {50, 40, 17, 18, 3, 2}, {0, 0, 0, 0, 0, 0},   {300, 300, 0, 0, 20, 20},
    };
    for (const TCase& c : cases) {
        TGridFrame frame = Frame();
        frame.View.Width = c.Width;
        frame.View.Height = c.Height;
        frame.View.LeftCol = c.LeftCol;
        frame.View.TopRow = c.TopRow;
        EXPECT_EQ(frame.Cols(), c.Cols) << c.Width << " x " << c.Height << " from " << c.LeftCol;
        EXPECT_EQ(frame.Rows(), c.Rows) << c.Width << " x " << c.Height << " from " << c.TopRow;
    }
}

TEST(GridScreen, ShowsOnlyTheFrameItBeganWithEveryFieldCounting) {
    TGridScreen screen;
    EXPECT_FALSE(screen.Shows(Frame())) << "nothing is known before the first paint";
    screen.Begin(Frame());
    EXPECT_TRUE(screen.Shows(Frame()));

    struct TChange {
        const char* Field;
        std::function<void(TGridFrame&)> Apply;
    };
    // Each change touches one field of a fresh frame. A field that equality passed over would
    // leave old pixels on the screen after it changed, so a new field of TGridFrame or TGridView
    // needs an entry here.
    const std::vector<TChange> changes{
        {"ColCount", [](TGridFrame& f) { ++f.View.ColCount; }},
        {"RowCount", [](TGridFrame& f) { ++f.View.RowCount; }},
        {"ColWidth", [](TGridFrame& f) { ++f.View.ColWidth; }},
        {"RowHeight", [](TGridFrame& f) { ++f.View.RowHeight; }},
        {"ColStep", [](TGridFrame& f) { ++f.View.ColStep; }},
        {"RowStep", [](TGridFrame& f) { ++f.View.RowStep; }},
        {"Width", [](TGridFrame& f) { ++f.View.Width; }},
        {"Height", [](TGridFrame& f) { ++f.View.Height; }},
        {"LeftCol", [](TGridFrame& f) { ++f.View.LeftCol; }},
        {"TopRow", [](TGridFrame& f) { ++f.View.TopRow; }},
        {"Col", [](TGridFrame& f) { ++f.View.Col; }},
        {"Row", [](TGridFrame& f) { ++f.View.Row; }},
        {"Back", [](TGridFrame& f) { f.Back ^= 1; }},
        {"Line", [](TGridFrame& f) { f.Line ^= 1; }},
        {"Highlight", [](TGridFrame& f) { f.Highlight ^= 1; }},
        {"Focused", [](TGridFrame& f) { f.Focused = !f.Focused; }},
        {"Scale", [](TGridFrame& f) { f.Scale = 1.5; }},
    };
    for (const TChange& change : changes) {
        TGridFrame other = Frame();
        change.Apply(other);
        // Comparing the frames first tells a gap in their equality from one in TGridScreen.
        EXPECT_FALSE(other == Frame()) << change.Field;
        EXPECT_FALSE(screen.Shows(other)) << change.Field;
    }
    screen.Forget();
    EXPECT_FALSE(screen.Shows(Frame())) << "after Forget";
}

TEST(GridScreen, KeepsTheLooksSetWhileItsFrameBeginsAgainAndOnlyThen) {
    const TCellLook red = TCellLook::PlainOf(0xFFFF0000);
    TGridScreen screen;
    screen.Begin(Frame());
    const int cols = Frame().Cols(), rows = Frame().Rows();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            EXPECT_EQ(screen.At(i, j).Kind, TCellLook::Unknown);

    // Each cell holds its own look: the corners and one in the middle.
    screen.Set(0, 0, red);
    screen.Set(cols - 1, 0, TCellLook::PlainOf(1));
    screen.Set(0, rows - 1, TCellLook::PlainOf(2));
    screen.Set(cols - 1, rows - 1, TCellLook::MixedOne());
    screen.Set(2, 1, TCellLook::PlainOf(3));
    // Run before and after the second Begin(). The cell at 1, 1 was never set and must stay
    // unknown beside its neighbour 2, 1.
    auto expectKept = [&](const char* when) {
        EXPECT_EQ(screen.At(0, 0).Rgb, red.Rgb) << when;
        EXPECT_EQ(screen.At(cols - 1, 0).Rgb, 1u) << when;
        EXPECT_EQ(screen.At(0, rows - 1).Rgb, 2u) << when;
        EXPECT_EQ(screen.At(cols - 1, rows - 1).Kind, TCellLook::Mixed) << when;
        EXPECT_EQ(screen.At(2, 1).Rgb, 3u) << when;
        EXPECT_EQ(screen.At(1, 1).Kind, TCellLook::Unknown) << when;
    };
    expectKept("after the sets");
    screen.Begin(Frame());
    expectKept("after the same frame began again");

    // One column further on, a cell at the same i, j shows another part of the grid, so no old
    // look may survive.
    TGridFrame scrolled = Frame();
    ++scrolled.View.LeftCol;
    screen.Begin(scrolled);
    EXPECT_TRUE(screen.Shows(scrolled));
    for (int j = 0; j < scrolled.Rows(); ++j)
        for (int i = 0; i < scrolled.Cols(); ++i)
            EXPECT_EQ(screen.At(i, j).Kind, TCellLook::Unknown) << "in another frame " << i;

    // Begin() with an equal frame keeps the looks, so only the Forget() in between can clear this
    // one.
    screen.Set(0, 0, red);
    screen.Forget();
    screen.Begin(scrolled);
    EXPECT_EQ(screen.At(0, 0).Kind, TCellLook::Unknown) << "the same frame after Forget";
}

// Outside the cells painted nothing is known, and setting there changes nothing.
TEST(GridScreen, CellsOutsideTheFrameAreUnknown) {
    TGridScreen screen;
    screen.Begin(Frame());
    const int cols = Frame().Cols(), rows = Frame().Rows();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            screen.Set(i, j, TCellLook::PlainOf(7));
    // The first column and row past the end, the ones before the start, and a corner past both.
    const int outside[][2] = {{cols, 0}, {0, rows}, {-1, 0}, {0, -1}, {cols, rows}};
    for (const auto& [i, j] : outside) {
        screen.Set(i, j, TCellLook::PlainOf(7));
        EXPECT_EQ(screen.At(i, j).Kind, TCellLook::Unknown) << i << ", " << j;
        // An unknown look differs from any look, so such a cell would be painted rather than
        // passed over.
        EXPECT_TRUE(screen.At(i, j).Differs(TCellLook::PlainOf(7))) << i << ", " << j;
    }
    EXPECT_EQ(screen.At(cols - 1, rows - 1).Rgb, 7u);
    EXPECT_EQ(screen.At(0, 1).Rgb, 7u) << "no set outside lands in another row";
}

TEST(CellLook, OnlyAPlainCellShowingTheSameColourNeedsNoPaint) {
    const TCellLook unknown{}, red = TCellLook::PlainOf(0xFFFF0000),
                               blue = TCellLook::PlainOf(0xFF0000FF), mixed = TCellLook::MixedOne();
    struct TCase {
        const char* Name;
        TCellLook Shown, Next;
        bool Differs;
    };
    // Only two plain looks of the same colour compare as the same. MixedOne() takes no colours, so
    // two mixed looks can't prove that the cells match, and they count as different. The case with
    // colour 0 makes the kind matter as well: comparing Rgb alone could take a cell not yet
    // painted for one painted in 0.
    const TCase cases[] = {
        {"plain, the same colour", red, red, false},
        {"plain, another colour", red, blue, true},
        {"plain, then several fills", red, mixed, true},
        {"several fills, then plain", mixed, red, true},
        {"several fills, then several fills", mixed, mixed, true},
        {"unknown, then plain", unknown, red, true},
        {"unknown, then plain of colour 0", unknown, TCellLook::PlainOf(0), true},
        {"unknown, then several fills", unknown, mixed, true},
        {"unknown, then unknown", unknown, unknown, true},
        {"plain, then unknown", red, unknown, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Shown.Differs(c.Next), c.Differs) << c.Name;
}

}  // namespace
