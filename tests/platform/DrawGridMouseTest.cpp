#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "BitBtn.h"
#include "DrawGridFixture.h"
#include "ManualClock.h"

namespace {

// Whether the layer was built to route the window's mouse events while a right or middle press
// made on the grid is held (platform/qt/DrawGridMouse.cpp); where it was not, Qt's own
// behaviour stays and the tests of the routing are skipped.
#ifdef QUELLAR_ROUTE_BUTTONS
constexpr bool kRoutesButtons = true;
#else
constexpr bool kRoutesButtons = false;
#endif
constexpr const char* kNoRouting =
    "built without qt_button_down: while the press is held, Qt gives the grid the window's mouse";

// A 30 x 30 grid that does not fit its window, writing down every event it reports with the
// state the grid was in at that moment.
class DrawGridMouse : public DrawGridTest {
protected:
    void SetUp() override {
        DrawGridTest::SetUp();
        grid_->SetWidth(155);  // the thirteenth column shows in part
        grid_->SetColCount(30);
        grid_->SetRowCount(30);
        Settle();
        width_ = Viewport()->width();
        height_ = Viewport()->height();
        ASSERT_LT(PartColumn() * 11, width_);
        ASSERT_GT(PartColumn() * 11 + 10, width_);
        grid_->SetOnMouseDown([&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
            Write("down " + Name(button) + " " + Pair(x, y) +
                  (shift.count(ssDouble) ? " dbl" : ""));
        });
        grid_->SetOnMouseMove([&](TObject*, TShiftState, int x, int y) {
            Write("move " + Pair(x, y));
            int col = 0, row = 0;
            grid_->MouseToCell(x, y, col, row);
            cellsAtMoves.push_back(Pair(col, row));
        });
        grid_->SetOnMouseUp([&](TObject*, TMouseButton button, TShiftState, int x, int y) {
            Write("up " + Name(button) + " " + Pair(x, y));
        });
    }

    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    static std::string Name(TMouseButton button) {
        return button == mbLeft ? "L" : button == mbRight ? "R" : "M";
    }
    // The event, with where the grid's current cell and view were when it came.
    void Write(const std::string& event) {
        log.push_back(event);
        states.push_back("cell " + Pair(grid_->Col(), grid_->Row()) + " view " +
                         Pair(grid_->LeftCol(), grid_->TopRow()) +
                         (grid_->Focused() ? " focused" : ""));
    }
    std::string Log() const {
        std::string text;
        for (const std::string& line : log)
            text += (text.empty() ? "" : "; ") + line;
        return text;
    }
    std::string Cell() const {
        return "cell " + Pair(grid_->Col(), grid_->Row()) + " view " +
               Pair(grid_->LeftCol(), grid_->TopRow());
    }
    // A column cut off at the right edge, and a point on it.
    int PartColumn() const { return (width_ - 1) / 11; }
    QPoint OnPartColumn(int y) const { return QPoint(width_ - 2, y); }

    int width_ = 0, height_ = 0;
    std::vector<std::string> log, states, cellsAtMoves;
};

TEST_F(DrawGridMouse, LeftPressOnAPartlyShownCellScrollsItInBeforeThePressIsReported) {
    Unfocus();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, OnPartColumn(5));
    EXPECT_EQ(Log(), "down L " + Pair(width_ - 2, 5));
    EXPECT_EQ(states.at(0), "cell " + Pair(PartColumn(), 0) + " view 1,0 focused");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, OnPartColumn(5));
}

TEST_F(DrawGridMouse, LeftReleaseReportsAMoveAtItsPositionBeforeTheRelease) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(27, 16));
    EXPECT_EQ(Log(), "down L 5,5; move 27,16; up L 27,16");
    EXPECT_EQ(states.at(1), "cell 2,1 view 0,0 focused") << "the current cell followed first";
}

