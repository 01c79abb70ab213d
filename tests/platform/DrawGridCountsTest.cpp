#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include "../support/Rgb.h"
#include "DrawGrid.h"
#include "DrawGridWidget.h"
#include "QtBridge.h"
#include "ShownHost.h"

namespace {

constexpr int kPitch = 11;  // a 10 px cell and its line

// A grid of 10 x 10 cells in a shown window, its viewport 146 x 96 (13 x 8 whole cells), whose
// cells the handler paints red and records.
class DrawGridCounts : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = MakeHost(200, 150);
        grid_ = new TDrawGrid(host_.get());
        grid_->SetParent(host_.get());
        grid_->SetBounds(10, 10, 150, 100);
        grid_->SetDefaultColWidth(10);
        grid_->SetDefaultRowHeight(10);
        grid_->SetColCount(4);
        grid_->SetRowCount(4);
        grid_->SetOnDrawCell([this](TObject*, int col, int row, TRect rect, TGridDrawState) {
            drawn_.emplace_back(col, row);
            grid_->Canvas()->Brush()->SetColor(clRed);
            grid_->Canvas()->FillRect(rect);
        });
        ASSERT_NO_FATAL_FAILURE(ShowHost(*host_));
    }

    QAbstractScrollArea* Area() const {
        return static_cast<QAbstractScrollArea*>(NativeWidget(*grid_));
    }
    QWidget* Viewport() const { return Area()->viewport(); }

    // What the window shows now, in viewport coordinates, without painting anything again.
    QRgb OnScreen(int x, int y) const {
        QWidget* window = NativeWidget(*host_);
        const QPoint at = Viewport()->mapTo(window, QPoint(x, y));
        const QImage image = window->screen()->grabWindow(window->winId()).toImage();
        return image.pixel(at);
    }
    // Waits, generously, for the window to show colour at the middle of a cell.
    bool Shows(int col, int row, TColor colour) const {
        return QTest::qWaitFor(
            [&] { return OnScreen(col * kPitch + 5, row * kPitch + 5) == Rgb(colour); }, 5000);
    }
    std::tuple<int, int> CellAt(int x, int y) const {
        int col = 99, row = 99;
        grid_->MouseToCell(x, y, col, row);
        return {col, row};
    }

    TOwned<TPanel> host_;
    TDrawGrid* grid_ = nullptr;
    std::vector<std::tuple<int, int>> drawn_;
};

TEST_F(DrawGridCounts, ANewCountHoldsAtOnceAndCountsBelowOneAreOne) {
    struct TCase {
        int Cols, Rows, TakenCols, TakenRows;
    };
    const TCase cases[] = {
        {7, 3, 7, 3},        {1, 1, 1, 1},       {0, 0, 1, 1},
        {-5, INT_MIN, 1, 1}, {100, 50, 100, 50}, {2, 9, 2, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cols << " x " << c.Rows);
        grid_->SetColCount(c.Cols);
        grid_->SetRowCount(c.Rows);
        EXPECT_EQ(grid_->ColCount(), c.TakenCols);
        EXPECT_EQ(grid_->RowCount(), c.TakenRows);
        // The mouse maps onto the new counts before the event loop has turned.
        EXPECT_EQ(CellAt(5, 5), std::make_tuple(0, 0));
        const int lastCol = std::min(c.TakenCols, 13) - 1, lastRow = std::min(c.TakenRows, 8) - 1;
        EXPECT_EQ(CellAt(lastCol * kPitch + 5, lastRow * kPitch + 5),
                  std::make_tuple(lastCol, lastRow));
        if (c.TakenCols < 13) {
            EXPECT_EQ(CellAt(c.TakenCols * kPitch + 5, 5), std::make_tuple(-1, -1));
        }
        if (c.TakenRows < 8) {
            EXPECT_EQ(CellAt(5, c.TakenRows * kPitch + 5), std::make_tuple(-1, -1));
        }
        grid_->SetCol(-3);  // a cell asked for before the first is the first
        EXPECT_EQ(grid_->Col(), 0);
    }
}

TEST_F(DrawGridCounts, ANewCountRepaintsByItselfWithoutRefresh) {
    ASSERT_TRUE(Shows(3, 3, clRed));
    ASSERT_TRUE(Shows(5, 0, clWindow));

    grid_->SetRowCount(6);  // grow: the new rows are asked for and shown
    EXPECT_TRUE(Shows(0, 5, clRed));
    EXPECT_TRUE(Shows(3, 4, clRed));
    grid_->SetColCount(6);
    EXPECT_TRUE(Shows(5, 0, clRed));
    EXPECT_TRUE(Shows(5, 5, clRed));

    grid_->SetRowCount(2);  // shrink: what left is painted over with the grid's colour
    EXPECT_TRUE(Shows(0, 2, clWindow));
    EXPECT_TRUE(Shows(5, 5, clWindow));
    EXPECT_TRUE(Shows(5, 1, clRed));
    grid_->SetColCount(1);
    EXPECT_TRUE(Shows(1, 0, clWindow));
    EXPECT_TRUE(Shows(0, 1, clRed));
}

