/*
 * Checks what the draw grid paints and how it answers to focus, scrolling, the mouse and layout
 * values, by looking at pixels and at the calls its handlers receive. A typical test installs a
 * handler whose lambda writes into local variables, makes the grid paint or sends it an event, and
 * then compares what was recorded. Unless a test changes them, the counts are five columns and
 * four rows, with 10 pixel cells and a 1 pixel line after each, so cell (c, r) starts at (11c,
 * 11r). Screen shows what the last painting left, so it needs a Refresh or an event first, while
 * tests call Grab straight after installing a handler and count on seeing its work.
 */
#include "DrawGridFixture.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "BitBtn.h"
#include "Panel.h"
#include "QtBridge.h"

namespace {

// One call of OnDrawCell, kept so that the checks can run after the painting is over. The tests
// fill it with a braced list, so the order of the fields matters.
struct TDrawCall {
    int Col, Row;
    TRect Rect;
    TGridDrawState State;
};

// Kind is left at its default, which the numeric properties below must accept as an integer.
TLayoutValue Int(long long n) {
    TLayoutValue value;
    value.Integer = n;
    return value;
}

TLayoutValue Ident(const std::string& text) {
    TLayoutValue value;
    value.Kind = TLayoutValue::TKind::Identifier;
    value.Text = text;
    return value;
}

// Takes the items by value and moves them in, so a braced list of names can be passed directly.
TLayoutValue Set(std::vector<std::string> items) {
    TLayoutValue value;
    value.Kind = TLayoutValue::TKind::Set;
    value.Items = std::move(items);
    return value;
}

// A total of 20 calls together with exactly one call for each of the 5 x 4 cells leaves no room
// for a repeated cell or one outside the counts.
TEST_F(DrawGridTest, RefreshDrawsEachVisibleCellOnceWithItsInterior) {
    std::vector<TDrawCall> calls;
    grid_->SetOnDrawCell([&](TObject* sender, int col, int row, TRect rect, TGridDrawState state) {
        EXPECT_EQ(sender, grid_);
        calls.push_back({col, row, rect, state});
    });
    // The calls are counted right after this returns, with no event loop in between, so the
    // drawing must happen inside Refresh.
    grid_->Refresh();
    ASSERT_EQ(calls.size(), 20u);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            const auto n = std::count_if(calls.begin(), calls.end(), [&](const TDrawCall& c) {
                return c.Col == col && c.Row == row;
            });
            ASSERT_EQ(n, 1);
            const auto call = std::find_if(calls.begin(), calls.end(), [&](const TDrawCall& c) {
                return c.Col == col && c.Row == row;
            });
            // Right and Bottom are exclusive: cell 2,1 gives {22, 11, 32, 21}, and the lines lie
            // at x = 32 and y = 21, just outside it.
            const TRect interior{11 * col, 11 * row, 11 * col + 10, 11 * row + 10};
            EXPECT_EQ(call->Rect, interior);
            EXPECT_EQ(grid_->CellRect(col, row), interior);
        }
    }
}

// In a viewport 146 pixels wide lastCol is 145 / 11 = 13, whose interior would end at 153.
// Fourteen columns of four rows are then drawn, 56 calls, though only columns 0 to 12 show whole.
TEST_F(DrawGridTest, PartlyVisibleCellsAtTheEdgeAreDrawnToo) {
    grid_->SetColCount(30);
    Settle();
    const int width = Viewport()->width();
    const int lastCol = (width - 1) / 11;
    ASSERT_GT(lastCol * 11 + 10, width) << "the last column shown must be cut off";
    std::vector<TDrawCall> calls;
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect rect, TGridDrawState state) {
        calls.push_back({col, row, rect, state});
    });
    grid_->Refresh();
    EXPECT_EQ(calls.size(), static_cast<size_t>((lastCol + 1) * 4));
    const bool drawn = std::any_of(calls.begin(), calls.end(), [&](const TDrawCall& c) {
        // The handler gets the whole interior, not one clipped to the viewport, so an owner can
        // lay out a cut cell like any other.
        return c.Col == lastCol && c.Row == 0 &&
               c.Rect == TRect{11 * lastCol, 0, 11 * lastCol + 10, 10};
    });
    EXPECT_TRUE(drawn);
    // Only whole columns count as visible, so the number of them equals the index of the cut one.
    EXPECT_EQ(grid_->VisibleColCount(), lastCol);
    int col = 0, row = 0;
    grid_->MouseToCell(width - 1, 5, col, row);
    EXPECT_EQ(std::tie(col, row), std::make_tuple(lastCol, 0));
}