TEST_F(DrawGridMouse, HeldLeftTheCurrentCellFollowsAndAPartlyShownOneScrollsInBeforeTheMove) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(Viewport(), QPoint(16, 16));
    QTest::mouseMove(Viewport(), OnPartColumn(16));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(16, 16));
    ASSERT_EQ(log.size(), 5u) << Log();
    EXPECT_EQ(states[1], "cell 1,1 view 0,0 focused");
    EXPECT_EQ(states[2], "cell " + Pair(PartColumn(), 1) + " view 1,0 focused");
    // The handler maps the position against the scrolled view.
    EXPECT_EQ(cellsAtMoves[1], Pair(PartColumn() + 1, 1));
}

TEST_F(DrawGridMouse, SecondPressOfADoubleClickNeitherMovesTheCellNorReportsAMoveAtItsRelease) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    grid_->SetCol(3);
    log.clear();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_EQ(Log(), "down L 16,5 dbl; up L 16,5");
    EXPECT_EQ(Cell(), "cell 3,0 view 0,0");
}

class DrawGridOtherButton : public DrawGridMouse,
                            public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(DrawGridOtherButton, NeitherCapturesNorMovesTheCellAndItsReleaseIsReportedAnywhere) {
    const Qt::MouseButton button = GetParam();
    const std::string name = button == Qt::RightButton ? "R" : "M";
    QTest::mousePress(Viewport(), button, {}, QPoint(16, 16));
    QTest::mouseMove(Viewport(), QPoint(27, 16));
    QTest::mouseMove(Viewport(), QPoint(-20, 16));          // over the window, off the grid
    QTest::mouseMove(Viewport(), QPoint(width_ + 30, 16));  // over the scroll bar and beyond
    QTest::mouseMove(Viewport(), QPoint(27, height_ + 5));
    QTest::mouseMove(Viewport(), QPoint(28, 16));
    QTest::mouseRelease(Viewport(), button, {}, QPoint(-300, 5));  // outside the window
    EXPECT_EQ(Log(), "down " + name + " 16,16; move 27,16; move 28,16; up " + name + " -300,5");
    EXPECT_EQ(Cell(), "cell 0,0 view 0,0");
    log.clear();
    QTest::mouseMove(Viewport(), QPoint(40, 30));
    EXPECT_EQ(Log(), "move 40,30") << "hovering goes on as before";
    QTest::mouseMove(Viewport(), QPoint(41, 30));
    EXPECT_EQ(Log(), "move 40,30; move 41,30");
}

INSTANTIATE_TEST_SUITE_P(Buttons, DrawGridOtherButton,
                         ::testing::Values(Qt::RightButton, Qt::MiddleButton),
                         [](const auto& param) {
                             return std::string(param.param == Qt::RightButton ? "Right"
                                                                               : "Middle");
                         });

// The same grid with a button below it, in the same window. Its events go to the window, as
// the window system's do, so that Qt picks the widget each one reaches.
class DrawGridOtherButtonBeside : public DrawGridOtherButton {
protected:
    void SetUp() override {
        DrawGridOtherButton::SetUp();
        button_ = new TBitBtn(host_.get());
        button_->SetParent(host_.get());
        button_->SetBounds(10, 115, 75, 25);
        button_->SetOnClick([&](TObject*) { log.push_back("click"); });
        Settle();
        Move(Viewport(), QPoint(16, 16));  // where the tests press
        log.clear();
    }
    QWidget* Button() const { return NativeWidget(*button_); }
    QPoint OnButton() const { return Button()->rect().center(); }
    // Where a point of a widget lies in the viewport.
    QPoint OnViewport(const QWidget* widget, QPoint at) const {
        return Viewport()->mapFromGlobal(widget->mapToGlobal(at));
    }

    QWindow* Window() const { return NativeWidget(*host_)->windowHandle(); }
    QPoint InWindow(const QWidget* widget, QPoint at) const {
        return widget->mapTo(NativeWidget(*host_), at);
    }
    void Press(Qt::MouseButton button, const QWidget* widget, QPoint at) {
        QTest::mousePress(Window(), button, {}, InWindow(widget, at));
    }
    void Move(const QWidget* widget, QPoint at) {
        QTest::mouseMove(Window(), InWindow(widget, at));
    }
    void Release(Qt::MouseButton button, const QWidget* widget, QPoint at) {
        QTest::mouseRelease(Window(), button, {}, InWindow(widget, at));
        QApplication::processEvents();  // a release that does not reach the grid ends it later
    }

