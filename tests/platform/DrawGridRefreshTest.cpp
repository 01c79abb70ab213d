// A refresh paints only the cells whose look changed, and the screen then holds exactly what a
// whole repaint would paint, whatever happened before it.
#include <functional>
#include <string>
#include <vector>

#include "DrawGridFixture.h"
#include "DrawGridWidget.h"

namespace {

// What the owner paints into a cell.
enum class TLook {
    Background,  // nothing: the grid's own fill shows
    Red,         // the whole cell
    Corner,      // a blue square in its top-left corner: several fills in one cell
    RedCorner,   // the same fills, the square red
    Spill,       // green over the cell and 3 pixels into the next ones
    Refreshes,   // red, and a refresh of the grid from inside the drawing
};

constexpr int kCols = 30, kRows = 20;

class DrawGridRefreshTest : public DrawGridTest {
protected:
    void SetUp() override {
        DrawGridTest::SetUp();
        grid_->SetColCount(kCols);
        grid_->SetRowCount(kRows);
        grid_->SetOnDrawCell([this](TObject*, int col, int row, TRect rect, TGridDrawState) {
            ++drawn_;
            TCanvas* canvas = grid_->Canvas();
            auto fill = [canvas](TColor colour, TRect r) {
                canvas->Brush()->SetColor(colour);
                canvas->FillRect(r);
            };
            switch (looks_[row * kCols + col]) {
                case TLook::Background:
                    fill(clWindow, rect);
                    break;
                case TLook::Red:
                    fill(clRed, rect);
                    break;
                case TLook::Corner:
                    fill(clYellow, rect);
                    fill(clBlue, TRect{rect.Left, rect.Top, rect.Left + 4, rect.Top + 4});
                    break;
                case TLook::RedCorner:
                    fill(clYellow, rect);
                    fill(clRed, TRect{rect.Left, rect.Top, rect.Left + 4, rect.Top + 4});
                    break;
                case TLook::Spill:
                    fill(clGreen, TRect{rect.Left, rect.Top, rect.Right + 3, rect.Bottom + 3});
                    break;
                case TLook::Refreshes:
                    fill(clRed, rect);
                    grid_->Refresh();
                    break;
            }
        });
        Settle();
        grid_->Refresh();
    }

    void Set(int col, int row, TLook look) { looks_[row * kCols + col] = look; }
    TDrawGridWidget::TPaintCounts Counts() const {
        return static_cast<TDrawGridWidget*>(NativeWidget(*grid_))->PaintCounts();
    }
    // The visible cells, partly shown ones included, as the grid counts them.
    int Shown() const {
        const int cols = (Viewport()->width() + 10) / 11, rows = (Viewport()->height() + 10) / 11;
        return std::min(cols, kCols - grid_->LeftCol()) * std::min(rows, kRows - grid_->TopRow());
    }

    // The screen as Refresh left it, against the screen after a whole repaint.
    void ExpectScreenIsWholeRepaint(const std::string& step) {
        const QImage refreshed = Screen().Image;
        Viewport()->repaint();
        const QImage whole = Screen().Image;
        ASSERT_EQ(refreshed.size(), whole.size()) << step;
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += refreshed.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels that differ from a whole repaint after: " << step;
    }

    // Each kind of change in turn, each followed by a refresh, in a grid of cells size pixels
    // square.
    void RunEachKindOfChange(int size);

    std::vector<TLook> looks_ = std::vector<TLook>(kCols * kRows, TLook::Background);
    int drawn_ = 0;
};

TEST_F(DrawGridRefreshTest, PaintsOnlyTheCellsWhoseLookChangedAndDrawsEveryVisibleCell) {
    const TDrawGridWidget::TPaintCounts before = Counts();
    drawn_ = 0;
    grid_->Refresh();
    EXPECT_EQ(Counts().Cells, before.Cells) << "nothing changed, nothing is painted";
    EXPECT_EQ(drawn_, Shown()) << "every visible cell is drawn all the same";

    for (const auto& [col, row] : {std::pair{3, 1}, {4, 1}, {7, 5}, {0, 6}})
        Set(col, row, TLook::Red);
    drawn_ = 0;
    grid_->Refresh();
    EXPECT_EQ(Counts().Cells - before.Cells, 4);
    EXPECT_EQ(Counts().Whole, before.Whole);
    EXPECT_EQ(drawn_, Shown());
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("four cells turned red"));

    // A cell past the view changes nothing on the screen.
    const long long cells = Counts().Cells;
    Set(kCols - 1, kRows - 1, TLook::Red);
    grid_->Refresh();
    EXPECT_EQ(Counts().Cells, cells);
}

TEST_F(DrawGridRefreshTest, TheScreenIsAWholeRepaintAfterEachKindOfChange) {
    RunEachKindOfChange(10);
}

// The same with the cells zoomed to other sizes, the smallest a fill of the owner's spills from.
class DrawGridRefreshAtZoom : public DrawGridRefreshTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(DrawGridRefreshAtZoom, TheScreenIsAWholeRepaintAfterEachKindOfChange) {
    grid_->SetDefaultColWidth(GetParam());
    grid_->SetDefaultRowHeight(GetParam());
    grid_->Refresh();
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("zoomed"));
    RunEachKindOfChange(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CellSizes, DrawGridRefreshAtZoom, ::testing::Values(3, 6, 16, 40));