// Five columns end at x = 54 and four rows at y = 43, each with its own line; from 55 and 44 on
// there is only background.
TEST_F(DrawGridTest, LinesLieBetweenCellsAndEndWithTheLastCell) {
    // Moves the current cell to the far corner, where its highlight or focus frame touches none of
    // the pixels sampled below.
    grid_->SetCol(4);
    grid_->SetRow(3);
    const QRgb window = Rgb(clWindow), silver = Rgb(clSilver);
    const TShot shot = Grab();
    EXPECT_EQ(shot.At(5, 5), window);
    EXPECT_EQ(shot.At(10, 5), silver);   // right of column 0
    EXPECT_EQ(shot.At(5, 10), silver);   // below row 0
    EXPECT_EQ(shot.At(21, 32), silver);  // crossing
    EXPECT_EQ(shot.At(54, 5), silver);   // right of the last column
    EXPECT_EQ(shot.At(5, 43), silver);   // below the last row
    EXPECT_EQ(shot.At(55, 5), window);
    EXPECT_EQ(shot.At(60, 10), window);  // no line beyond the last column
    EXPECT_EQ(shot.At(10, 50), window);  // nor below the last row
    EXPECT_EQ(shot.At(140, 90), window);
}

// Cell 2,1 covers x 22 to 31 and y 11 to 20. A fill that took Right or Bottom as inclusive would
// run over the lines at 32 and 21.
TEST_F(DrawGridTest, CellPaintedByTheHandlerShowsOnItsInteriorOnly) {
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect rect, TGridDrawState) {
        if (col != 2 || row != 1) return;
        grid_->Canvas()->Brush()->SetColor(clRed);
        grid_->Canvas()->FillRect(rect);
    });
    const TShot shot = Grab();
    for (int y = 11; y < 21; ++y)
        for (int x = 22; x < 32; ++x)
            ASSERT_EQ(shot.At(x, y), Rgb(clRed)) << x << ", " << y;
    // Follows the four lines around the cell; going on to 21 takes in the crossing at its lower
    // right, (32, 21).
    for (int i = 11; i < 22; ++i) {
        EXPECT_EQ(shot.At(32, i), Rgb(clSilver)) << i;
        EXPECT_EQ(shot.At(21, i), Rgb(clSilver)) << i;
        EXPECT_EQ(shot.At(i + 11, 21), Rgb(clSilver)) << i;
        EXPECT_EQ(shot.At(i + 11, 10), Rgb(clSilver)) << i;
    }
}

// Silver lines could not be told from a silver background, so the line colour depends on the
// grid's own. The last sample lies beyond the cells, which must take the new colour too.
TEST_F(DrawGridTest, LinesTurnGrayOnASilverGrid) {
    grid_->SetColor(clSilver);
    const TShot shot = Grab();
    EXPECT_EQ(shot.At(10, 15), Rgb(clGray));
    EXPECT_EQ(shot.At(15, 15), Rgb(clSilver));
    EXPECT_EQ(shot.At(100, 80), Rgb(clSilver));
}

TEST_F(DrawGridTest, BorderIsTwoSunkenEdgesAroundTheViewport) {
    EXPECT_EQ(Viewport()->geometry(), QRect(kBorder, kBorder, 146, 96));
    // The whole widget is grabbed here, not the viewport, so the coordinates start at the outer
    // corner of the border. Columns 0 and 1 on the left and 148 and 149 on the right leave the 146
    // of the viewport.
    const QImage image = NativeWidget(*grid_)->grab().toImage();
    auto at = [&](int x, int y) { return image.pixel(x, y); };
    EXPECT_EQ(at(0, 50), Rgb(clBtnShadow));
    EXPECT_EQ(at(50, 0), Rgb(clBtnShadow));
    EXPECT_EQ(at(1, 50), Rgb(cl3DDkShadow));
    EXPECT_EQ(at(149, 50), Rgb(clBtnHighlight));
    EXPECT_EQ(at(50, 99), Rgb(clBtnHighlight));
    EXPECT_EQ(at(148, 50), Rgb(cl3DLight));
}