TEST_F(DrawGridCounts, ShrinkingKeepsTheCurrentCellAndTheScrollPositionInside) {
    const int counts[] = {20, 14, 10, 5, 1, 0, -3};
    for (const int count : counts) {
        SCOPED_TRACE(testing::Message() << "shrunk to " << count);
        grid_->SetColCount(30);
        grid_->SetRowCount(30);
        QApplication::processEvents();
        grid_->SetCol(25);
        grid_->SetRow(27);
        grid_->SetLeftCol(17);
        grid_->SetTopRow(22);
        ASSERT_EQ(std::make_tuple(grid_->LeftCol(), grid_->TopRow()), std::make_tuple(17, 22));

        grid_->SetColCount(count);
        grid_->SetRowCount(count);
        const int taken = std::max(count, 1);
        EXPECT_EQ(std::make_tuple(grid_->Col(), grid_->Row()),
                  std::make_tuple(std::min(25, taken - 1), std::min(27, taken - 1)));
        QApplication::processEvents();  // the bars come and go
        drawn_.clear();
        grid_->Refresh();
        // The cells shown start at the scroll position, which still shows the last cell.
        EXPECT_EQ(CellAt(0, 0), std::make_tuple(grid_->LeftCol(), grid_->TopRow()));
        EXPECT_NE(grid_->CellRect(taken - 1, taken - 1), TRect{});
        EXPECT_EQ(Area()->horizontalScrollBar()->value(), grid_->LeftCol());
        EXPECT_EQ(Area()->verticalScrollBar()->value(), grid_->TopRow());
        if (taken <= 8) {
            EXPECT_EQ(std::make_tuple(grid_->LeftCol(), grid_->TopRow()), std::make_tuple(0, 0));
        }
        ASSERT_FALSE(drawn_.empty());
        for (const auto& [col, row] : drawn_) {
            ASSERT_TRUE(col >= 0 && col < taken && row >= 0 && row < taken)
                << "asked to draw " << col << ", " << row;
        }
    }
}

// A refresh paints the changed cells one by one while they are few; when more than one in
// eight of the cells shown changed it paints the grid whole, and so does the next refresh, which
// finds out whether they are still as many.
TEST_F(DrawGridCounts, ARefreshWhereMostCellsChangedIsOneWholePaint) {
    constexpr int kCols = 13, kRows = 8, kShown = kCols * kRows;  // all shown whole
    grid_->SetColCount(kCols);
    grid_->SetRowCount(kRows);
    std::vector<bool> live(kShown, false);
    grid_->SetOnDrawCell([&](TObject*, int col, int row, TRect rect, TGridDrawState) {
        grid_->Canvas()->Brush()->SetColor(live[row * kCols + col] ? clRed : clWindow);
        grid_->Canvas()->FillRect(rect);
    });
    grid_->Refresh();
    auto counts = [&] { return static_cast<TDrawGridWidget*>(Area())->PaintCounts(); };

    struct TStep {
        int Changed;  // the first cells, in the order of the rows
        bool Whole;
        long long Painted;
    };
    const TStep steps[] = {
        {3, false, 3},
        {kShown, true, kShown},
        {3, true, kShown},  // after many
        {3, false, 3},
        {0, false, 0},
        {kShown / 8, false, kShown / 8},
        {kShown / 8 + 1, true, kShown},
        {0, true, kShown},
        {0, false, 0},
    };
    int n = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++n << ": " << step.Changed << " changed");
        for (int k = 0; k < step.Changed; ++k)
            live[k] = !live[k];
        const TDrawGridWidget::TPaintCounts before = counts();
        grid_->Refresh();
        EXPECT_EQ(counts().Whole - before.Whole, step.Whole ? 1 : 0);
        EXPECT_EQ(counts().Cells - before.Cells, step.Painted);
        // The window shows it at once.
        if (step.Changed > 0) {
            const int last = step.Changed - 1;
            EXPECT_EQ(OnScreen(last % kCols * kPitch + 5, last / kCols * kPitch + 5),
                      Rgb(live[last] ? clRed : clWindow));
        }
    }
}

}  // namespace