void DrawGridRefreshTest::RunEachKindOfChange(int size) {
    QWidget* area = NativeWidget(*grid_);
    struct TStep {
        const char* Name;
        std::function<void()> Change;
    };
    const std::vector<TStep> steps{
        {"cells changed", [&] { Set(2, 2, TLook::Red), Set(3, 2, TLook::Red); }},
        {"a cell back to the background", [&] { Set(2, 2, TLook::Background); }},
        {"a cell of several fills", [&] { Set(5, 3, TLook::Corner); }},
        {"it again, unchanged", [] {}},
        {"another colour in one of its fills", [&] { Set(5, 3, TLook::RedCorner); }},
        {"that colour back", [&] { Set(5, 3, TLook::Corner); }},
        {"it red", [&] { Set(5, 3, TLook::Red); }},
        {"the current cell red, focused", [&] { Focus(), Set(0, 0, TLook::Red); }},
        {"the current cell moved by a key", [&] { QTest::keyClick(area, Qt::Key_Right); }},
        {"the current cell back to the background", [&] { Set(1, 0, TLook::Background); }},
        {"the current cell red, unfocused", [&] { Unfocus(), Set(1, 0, TLook::Red); }},
        {"focused, nothing else", [&] { Focus(); }},
        {"unfocused, nothing else", [&] { Unfocus(); }},
        {"scrolled by keys", [&] { Focus(), QTest::keyClick(area, Qt::Key_End); }},
        {"a cell changed after the scroll", [&] { Set(grid_->LeftCol() + 1, 1, TLook::Red); }},
        {"scrolled back", [&] { QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier); }},
        {"the grid made larger", [&] { grid_->SetBounds(10, 10, 180, 130); }},
        {"a cell changed in the larger grid", [&] { Set(14, 10, TLook::Red); }},
        {"the grid made smaller", [&] { grid_->SetBounds(10, 10, 90, 60); }},
        {"fewer columns", [&] { grid_->SetColCount(4); }},
        {"more columns again", [&] { grid_->SetColCount(kCols); }},
        {"another background colour", [&] { grid_->SetColor(clSilver); }},
        {"a cell changed on it", [&] { Set(3, 3, TLook::Red); }},
        {"a handler that paints outside its cell", [&] { Set(1, 1, TLook::Spill); }},
        {"it again", [] {}},
        {"its neighbour changed", [&] { Set(2, 1, TLook::Red); }},
        {"no more spilling", [&] { Set(1, 1, TLook::Background); }},
        {"a cell changed after it", [&] { Set(0, 2, TLook::Red); }},
        {"larger cells",
         [&] { grid_->SetDefaultColWidth(size + 6), grid_->SetDefaultRowHeight(size + 6); }},
        {"a cell changed at that size", [&] { Set(1, 2, TLook::Red); }},
        {"wider cells only", [&] { grid_->SetDefaultColWidth(size + 9); }},
        {"the size again",
         [&] { grid_->SetDefaultColWidth(size), grid_->SetDefaultRowHeight(size); }},
        {"a cell changed after it", [&] { Set(2, 2, TLook::Corner); }},
    };
    // No event loop between a change and the refresh: what Qt would paint later is not there to
    // hide what the refresh left.
    for (const TStep& step : steps) {
        step.Change();
        grid_->Refresh();
        ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint(step.Name));
    }
}

// A part of the viewport painted again by Qt (an expose, a window over it gone) leaves the
// cells outside that part as they were: a refresh still knows what they show.
TEST_F(DrawGridRefreshTest, APartialPaintKeepsWhatTheRestShows) {
    Set(1, 1, TLook::Red);
    Set(6, 4, TLook::Red);
    grid_->Refresh();
    Set(1, 1, TLook::Corner);  // changed, but only a part is painted, and not with this cell
    Viewport()->repaint(QRect(44, 22, 33, 22));  // columns 4 to 6 and rows 2 and 3, whole
    Set(1, 1, TLook::Red);
    const long long cells = Counts().Cells;
    grid_->Refresh();
    EXPECT_EQ(Counts().Cells, cells) << "the cells outside the part still show what they did";
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("a partial paint"));

    // A cell cut by the part is no longer known, and painted again.
    Viewport()->repaint(QRect(5, 5, 10, 10));
    const long long afterPart = Counts().Cells;
    grid_->Refresh();
    EXPECT_EQ(Counts().Cells - afterPart, 4) << "the four cells the part cut";
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("a cell cut by a partial paint"));
}

// A handler that refreshes the grid while its cells are drawn gets a paint after this one, and
// the canvas it draws on stays its own meanwhile.
TEST_F(DrawGridRefreshTest, ARefreshFromInsideTheDrawingWaitsForTheNextPaint) {
    Set(2, 2, TLook::Refreshes);
    Set(3, 2, TLook::Corner);
    grid_->Refresh();
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("a refresh from inside a refresh"));
    Viewport()->repaint();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectScreenIsWholeRepaint("a refresh from inside a paint"));
}

}  // namespace