// Cell 1,2 covers x 11 to 20 and y 22 to 31. The highlight fills just that, and the line at x = 21
// keeps its colour.
TEST_F(DrawGridTest, CurrentCellIsHighlightedWhileTheGridHasNoFocus) {
    Unfocus();
    grid_->SetCol(1);
    grid_->SetRow(2);
    const TShot shot = Grab();
    for (int y = 22; y < 32; ++y)
        for (int x = 11; x < 21; ++x)
            ASSERT_EQ(shot.At(x, y), Rgb(clHighlight)) << x << ", " << y;
    EXPECT_EQ(shot.At(5, 5), Rgb(clWindow));
    EXPECT_EQ(shot.At(21, 25), Rgb(clSilver));

    // Starts with a value the check does not expect, so the test also fails if the handler is
    // never called for this cell.
    TGridDrawState state{gdFixed};
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect, TGridDrawState s) {
        if (col == 1 && row == 2) state = s;
    });
    grid_->Refresh();
    EXPECT_EQ(state, TGridDrawState{gdSelected});
}

// The frame is dotted: the dots sampled have an odd x + y, such as 11 + 22, and the gap at 12 + 22
// an even one. A dot need only differ from the background, as its exact colour is not the point.
TEST_F(DrawGridTest, FocusedGridFramesTheCurrentCellInsteadOfHighlightingIt) {
    Focus();
    grid_->SetCol(1);
    grid_->SetRow(2);
    const QRgb window = Rgb(clWindow);
    const TShot shot = Grab();
    EXPECT_EQ(shot.At(15, 27), window);  // inside the frame
    EXPECT_NE(shot.At(11, 22), window);  // the frame's dots ...
    EXPECT_EQ(shot.At(12, 22), window);  // ... with gaps
    EXPECT_NE(shot.At(20, 31), window);  // opposite corner
    EXPECT_NE(shot.At(11, 24), window);  // left side
    EXPECT_EQ(shot.At(5, 5), window);

    TGridDrawState state;
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect, TGridDrawState s) {
        if (col == 1 && row == 2) state = s;
    });
    grid_->Refresh();
    // gdSelected stays set with the focus, so a handler must look at gdFocused to tell the two
    // states apart.
    EXPECT_EQ(state, (TGridDrawState{gdSelected, gdFocused}));
}

// The frame is the window's: it stays while another window is active, and goes only with the
// focus inside the window, also when that moved while the window was inactive.
TEST_F(DrawGridTest, FocusFrameStaysWhileAnotherWindowIsActiveAndGoesWithTheWindowsFocus) {
    // A second control in the same window gives the focus somewhere to go without leaving that
    // window.
    auto* other = new TBitBtn(host_.get());
    other->SetParent(host_.get());
    other->SetBounds(165, 10, 30, 25);
    Focus();
    grid_->SetCol(1);
    grid_->SetRow(2);
    const QRgb window = Rgb(clWindow), highlight = Rgb(clHighlight);
    // Three pixels tell the states apart: a dot at the corner, the gap beside it and the middle of
    // the cell. A highlighted cell fails on the last two.
    auto framed = [&](const TShot& shot) {
        return shot.At(11, 22) != window && shot.At(12, 22) == window && shot.At(15, 27) == window;
    };
    auto highlighted = [&](const TShot& shot) {
        return shot.At(11, 22) == highlight && shot.At(15, 27) == highlight;
    };
    // Waits until the window really is active, since activation goes through the window system and
    // is not done when the call returns.
    auto activate = [](QWidget* top) {
        top->activateWindow();
        return QTest::qWaitForWindowActive(top);
    };
    // Polls, because the repaint after a change of focus comes through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return framed(Screen()); }));

    QWidget elsewhere;
    elsewhere.setGeometry(300, 300, 60, 40);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    ASSERT_TRUE(activate(&elsewhere));
    EXPECT_FALSE(NativeWidget(*host_)->isActiveWindow());
    // Lets pending events run first; otherwise a repaint that wrongly drops the frame could come
    // after the check.
    QApplication::processEvents();
    EXPECT_TRUE(framed(Screen())) << "the frame stayed";
    // Screen alone could pass on old pixels, so a new painting must give the frame as well.
    EXPECT_TRUE(framed(Grab())) << "and is painted so";

    ASSERT_TRUE(activate(NativeWidget(*host_)));
    other->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted(Screen()); }));
    grid_->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return framed(Screen()); }));

    ASSERT_TRUE(activate(&elsewhere));
    QApplication::processEvents();
    // The frame must still be there before the focus moves, or the change to a highlight at the
    // end would prove nothing.
    ASSERT_TRUE(framed(Screen()));
    other->SetFocus();  // no focus event comes while the window is inactive
    // With no focus event to go by, the grid has to find out on activation that the focus is now
    // elsewhere.
    ASSERT_TRUE(activate(NativeWidget(*host_)));
    EXPECT_TRUE(other->Focused());
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted(Screen()); }));
}

