// Zoom: the cell sizes the field goes through, and the window's keys and Ctrl+wheel with them.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GridView.h"
#include "MainWindowFixture.h"
#include "Zoom.h"

namespace {

constexpr int kSteps[] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40};

// What the screen shows at the scales a desktop offers, worked out by hand: each step's cell
// and the line between cells in device pixels, each the nearest whole number (a half rounds
// up), and how many of the largest field's 100 columns the first window shows whole at the
// smallest step, its grid 447 layout pixels wide.
struct TOnScreen {
    double scale;
    int line;
    int cells[std::size(kSteps)];
    int smallestCols;
};
constexpr TOnScreen kOnScreen[] = {
    {1.0, 1, {3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40}, 100},
    {1.25, 1, {4, 5, 6, 8, 10, 13, 15, 20, 25, 30, 40, 50}, 100},
    {1.5, 2, {5, 6, 8, 9, 12, 15, 18, 24, 30, 36, 48, 60}, 96},  // 670 px, 7 a column
    {2.0, 2, {6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 64, 80}, 100},
};

const TOnScreen* OnScreenAt(double scale) {
    for (const TOnScreen& screen : kOnScreen)
        if (std::abs(screen.scale - scale) < 1e-9) return &screen;
    return nullptr;
}

// At every scale a desktop offers, each step is another size on the screen than the one before,
// and no step is more than a third larger than the one before it.
TEST(ZoomSteps, EveryStepDiffersOnTheScreenAtEveryScaleAndNoneJumps) {
    ASSERT_TRUE(std::equal(std::begin(kZoomSteps), std::end(kZoomSteps), std::begin(kSteps),
                           std::end(kSteps)));
    for (const TOnScreen& screen : kOnScreen) {
        const double scale = screen.scale;
        EXPECT_EQ(DeviceLength(1, scale), screen.line) << "the line at " << scale;
        int previous = 0;
        for (size_t i = 0; i < std::size(kSteps); ++i) {
            const int step = kSteps[i];
            const int device = DeviceLength(step, scale);
            EXPECT_EQ(device, screen.cells[i]) << step << " at " << scale;
            EXPECT_GT(device, previous) << step << " at " << scale;
            EXPECT_LE(std::abs(device - step * scale), 0.5) << step << " at " << scale;
            previous = device;
        }
    }
    for (auto step = std::begin(kZoomSteps) + 1; step != std::end(kZoomSteps); ++step)
        EXPECT_LE(3 * *step, 4 * *(step - 1)) << *step;
    EXPECT_EQ(kZoomSteps[0], 3);
    EXPECT_EQ(*(std::end(kZoomSteps) - 1), 40);
}

TEST(ZoomSteps, ASizeMovesAlongTheTableAndStopsAtItsEnds) {
    struct TCase {
        int size, steps, zoomed;
    };
    const TCase cases[] = {
        {10, 1, 12}, {10, -1, 8},  {10, 3, 20},  {10, -5, 3}, {10, 0, 10}, {3, -1, 3},
        {40, 1, 40}, {10, 99, 40}, {10, -99, 3}, {7, 1, 8},   {7, -1, 6},  {1, 1, 3},
        {1, -1, 1},  {50, -1, 40}, {50, 1, 50},  {12, -2, 8},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ZoomedCellSize(c.size, c.steps), c.zoomed) << c.size << " by " << c.steps;
}

// The window, active, with the grid focused, on the largest field.
class Zoom : public FocusedGridWindow {
protected:
    void SetUp() override {
        FocusedGridWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        form->WSizeEdit->SetValue(50);
        form->HSizeEdit->SetValue(100);
        ASSERT_EQ(form->LifeGrid->ColCount(), 100);
        ASSERT_EQ(form->LifeGrid->RowCount(), 50);
    }
    TDrawGrid* Grid() const { return form->LifeGrid; }
    QWidget* Viewport() const { return GridViewport(); }
    double Scale() const { return Viewport()->devicePixelRatioF(); }
    // What this run's scale shows; a scale without sizes worked out for it fails the test.
    const TOnScreen& OnScreen() const {
        const TOnScreen* screen = OnScreenAt(Scale());
        EXPECT_NE(screen, nullptr) << "no sizes worked out for a scale of " << Scale();
        return screen ? *screen : kOnScreen[0];
    }
    int Size() const { return Grid()->DefaultColWidth(); }