    TBitBtn* button_ = nullptr;
};

TEST_P(DrawGridOtherButtonBeside, HeldOnTheGridOtherControlsStillTakeTheirClicks) {
    if (!kRoutesButtons) GTEST_SKIP() << kNoRouting;
    const Qt::MouseButton button = GetParam();
    const std::string name = button == Qt::RightButton ? "R" : "M";
    Press(button, Viewport(), QPoint(16, 16));
    Move(Viewport(), QPoint(27, 16));
    Move(Button(), OnButton());
    Press(Qt::LeftButton, Button(), OnButton());
    Release(Qt::LeftButton, Button(), OnButton());
    EXPECT_TRUE(button_->Focused()) << "the click focused the button";
    Move(Button(), OnButton() + QPoint(1, 0));
    Move(Viewport(), QPoint(-300, 16));  // outside the window
    Move(Viewport(), QPoint(38, 16));
    Release(button, Viewport(), QPoint(-300, 5));
    EXPECT_EQ(Log(),
              "down " + name + " 16,16; move 27,16; click; move 38,16; up " + name + " -300,5");
    EXPECT_EQ(Cell(), "cell 0,0 view 0,0");
    log.clear();
    Move(Viewport(), QPoint(40, 30));
    EXPECT_EQ(Log(), "move 40,30") << "hovering goes on as before";
}

// A left press on the button holds it as Qt's own grab would: the grid hears nothing of moves
// over itself then, its own release ends its press, and the left release still clicks.
TEST_P(DrawGridOtherButtonBeside, ALeftPressOnAnotherControlKeepsItUntilTheLeftRelease) {
    if (!kRoutesButtons) GTEST_SKIP() << kNoRouting;
    const Qt::MouseButton button = GetParam();
    const std::string name = button == Qt::RightButton ? "R" : "M";
    Press(button, Viewport(), QPoint(16, 16));
    Press(Qt::LeftButton, Button(), OnButton());
    Move(Viewport(), QPoint(27, 16));
    Move(Button(), OnButton());
    Release(button, Button(), OnButton());
    const QPoint at = OnViewport(Button(), OnButton());
    EXPECT_EQ(Log(), "down " + name + " 16,16; up " + name + " " + Pair(at.x(), at.y()));
    Release(Qt::LeftButton, Button(), OnButton());
    EXPECT_EQ(log.back(), "click");
    log.clear();
    Move(Viewport(), QPoint(40, 30));
    EXPECT_EQ(Log(), "move 40,30") << "hovering goes on as before";
}

TEST_P(DrawGridOtherButtonBeside, ALeftPressOnTheGridMeanwhileCapturesAsEver) {
    const Qt::MouseButton button = GetParam();
    const std::string name = button == Qt::RightButton ? "R" : "M";
    Press(button, Viewport(), QPoint(16, 16));
    Press(Qt::LeftButton, Viewport(), QPoint(27, 16));
    Move(Button(), OnButton());
    Release(Qt::LeftButton, Button(), OnButton());
    Move(Button(), OnButton() + QPoint(1, 0));
    Release(button, Viewport(), QPoint(38, 16));
    const std::string at =
        Pair(OnViewport(Button(), OnButton()).x(), OnViewport(Button(), OnButton()).y());
    // QTest moves the pointer to where it presses or releases first.
    EXPECT_EQ(Log(), "down " + name + " 16,16; move 27,16; down L 27,16; move " + at + "; move " +
                         at + "; up L " + at + "; move 38,16; up " + name + " 38,16");
    EXPECT_EQ(Cell(), "cell 2,1 view 0,0");
    EXPECT_TRUE(grid_->Focused());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DrawGridOtherButtonBeside,
                         ::testing::Values(Qt::RightButton, Qt::MiddleButton),
                         [](const auto& param) {
                             return std::string(param.param == Qt::RightButton ? "Right"
                                                                               : "Middle");
                         });