// The canvas draws fills of one colour together and skips a fill of what a cell already shows;
// what the grid shows must be as if every fill were drawn at once, in order, each cell filled
// with the grid's colour just before its handler ran.
TEST_F(DrawGridTest, CellFillsShowInTheOrderTheHandlerMadeThem) {
    TCanvas* canvas = grid_->Canvas();
    auto fill = [&](TColor colour, TRect rect) {
        canvas->Brush()->SetColor(colour);
        canvas->FillRect(rect);
    };
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect r, TGridDrawState) {
        if (row == 1 && col == 0)  // the cell's own colour, over the line after it too: drawn
            fill(clWindow, TRect{r.Left, r.Top, r.Right + 1, r.Bottom});
        if (row != 0) return;
        if (col == 0) {  // overlapping fills: the later one wins
            fill(clRed, r);
            fill(clBlue, TRect{r.Left + 5, r.Top, r.Right, r.Bottom});
            fill(clRed, TRect{r.Left + 8, r.Top, r.Right, r.Bottom});
        } else if (col == 1) {  // the grid's colour over another colour is drawn
            fill(clRed, r);
            fill(clWindow, TRect{r.Left, r.Top, r.Left + 5, r.Bottom});
        } else if (col == 2) {  // drawn over the next two cells, whose own fills come after
            fill(clLime, TRect{r.Left, r.Top, r.Right + 22, r.Bottom});
        } else if (col == 4) {
            fill(clWindow, r);
        }
    });
    // Cell 0,0 ends up red in x 0 to 4, blue in 5 to 7 and red in 8 and 9. Gathering the two red
    // fills without regard to the blue between them would lose one of these bands.
    const TShot shot = Grab();
    EXPECT_EQ(shot.At(2, 5), Rgb(clRed));
    EXPECT_EQ(shot.At(6, 5), Rgb(clBlue));
    EXPECT_EQ(shot.At(8, 5), Rgb(clRed));
    // Column 1 starts at x = 11, so the grid's colour covers 11 to 15 and the red remains from 16
    // to 20.
    EXPECT_EQ(shot.At(13, 5), Rgb(clWindow));
    EXPECT_EQ(shot.At(19, 5), Rgb(clRed));
    // The lime fill runs from 22 up to but not including 54, over cells 3 and 4 and the lines at
    // 32 and 43.
    EXPECT_EQ(shot.At(25, 5), Rgb(clLime));
    EXPECT_EQ(shot.At(32, 5), Rgb(clLime)) << "the line it covered stays covered";
    EXPECT_EQ(shot.At(37, 5), Rgb(clWindow)) << "cell 3 was filled before its handler";
    EXPECT_EQ(shot.At(48, 5), Rgb(clWindow));
    EXPECT_EQ(shot.At(15, 15), Rgb(clWindow));
    EXPECT_EQ(shot.At(10, 15), Rgb(clWindow)) << "the line the cell's colour covered";
    EXPECT_EQ(shot.At(10, 25), Rgb(clSilver)) << "a line nothing covered";
}

