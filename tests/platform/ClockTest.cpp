#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "DrawGridFixture.h"
#include "ManualClock.h"
#include "SteadyClock.h"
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

// The system's clock read at half the speed Qt's timers run at: by its time every Qt timer
// comes early, and the alarm must wait on for the rest.
TEST(SteadyClock, AnAlarmNeverWakesBeforeItsTimeEvenWhenQtsTimerComesEarly) {
    const TMilliseconds start = TSteadyClock::SystemNow();
    TSteadyClock slow([start] { return (TSteadyClock::SystemNow() - start) / 2; });
    TMilliseconds wokeAt = -1;
    auto alarm = slow.MakeAlarm([&] { wokeAt = slow.Now(); });
    const TMilliseconds due = slow.Now() + 100;
    alarm->Set(due);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wokeAt >= 0; }, 5000));
    EXPECT_GE(wokeAt, due);
}

}  // namespace
