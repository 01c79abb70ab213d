/*
 * Checks where panels end up when their parent lays them out by alignment and by anchors, and when
 * a splitter between them is dragged. The layout tests build a bevel-free host, add children
 * through one helper, resize the host and compare exact rectangles, so no window has to be shown.
 * The splitter tests show their host first, because they send mouse events to the native widget of
 * the bar, then read the new widths back from the panels. Rectangles are left, top, right, bottom,
 * with right and bottom one past the last pixel.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "Panel.h"
#include "QtBridge.h"
#include "Splitter.h"

namespace {

// A host panel without bevels, so aligned children share the whole of it.
struct THost {
    // Declared before the reference below: members are initialised in declaration order, and the
    // reference binds to what this one holds.
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    THost(int width, int height) {
        host.SetBounds(0, 0, width, height);
        host.SetBevelOuter(bvNone);
    }
    // Alignment is set last, when the child already has its size and parent: an aligned child
    // keeps its own thickness and gets the rest from the host, as alTop keeps a height of 30 but
    // is stretched to 300 wide.
    TPanel* Child(TAlign align, TRect bounds, TAnchors anchors = {akLeft, akTop}) {
        auto* child = new TPanel(&host);
        child->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        child->SetAnchors(anchors);
        child->SetParent(&host);
        child->SetAlign(align);
        return child;
    }
};

// The children are added in the reverse of the order in the name, so creation order cannot explain
// the result. Top and bottom take the full width, left gets the rows 30 to 180 between them, and
// the client what remains.
TEST(Align, TopBottomLeftAndClientShareTheParentInThatOrder) {
    THost h(300, 200);
    TPanel* client = h.Child(alClient, {0, 0, 10, 10});
    TPanel* left = h.Child(alLeft, {0, 0, 50, 10});
    TPanel* bottom = h.Child(alBottom, {0, 0, 10, 20});
    TPanel* top = h.Child(alTop, {0, 0, 10, 30});
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 300, 30}));
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 180, 300, 200}));
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 30, 50, 180}));
    EXPECT_EQ(client->BoundsRect(), (TRect{50, 30, 300, 180}));

    // Bottom keeps its height of 20 and moves to 250 - 20 = 230.
    h.host.SetBounds(0, 0, 400, 250);
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 230, 400, 250}));
    EXPECT_EQ(client->BoundsRect(), (TRect{50, 30, 400, 230}));
}

TEST(Align, BevelsNarrowTheSpaceOfAlignedChildren) {
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    host.SetBounds(0, 0, 100, 80);
    host.SetBevelInner(bvLowered);  // outer raised by default: two bevels of one pixel
    auto* child = new TPanel(&host);
    child->SetParent(&host);
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), (TRect{2, 2, 98, 78}));
}

struct TAnchorCase {
    const char* what;
    TAnchors anchors;
    TRect after;  // a 20 x 10 control at (10, 10) once its 100 x 100 parent is 160 x 140
};

void PrintTo(const TAnchorCase& c, std::ostream* out) {
    *out << c.what;
}

class Anchors : public ::testing::TestWithParam<TAnchorCase> {};

// The parent grows by 60 across and 40 down, then shrinks back: the second check catches rounding
// or drift that would build up over resizes.
TEST_P(Anchors, KeepTheAnchoredEdgesAtTheirDistance) {
    THost h(100, 100);
    TPanel* child = h.Child(alNone, {10, 10, 30, 20}, GetParam().anchors);
    h.host.SetBounds(0, 0, 160, 140);
    EXPECT_EQ(child->BoundsRect(), GetParam().after);
    h.host.SetBounds(0, 0, 100, 100);
    EXPECT_EQ(child->BoundsRect(), (TRect{10, 10, 30, 20})) << "back where it was";
}

// An edge anchored on the far side moves with the growth: RightBottom goes from 10 to 10 + 60 = 70
// and from 10 to 10 + 40 = 50. Anchored on both sides, the control stretches; on neither, it moves
// by half the growth, 30 and 20, and keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Anchors,
    ::testing::Values(TAnchorCase{"LeftTop", {akLeft, akTop}, {10, 10, 30, 20}},
                      TAnchorCase{"RightBottom", {akRight, akBottom}, {70, 50, 90, 60}},
                      TAnchorCase{"LeftBottom", {akLeft, akBottom}, {10, 50, 30, 60}},
                      TAnchorCase{"AllFour", {akLeft, akTop, akRight, akBottom}, {10, 10, 90, 60}},
                      TAnchorCase{"None", {}, {40, 30, 60, 40}}),
    [](const auto& param) { return std::string(param.param.what); });

// The parent grows by 60, so the height goes from 150 to 210, although alTop alone would keep it.
TEST(Align, TopControlAnchoredAtTheBottomGrowsWithItsParent) {
    THost h(300, 200);
    TPanel* top = h.Child(alTop, {0, 0, 300, 150}, {akLeft, akTop, akRight, akBottom});
    h.host.SetBounds(0, 0, 300, 260);
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 300, 210}));
}

class SplitterDrag : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetBounds(0, 0, 300, 100);
        host.SetBevelOuter(bvNone);
        left = new TPanel(&host);
        left->SetBounds(0, 0, 100, 100);
        left->SetParent(&host);
        left->SetAlign(alLeft);
        // No alignment is set on the splitter; the client starting at 103 depends on the one it
        // has by default.
        splitter = new TSplitter(&host);
        splitter->SetBounds(100, 0, 3, 100);
        splitter->SetParent(&host);
        client = new TPanel(&host);
        client->SetParent(&host);
        client->SetAlign(alClient);
        NativeWidget(host)->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(host)));
    }
    // Points are relative to the bar, which is 3 wide, so x = 1 is its middle. The release uses
    // the same numbers after the bar has moved, and so lies further out in the host: after
    // Drag(40), at 181. The expected widths hold because the move alone sets the size.
    void Drag(int dx) {
        QWidget* bar = NativeWidget(*splitter);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 50));
        QTest::mouseMove(bar, QPoint(1 + dx, 50));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1 + dx, 50));
    }
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    TPanel* left = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* client = nullptr;
};

TEST_F(SplitterDrag, ResizesTheControlBeforeItAndTheClientTakesTheRest) {
    EXPECT_EQ(client->BoundsRect(), (TRect{103, 0, 300, 100}));
    Drag(40);
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    EXPECT_EQ(client->BoundsRect(), (TRect{143, 0, 300, 100}));
}

// The pointer goes far beyond the 300 pixel host, so the limit comes from the client's side.
TEST_F(SplitterDrag, LeavesTheClientAtLeastMinSize) {
    Drag(500);
    EXPECT_EQ(client->Width(), splitter->MinSize());
}

TEST_F(SplitterDrag, ClosesTheControlJustBelowMinSizeAndOpensItWhenDraggedBack) {
    QWidget* bar = NativeWidget(*splitter);
    // The bar moves under the pointer while it is dragged: positions are given in the host.
    auto at = [&](int hostX) {
        // Mapped anew at each call, since the same host position has another bar coordinate once
        // the bar has moved.
        return bar->mapFromGlobal(NativeWidget(host)->mapToGlobal(QPoint(hostX, 50)));
    };
    QTest::mousePress(bar, Qt::LeftButton, {}, at(101));
    QTest::mouseMove(bar, at(101 - 71));  // 29 wide: one below MinSize
    EXPECT_EQ(left->Width(), 0);
    QTest::mouseMove(bar, at(101 - 70));
    EXPECT_EQ(left->Width(), 30);
    QTest::mouseMove(bar, at(101 - 90));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(101 - 90));
    ASSERT_EQ(left->Width(), 0);

    // A new drag from the closed position brings it back.
    QTest::mousePress(bar, Qt::LeftButton, {}, at(1));
    // The closed bar lies at 0 to 3, so the press at 1 makes the width equal to the distance
    // dragged: 20 stays shut, 60 opens.
    QTest::mouseMove(bar, at(1 + 20));
    EXPECT_EQ(left->Width(), 0) << "still below MinSize";
    QTest::mouseMove(bar, at(1 + 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(1 + 60));
    EXPECT_EQ(left->Width(), 60);
    EXPECT_EQ(client->Left(), 63);
}

// The drag asks for 100 - 95 = 5, which is held at the minimum of 30 instead of closing.
TEST_F(SplitterDrag, StopsAtMinSizeWithoutAutoSnap) {
    splitter->SetAutoSnap(false);
    Drag(-95);
    EXPECT_EQ(left->Width(), 30);
}

// The same drag with AutoSnap left at its default; the client then starts right after the 3 pixel
// bar.
TEST_F(SplitterDrag, SnapsTheControlShutWhenDraggedFarBelowMinSize) {
    Drag(-95);
    EXPECT_EQ(left->Width(), 0);
    EXPECT_EQ(client->Left(), 3);
}

}  // namespace