// The canvas keeps the system colours it resolved only for one painting: the next one shows a
// palette changed in between.
TEST_F(DrawGridTest, AFillInASystemColourFollowsThePaletteFromOnePaintingToTheNext) {
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect rect, TGridDrawState) {
        if (col != 0 || row != 0) return;
        grid_->Canvas()->Brush()->SetColor(clHighlight);
        grid_->Canvas()->FillRect(rect);
    });
    grid_->Refresh();
    // Makes sure the first painting used the old colour, so that a colour kept too long would show
    // up in the second.
    ASSERT_EQ(Screen().At(5, 5), Rgb(clHighlight));
    // The palette belongs to the whole application, so it has to be put back for the tests that
    // follow.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(palette);
    grid_->Refresh();
    // Read before the palette is restored and checked after it, against plain numbers, because
    // Rgb(clHighlight) would by then give the old colour again.
    const QRgb shown = Screen().At(5, 5);
    QApplication::setPalette(saved);
    EXPECT_EQ(shown, qRgb(0x65, 0x43, 0x21));
}

// Qt is told that the grid paints every pixel itself (no clearing first, so no flicker while
// dragging): whatever an earlier painting left must be painted over.
TEST_F(DrawGridTest, EveryRepaintCoversEveryPixelOfTheGrid) {
    grid_->SetColCount(30);  // a cell cut off at the right, a scroll bar below
    Settle();
    // Captured by reference, so one handler floods the grid in the first painting and draws
    // nothing in the second.
    bool red = true;
    grid_->SetOnDrawCell([&](TObject*, int, int, TRect, TGridDrawState) {
        if (!red) return;
        grid_->Canvas()->Brush()->SetColor(clRed);
        grid_->Canvas()->FillRect(TRect{0, 0, 1000, 1000});  // over lines and beyond the cells
    });
    grid_->Refresh();
    ASSERT_EQ(Screen().At(100, 50), Rgb(clRed));
    red = false;
    grid_->Refresh();
    const TShot shot = Screen();
    // Counts over the whole viewport, which takes in the lines, the cut column and the strip below
    // the last row; one total is reported instead of a failure per pixel.
    int left = 0;
    for (int y = 0; y < Viewport()->height(); ++y)
        for (int x = 0; x < Viewport()->width(); ++x)
            if (shot.At(x, y) == Rgb(clRed)) ++left;
    EXPECT_EQ(left, 0);
}

// No events are processed between Refresh and Screen, so a painting merely scheduled for later
// would fail. The middle check shows that a change in the owner's data alone paints nothing.
TEST_F(DrawGridTest, RefreshShowsChangedContentBeforeItReturns) {
    TColor colour = clRed;
    grid_->SetOnDrawCell([&](TObject*, int, int, TRect rect, TGridDrawState) {
        grid_->Canvas()->Brush()->SetColor(colour);
        grid_->Canvas()->FillRect(rect);
    });
    grid_->Refresh();
    EXPECT_EQ(Screen().At(15, 15), Rgb(clRed));
    colour = clBlue;
    EXPECT_EQ(Screen().At(15, 15), Rgb(clRed)) << "nothing repaints without being asked";
    grid_->Refresh();
    EXPECT_EQ(Screen().At(15, 15), Rgb(clBlue));
}

// A position in the viewport and the cell expected there.
struct TCellCase {
    int X, Y, Col, Row;
};