    void Key(Qt::Key key, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : Native(Grid()), key, Qt::ControlModifier);
    }
    // A turn of the wheel at a point of the viewport, in eighths of a degree.
    void Wheel(QPoint at, int turn, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWheelEvent wheel(QPointF(at), Viewport()->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, turn), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    }
    // The middle of a shown cell in the device pixels the grid measures in, as in a grab of
    // the viewport.
    QPoint DeviceMiddle(int col, int row) const {
        const TRect r = Grid()->CellRect(col, row);
        EXPECT_GT(r.Width(), 0) << "cell " << col << "," << row << " is shown";
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The same in the viewport's own (layout) pixels, where the mouse and the wheel are sent.
    QPoint Middle(int col, int row) const {
        const QPoint device = DeviceMiddle(col, row);
        return QPoint(static_cast<int>(std::lround(device.x() / Scale())),
                      static_cast<int>(std::lround(device.y() / Scale())));
    }
    // The cell under a point of the viewport, found in the device pixel the point falls in.
    std::string CellAt(QPoint at) const {
        int col = -1, row = -1;
        Grid()->MouseToCell(static_cast<int>(std::floor(at.x() * Scale())),
                            static_cast<int>(std::floor(at.y() * Scale())), col, row);
        return std::to_string(col) + "," + std::to_string(row);
    }
    bool Live(int col, int row) const { return TMainFormProbe::Cells(*form)[row + 1][col + 1]; }
    std::vector<std::string> LiveCells() const {
        std::vector<std::string> live;
        for (int row = 0; row < 50; ++row)
            for (int col = 0; col < 100; ++col)
                if (Live(col, row)) live.push_back(std::to_string(col) + "," + std::to_string(row));
        return live;
    }
};

// Every step, at the scale the test runs at: each shown cell is as wide and as tall as the
// others and they repeat at one pitch, and the screen shows one line between them, as wide as
// a layout pixel rounds to.
TEST_F(Zoom, EveryStepHasOnePitchAndOneLineWidthAcrossTheGrid) {
    std::vector<int> sizes;
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Minus);
    const TOnScreen& screen = OnScreen();
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < 14; ++i) {
        if (sizes.empty() || sizes.back() != Size()) sizes.push_back(Size());
        const auto step = std::find(std::begin(kSteps), std::end(kSteps), Size());
        ASSERT_NE(step, std::end(kSteps)) << "size " << Size();
        const int cell = screen.cells[step - std::begin(kSteps)], line = screen.line;
        const int pitch = cell + line;
        const int cols = Grid()->VisibleColCount(), rows = Grid()->VisibleRowCount();
        ASSERT_GT(cols, 0);
        for (int j = 0; j < rows; ++j)
            for (int i2 = 0; i2 < cols; ++i2) {
                const TRect r = Grid()->CellRect(Grid()->LeftCol() + i2, Grid()->TopRow() + j);
                ASSERT_EQ(r, (TRect{i2 * pitch, j * pitch, i2 * pitch + cell, j * pitch + cell}))
                    << "size " << Size() << ", cell " << i2 << "," << j;
            }
        // Row 1 of the screen, past the current cell: the cells' background, then the line.
        const QImage shot = Viewport()->grab().toImage();
        const int y = pitch + cell / 2;
        for (int i2 = 1; i2 < cols; ++i2) {
            const int left = i2 * pitch;
            ASSERT_EQ(shot.pixel(left, y), Rgb(clWindow)) << "size " << Size() << ", col " << i2;
            ASSERT_EQ(shot.pixel(left + cell - 1, y), Rgb(clWindow)) << "size " << Size();
            for (int k = 0; k < line && left + cell + k < shot.width(); ++k)
                ASSERT_NE(shot.pixel(left + cell + k, y), Rgb(clWindow)) << "size " << Size();
        }
        Key(Qt::Key_Plus);
    }
    EXPECT_EQ(sizes, std::vector<int>(std::begin(kSteps), std::end(kSteps)));
}