TEST_F(DrawGridMouse, HeldLeftMovesAnywhereAreReportedAndMapToTheCellsThatWouldLieThere) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(Viewport(), QPoint(width_ + 30, 5));
    QTest::mouseMove(Viewport(), QPoint(5, height_ + 30));
    QTest::mouseMove(Viewport(), QPoint(-10, 5));
    QTest::mouseMove(Viewport(), QPoint(11 * 40, 5));  // past the last column
    ASSERT_EQ(cellsAtMoves.size(), 4u) << Log();
    EXPECT_EQ(cellsAtMoves[0], Pair((width_ + 30) / 11, 0));
    EXPECT_EQ(cellsAtMoves[1], Pair(0, (height_ + 30) / 11));
    EXPECT_EQ(cellsAtMoves[2], "-1,-1");
    EXPECT_EQ(cellsAtMoves[3], "-1,-1");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

// The same grid on a clock the test moves: the autoscroll's steps come exactly on their beat,
// with no move reported for them. (That the grid scrolls on the system clock too is a test of
// the clock's.)
class DrawGridMouseOnManualClock : public DrawGridMouse {
protected:
    TManualClock clock_;  // made before SetUp builds the grid, so the grid takes it
};

TEST_F(DrawGridMouseOnManualClock, HeldPastTheRightEdgeTheCellStepsOncePer60MsUntilTheRelease) {
    const int lastWhole = PartColumn() - 1;
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(11 * lastWhole + 5, 5));
    QTest::mouseMove(Viewport(), QPoint(width_ + 20, 5));
    clock_.Advance(59);
    EXPECT_EQ(grid_->LeftCol(), 0) << "no step before 60 ms";
    clock_.Advance(1);
    EXPECT_EQ(grid_->LeftCol(), 1);
    clock_.Advance(3 * 60);
    EXPECT_EQ(grid_->LeftCol(), 4) << "one step per 60 ms";
    EXPECT_EQ(grid_->Col(), 4 + lastWhole) << "the cell keeps at the edge";
    clock_.Pass(10 * 60);  // the GUI thread busy: the steps missed are not made up
    clock_.Advance(0);
    EXPECT_EQ(grid_->LeftCol(), 5);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(width_ + 20, 5));
    clock_.Advance(10 * 60);
    EXPECT_EQ(grid_->LeftCol(), 5) << "the steps end with the release";
    EXPECT_EQ(Log(), "down L " + Pair(11 * lastWhole + 5, 5) + "; move " + Pair(width_ + 20, 5) +
                         "; move " + Pair(width_ + 20, 5) + "; up L " + Pair(width_ + 20, 5));
}

TEST_F(DrawGridMouse, KeysMoveTheCurrentCellAndTheViewAndTheFocusFrameGoesWithIt) {
    Focus();
    const int page = grid_->VisibleRowCount(), cols = grid_->VisibleColCount();
    struct TKeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string expected;
    };
    const TKeyCase cases[] = {
        {Qt::Key_Right, {}, "cell 1,0 view 0,0"},
        {Qt::Key_Down, {}, "cell 1,1 view 0,0"},
        {Qt::Key_End, {}, "cell 29,1 view " + Pair(30 - cols, 0)},
        {Qt::Key_Left, {}, "cell 28,1 view " + Pair(30 - cols, 0)},
        {Qt::Key_Home, {}, "cell 0,1 view 0,0"},
        {Qt::Key_PageDown,
         {},
         "cell 0," + std::to_string(1 + page) + " view 0," + std::to_string(page)},
        {Qt::Key_PageUp, {}, "cell 0,1 view 0,0"},
        {Qt::Key_End, Qt::ControlModifier, "cell 29,29 view " + Pair(30 - cols, 30 - page)},
        {Qt::Key_Up, {}, "cell 29,28 view " + Pair(30 - cols, 30 - page)},
        {Qt::Key_Home, Qt::ControlModifier, "cell 0,0 view 0,0"},
        {Qt::Key_Up, {}, "cell 0,0 view 0,0"},
    };
    for (const TKeyCase& c : cases) {
        QTest::keyClick(Area(), c.key, c.modifiers);
        EXPECT_EQ(Cell(), c.expected) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    EXPECT_TRUE(grid_->Focused());
    EXPECT_TRUE(log.empty()) << "keys report no mouse events";

    QTest::keyClick(Area(), Qt::Key_Right);
    QTest::keyClick(Area(), Qt::Key_Down);
    const TShot shot = Grab();
    EXPECT_NE(shot.At(11, 11), Rgb(clWindow)) << "the frame moved to cell 1,1";
    EXPECT_EQ(shot.At(0, 0), Rgb(clWindow)) << "and left cell 0,0";
}