// Where a position falls is the grid view's rule, tested with its table; here, that the grid
// asks it with its own counts, size and scroll position.
TEST_F(DrawGridTest, MouseToCellMapsThroughTheCountsAndTheScrollPosition) {
    // Dividing by 11 gives the cell: 54 / 11 = 4 is the last column, while 55 / 11 = 5 is past it.
    // One coordinate out of range makes both results -1, even if the other would fit.
    const TCellCase cases[] = {
        {10, 0, 0, 0},    // a line belongs to the cell before it
        {54, 43, 4, 3},   // the last cell of five columns and four rows
        {55, 5, -1, -1},  // past the last column
        {5, 44, -1, -1},  // past the last row
    };
    for (const TCellCase& c : cases) {
        // 99 is neither a cell here nor the -1 for none, so outputs left untouched are noticed.
        int col = 99, row = 99;
        grid_->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(std::tie(col, row), std::tie(c.Col, c.Row)) << "at " << c.X << ", " << c.Y;
    }

    // With 30 each way the cells no longer fit, which gives the grid room to scroll to the
    // positions set below.
    grid_->SetColCount(30);
    grid_->SetRowCount(30);
    Settle();
    grid_->SetLeftCol(3);
    grid_->SetTopRow(2);
    int col = 99, row = 99;
    // 11 / 11 = 1 in each direction, added to the left column 3 and top row 2, gives cell 4,3.
    grid_->MouseToCell(11, 11, col, row);
    EXPECT_EQ(std::tie(col, row), std::make_tuple(4, 3));
    // 250 / 11 = 22, and 3 + 22 = 25 is still below the 30 columns.
    grid_->MouseToCell(250, 5, col, row);  // past the viewport, still inside the columns
    EXPECT_EQ(std::tie(col, row), std::make_tuple(3 + 250 / 11, 2));
    EXPECT_EQ(grid_->CellRect(4, 3), (TRect{11, 11, 21, 21}));
    // Column 2 is scrolled off to the left, and a cell out of view has an empty rectangle.
    EXPECT_EQ(grid_->CellRect(2, 3), TRect{});

    // Moving the bar itself must move the grid's top row; the left column stays at 3.
    Area()->verticalScrollBar()->setValue(5);
    EXPECT_EQ(grid_->TopRow(), 5);
    grid_->MouseToCell(0, 0, col, row);
    EXPECT_EQ(std::tie(col, row), std::make_tuple(3, 5));
}

TEST_F(DrawGridTest, ScrollBarsShowOnlyWhileCellsDoNotFit) {
    EXPECT_FALSE(Area()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Area()->horizontalScrollBar()->isVisible());

    grid_->SetRowCount(20);  // 220 px in a 96 px viewport
    Settle();
    QScrollBar* bar = Area()->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(Area()->horizontalScrollBar()->isVisible());
    // 96 / 11 gives 8 whole rows; a ninth would need its interior to reach 98.
    EXPECT_EQ(grid_->VisibleRowCount(), 8);
    EXPECT_EQ(bar->maximum(), 20 - 8);
    // 50 is cut to 20 - 8 = 12, the last position that still fills the view with whole rows, and
    // the bar follows.
    grid_->SetTopRow(50);
    EXPECT_EQ(grid_->TopRow(), 12);
    EXPECT_EQ(bar->value(), 12);

    grid_->SetRowCount(4);
    Settle();
    EXPECT_FALSE(bar->isVisible());
    // Once all the rows fit, the old position 12 would lie past the end, so the grid goes back to
    // the top.
    EXPECT_EQ(grid_->TopRow(), 0);
}

TEST_F(DrawGridTest, PressFocusesTheGridBeforeReportingIt) {
    Unfocus();
    std::vector<TMouseCall> downs;
    bool focusedInHandler = false;
    int colInHandler = -1;
    grid_->SetOnMouseDown([&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        // Focus and column are noted inside the handler, because looking at them after the press
        // could not show which came first.
        focusedInHandler = grid_->Focused();
        colInHandler = grid_->Col();
        downs.push_back({button, shift, x, y});
    });
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(25, 14));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_TRUE(focusedInHandler);
    EXPECT_EQ(colInHandler, 2);
    EXPECT_EQ(downs[0].Button, mbLeft);
    // The button being pressed already counts as held in the shift state of its own press.
    EXPECT_EQ(downs[0].Shift, (TShiftState{ssShift, ssLeft}));
    EXPECT_EQ(std::tie(downs[0].X, downs[0].Y), std::make_tuple(25, 14));
    // 25 / 11 = 2 and 14 / 11 = 1, so the press made 2,1 the current cell.
    EXPECT_EQ(std::make_tuple(grid_->Col(), grid_->Row()), std::make_tuple(2, 1));
    // Ends the press, so that no button is left held.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(25, 14));
}