// Ctrl with the wheel zooms a step a notch, a notch away from the user in, and the cell under
// the pointer stays under it wherever the view can scroll so; half notches add up.
TEST_F(Zoom, CtrlWheelZoomsAStepANotchAndKeepsTheCellUnderThePointer) {
    Grid()->SetLeftCol(30);
    Grid()->SetTopRow(12);
    // Cells counted from the first one shown, the view's start moving with each zoom.
    struct TCase {
        int col, row, turn, size;
    };
    const TCase cases[] = {
        {10, 8, 120, 12}, {5, 6, 240, 20},  {8, 9, -120, 16},
        {3, 2, 360, 32},  {4, 5, -240, 20}, {10, 10, -120, 16},
    };
    for (const TCase& c : cases) {
        const int col = Grid()->LeftCol() + c.col, row = Grid()->TopRow() + c.row;
        const std::string cell = std::to_string(col) + "," + std::to_string(row);
        const QPoint at = Middle(col, row) + QPoint(1, -1);
        ASSERT_EQ(CellAt(at), cell);
        Wheel(at, c.turn);
        EXPECT_EQ(Size(), c.size);
        EXPECT_EQ(CellAt(at), cell) << "after a turn of " << c.turn << " to " << c.size;
    }
    const QPoint half = Middle(Grid()->LeftCol() + 5, Grid()->TopRow() + 5);
    Wheel(half, 60);
    EXPECT_EQ(Size(), 16) << "half a notch";
    Wheel(half, 60);
    EXPECT_EQ(Size(), 20) << "the other half";

    // Where the view cannot scroll so, it goes as far as it can: to the end of its range,
    // which is the grid's start where the whole field is shown.
    Grid()->SetLeftCol(99);
    Grid()->SetTopRow(49);
    Wheel(Middle(99, 49), -120 * 9);
    EXPECT_EQ(Size(), 3);
    EXPECT_EQ(Grid()->LeftCol(), 100 - OnScreen().smallestCols);
    EXPECT_EQ(Grid()->TopRow(), 0);
}

TEST_F(Zoom, TheWheelWithoutCtrlStillMovesTheCurrentCellAndKeepsTheSize) {
    Wheel(Middle(3, 3), -120, Qt::NoModifier);
    EXPECT_EQ(Size(), 10);
    EXPECT_EQ(Grid()->Row(), 1);
}

// The keys zoom around the current cell, which stays shown whole, also beside a scroll bar the
// new size brings, from the grid or from a size edit; Ctrl+0 goes back to the layout's size.
TEST_F(Zoom, TheKeysZoomAndKeepTheCurrentCellInViewFromAnyControl) {
    QTest::keyClick(Native(Grid()), Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Native(Grid()), Qt::Key_Left);
    ASSERT_EQ(Grid()->Col(), 96);
    ASSERT_EQ(Grid()->Row(), 49);
    auto expectWholeCurrentCell = [&](const std::string& after) {
        const TRect r = Grid()->CellRect(Grid()->Col(), Grid()->Row());
        EXPECT_GT(r.Width(), 0) << after;
        EXPECT_LE(r.Right, static_cast<int>(Viewport()->width() * Scale())) << after;
        EXPECT_LE(r.Bottom, static_cast<int>(Viewport()->height() * Scale())) << after;
    };
    const std::vector<std::pair<Qt::Key, int>> presses{
        {Qt::Key_Plus, 12}, {Qt::Key_Equal, 16}, {Qt::Key_Plus, 20}, {Qt::Key_Plus, 24},
        {Qt::Key_Plus, 32}, {Qt::Key_Plus, 40},  {Qt::Key_Plus, 40}, {Qt::Key_Minus, 32},
        {Qt::Key_0, 10},    {Qt::Key_Minus, 8},  {Qt::Key_Minus, 6}, {Qt::Key_Minus, 5},
        {Qt::Key_Minus, 4}, {Qt::Key_Minus, 3},  {Qt::Key_Minus, 3}, {Qt::Key_0, 10},
    };
    for (const auto& [key, size] : presses) {
        const std::string name = QKeySequence(key | Qt::ControlModifier).toString().toStdString();
        Key(key);
        // As the user sees it: a scroll bar the new size calls for is laid out by then.
        QApplication::processEvents();
        EXPECT_EQ(Size(), size) << name;
        EXPECT_EQ(Grid()->DefaultRowHeight(), size) << name;
        expectWholeCurrentCell(name);
    }

    // Zoomed in about the middle of the view, the cell there keeps its place.
    Grid()->SetCol(Grid()->LeftCol() + 20);
    Grid()->SetRow(Grid()->TopRow() + 20);
    const QPoint at = Middle(Grid()->Col(), Grid()->Row());
    Key(Qt::Key_Plus);
    EXPECT_EQ(CellAt(at), std::to_string(Grid()->Col()) + "," + std::to_string(Grid()->Row()));

    QWidget* edit = Native(form->WSizeEdit);
    form->WSizeEdit->SetFocus();
    Key(Qt::Key_Minus, edit);
    EXPECT_EQ(Size(), 10) << "from a size edit";
    EXPECT_EQ(form->WSizeEdit->Text(), "50");
}

