#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "DrawGridFixture.h"
#include "ManualClock.h"
#include "Timer.h"

namespace {

// A test's manual clock may end before the components that took it: they go on with the clock
// in force after it, the system's, and never reach back to the one that ended.
TEST(ClockLifetime, ATimerWhoseManualClockEndedTicksOnTheSystemClockWhenSwitchedOnAgain) {
    auto clock = std::make_unique<TManualClock>();
    auto timer = MakeOwned<TTimer>(nullptr);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    timer->SetInterval(20);
    clock->Advance(20);
    ASSERT_EQ(ticks, 1);
    clock.reset();
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
}

// The grid of the edge-scroll tests, built while a manual clock was in force that has ended.
class DrawGridAfterItsClock : public DrawGridTest {
protected:
    void SetUp() override {
        {
            auto clock = std::make_unique<TManualClock>();
            DrawGridTest::SetUp();
        }
        ASSERT_FALSE(HasFatalFailure());
        grid_->SetWidth(155);
        grid_->SetColCount(30);
        Settle();
    }
};

TEST_F(DrawGridAfterItsClock, HeldPastTheRightEdgeItStillScrollsOnTheSystemClock) {
    const int width = Viewport()->width();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(Viewport(), QPoint(width + 20, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid_->LeftCol() >= 2; }, 5000));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(width + 20, 5));
}

}  // namespace