TEST_F(DrawGridMouse, WheelMovesTheCurrentCellANotchAtATime) {
    auto turn = [&](QPoint angle) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    };
    const int page = grid_->VisibleRowCount();
    turn({0, -120});
    EXPECT_EQ(Cell(), "cell 0,1 view 0,0");
    turn({0, -120 * page});
    EXPECT_EQ(Cell(), "cell 0," + std::to_string(1 + page) + " view 0,2");
    turn({0, 60});
    turn({0, 60});
    EXPECT_EQ(Cell(), "cell 0," + std::to_string(page) + " view 0,2");
    turn({-120, 0});
    EXPECT_EQ(Cell(), "cell 1," + std::to_string(page) + " view 0,2");
    EXPECT_TRUE(log.empty());
}

// OnMouseWheel hears a vertical turn first, with the keys held and the pointer's position; a
// turn it handles moves nothing, one it leaves moves the current cell as before. A sideways turn
// is not offered.
TEST_F(DrawGridMouse, OnMouseWheelHearsATurnFirstAndOneItHandlesMovesNothing) {
    std::vector<std::string> heard;
    grid_->SetOnMouseWheel(
        [&](TObject* sender, TShiftState shift, int delta, int x, int y, bool& handled) {
            EXPECT_EQ(sender, grid_);
            heard.push_back(std::to_string(delta) + " at " + std::to_string(x) + "," +
                            std::to_string(y) + (shift.count(ssCtrl) ? " ctrl" : ""));
            handled = shift.count(ssCtrl) != 0;
        });
    auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at(27, 16);
        QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    };
    turn({0, -120}, Qt::ControlModifier);
    EXPECT_EQ(Cell(), "cell 0,0 view 0,0") << "handled";
    turn({0, -120}, Qt::NoModifier);
    EXPECT_EQ(Cell(), "cell 0,1 view 0,0") << "left to the grid";
    turn({-120, 0}, Qt::ControlModifier);
    EXPECT_EQ(Cell(), "cell 1,1 view 0,0") << "sideways";
    EXPECT_EQ(heard, (std::vector<std::string>{"-120 at 27,16 ctrl", "-120 at 27,16"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawGridMouse, AMoveWithNoButtonHeldEndsAPressWhoseReleaseNeverCame) {
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const QPointF at(16, 5);
    QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    EXPECT_EQ(Log(), "down R 5,5; up R 16,5; move 16,5");
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(16, 5));  // for QTest's sake
    EXPECT_EQ(log.size(), 3u) << "the late release is not the grid's any more";
}

TEST_F(DrawGridMouse, AReleaseQtHandsToAnotherWidgetOrDropsStillEndsAPressMadeOnTheGrid) {
    // Qt gives a release to the widget holding its grab, or to a popup: here the host's.
    QTest::mousePress(Viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QWidget* other = NativeWidget(*host_);
    QTest::mouseRelease(other, Qt::MiddleButton, {}, Viewport()->mapTo(other, QPoint(27, 5)));
    QApplication::processEvents();
    EXPECT_EQ(Log(), "down M 5,5; up M 27,5");
    QTest::mouseMove(Viewport(), QPoint(38, 5));
    EXPECT_EQ(Log(), "down M 5,5; up M 27,5; move 38,5") << "no second release";

    // A release after a press that closed a popup reaches the window, and no widget.
    log.clear();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const QPointF at = Viewport()->mapTo(other, QPointF(16, 5));
    QMouseEvent release(QEvent::MouseButtonRelease, at, other->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(other->windowHandle(), &release);
    QApplication::processEvents();
    EXPECT_EQ(Log(), "down R 5,5; up R 16,5");
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(16, 5));  // for QTest's sake
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