// At the smallest step the largest field is shown whole in the window at its first size; at
// a scale of 1.5 all but four of its columns are, and it scrolls by those.
TEST_F(Zoom, TheSmallestStepShowsTheLargestFieldWholeInTheFirstWindow) {
    ASSERT_EQ(form->ClientWidth(), 643);
    ASSERT_EQ(form->ClientHeight(), 553);
    const int cols = OnScreen().smallestCols;
    EXPECT_LT(Grid()->VisibleColCount(), 100);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Minus);
    QApplication::processEvents();  // a scroll bar that comes is laid out by then
    ASSERT_EQ(Size(), 3);
    EXPECT_EQ(Grid()->VisibleColCount(), cols);
    EXPECT_EQ(Grid()->VisibleRowCount(), 50);
    const auto* area = static_cast<QAbstractScrollArea*>(Native(Grid()));
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), cols < 100);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    const TRect last = Grid()->CellRect(cols - 1, 49);
    EXPECT_GT(last.Width(), 0);
    EXPECT_LE(last.Right, static_cast<int>(Viewport()->width() * Scale()));
}

// A stroke after a zoom toggles the cells it moved over at the new size (the press, as ever,
// none), and a click one cell.
TEST_F(Zoom, PaintingAfterAZoomTogglesTheCellsUnderThePointer) {
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    ASSERT_EQ(Size(), 16);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, Middle(2, 1));
    for (int col = 3; col <= 5; ++col)
        QTest::mouseMove(Viewport(), Middle(col, 1) + QPoint(7, 7));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Middle(5, 1) + QPoint(7, 7));
    EXPECT_EQ(LiveCells(), (std::vector<std::string>{"3,1", "4,1", "5,1"}));

    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Minus);
    ASSERT_EQ(Size(), 5);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Middle(30, 20));
    EXPECT_EQ(LiveCells(), (std::vector<std::string>{"3,1", "4,1", "5,1", "30,20"}));
    const QImage shot = Viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(DeviceMiddle(4, 1)), Rgb(form->CellColorBox->Selected()));
}

// A paste goes to the current cell a click at the zoomed size made current; a drop to the cell
// under it.
TEST_F(Zoom, APasteOrADropAtAZoomedCellGoesToThatCell) {
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Plus);
    ASSERT_EQ(Size(), 20);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Middle(6, 4));
    ASSERT_EQ(LiveCells(), std::vector<std::string>{"6,4"});
    QGuiApplication::clipboard()->setText("x = 2, y = 1\n2o!\n");
    QTest::keyClick(Native(Grid()), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LiveCells(), (std::vector<std::string>{"6,4", "7,4"}));

    Key(Qt::Key_Minus);
    auto text = std::make_unique<QMimeData>();
    text->setText("x = 1, y = 2\no$o!\n");
    DragAndDrop(Viewport(), text.get(), Middle(9, 2) + QPoint(5, 5));
    EXPECT_EQ(LiveCells(), (std::vector<std::string>{"9,2", "9,3", "6,4", "7,4"}));
}

// Ctrl+0 after any zooming shows exactly what the window showed before it.
TEST_F(Zoom, CtrlZeroGivesBackTheLayoutsPixelsExactly) {
    form->WSizeEdit->SetValue(10);
    form->HSizeEdit->SetValue(10);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellCentre(7, 8));
    QApplication::processEvents();
    const QImage before = Grab();
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    Wheel(CellCentre(5, 5), 240);
    Key(Qt::Key_Minus);
    ASSERT_NE(Size(), 10);
    ASSERT_NE(Grab(), before);
    Key(Qt::Key_0);
    EXPECT_EQ(Size(), 10);
    EXPECT_EQ(Grid()->DefaultRowHeight(), 10);
    EXPECT_TRUE(Grab() == before) << "the window as it was before the zoom";
}

}  // namespace