// The press lands on cell 3,2, as 40 / 11 = 3 and 30 / 11 = 2, yet the current cell stays 0,0:
// only the focus follows a right press.
TEST_F(DrawGridTest, RightPressFocusesButKeepsTheCurrentCell) {
    Unfocus();
    std::vector<TMouseCall> downs;
    grid_->SetOnMouseDown([&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        downs.push_back({button, shift, x, y});
    });
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(40, 30));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Button, mbRight);
    EXPECT_EQ(downs[0].Shift, TShiftState{ssRight});
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(std::make_tuple(grid_->Col(), grid_->Row()), std::make_tuple(0, 0));
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(40, 30));
}

TEST_F(DrawGridTest, MovesAndReleasesReachTheirHandlersInViewportCoordinates) {
    std::vector<TMouseCall> moves, ups;
    grid_->SetOnMouseMove([&](TObject* sender, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, grid_);
        // A move carries no button; mbLeft only fills the field and is not checked.
        moves.push_back({mbLeft, shift, x, y});
    });
    grid_->SetOnMouseUp([&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        ups.push_back({button, shift, x, y});
    });
    // Qt drops a move to where the pointer already is, so start from somewhere else.
    QTest::mouseMove(Viewport(), QPoint(1, 1));
    QTest::mouseMove(Viewport(), QPoint(30, 20));
    // Guards the calls of back() below. Only the last move is examined, since the number of moves
    // reported is not what this test is about.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(std::tie(moves.back().X, moves.back().Y), std::make_tuple(30, 20));
    EXPECT_EQ(moves.back().Shift, TShiftState{});

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseMove(Viewport(), QPoint(41, 26));
    EXPECT_EQ(std::tie(moves.back().X, moves.back().Y), std::make_tuple(41, 26));
    EXPECT_EQ(moves.back().Shift, TShiftState{ssLeft});

    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(41, 26));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].Button, mbLeft);
    // The button just released no longer counts as held, the reverse of a press.
    EXPECT_EQ(ups[0].Shift, TShiftState{});
    EXPECT_EQ(std::tie(ups[0].X, ups[0].Y), std::make_tuple(41, 26));
}

TEST_F(DrawGridTest, LayoutPropertiesAndBindingsAreChecked) {
    EXPECT_TRUE(grid_->SetProperty("Options", Set({"goVertLine", "goHorzLine"})));
    EXPECT_EQ(grid_->Options(), (TGridOptions{goVertLine, goHorzLine}));
    // One unknown name rejects the whole set, and the next check shows that the options set before
    // are kept, without a part of the new ones.
    EXPECT_THROW(grid_->SetProperty("Options", Set({"goVertLine", "goSideways"})), ELayoutError);
    EXPECT_EQ(grid_->Options(), (TGridOptions{goVertLine, goHorzLine}));

    // A count of 0 is accepted but raised to 1, while FixedRows may really be 0.
    EXPECT_TRUE(grid_->SetProperty("ColCount", Int(0)));
    EXPECT_EQ(grid_->ColCount(), 1);
    EXPECT_TRUE(grid_->SetProperty("FixedRows", Int(0)));
    EXPECT_EQ(grid_->FixedRows(), 0);
    EXPECT_TRUE(grid_->SetProperty("Width", Int(120)));
    EXPECT_EQ(grid_->Width(), 120);
    // A property the grid does not have is answered with false; an exception is for a known name
    // with a bad value.
    EXPECT_FALSE(grid_->SetProperty("Caption", Ident("x")));

    EXPECT_TRUE(
        grid_->SetEvent("OnMouseMove", TMouseMoveEvent([](TObject*, TShiftState, int, int) {})));
    EXPECT_TRUE(grid_->OnMouseMove());
    EXPECT_THROW(grid_->SetEvent("OnDrawCell", TNotifyEvent([](TObject*) {})), ELayoutError);
    // The handler's type decides, so even an empty one of the wrong type is refused. An event the
    // grid does not know gives false, as with properties.
    EXPECT_THROW(grid_->SetEvent("OnMouseMove", TMouseEvent{}), ELayoutError);
    EXPECT_FALSE(grid_->SetEvent("OnClick", TNotifyEvent([](TObject*) {})));
}

}  // namespace
