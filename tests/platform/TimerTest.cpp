#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "Timer.h"

namespace {

// A timer on a clock the test moves, run through a script of what happens to it, one step
// per string:
//   "interval N", "on", "off"  set the timer from outside a tick
//   "wait N"                   lets N ms run, with every tick due on the way
//   "stall N"                  lets N ms pass with the GUI thread busy elsewhere
//   "busy N"                   the next tick's handler keeps the thread busy for N ms
//   "then interval N", "then off"  the next tick's handler sets the timer
struct TimerScript {
    std::string Name;
    std::vector<std::string> Steps;
    std::vector<TMilliseconds> Ticks;  // when OnTimer came
};

void PrintTo(const TimerScript& Script, std::ostream* Out) {
    *Out << Script.Name;
}

class Script : public ::testing::TestWithParam<TimerScript> {
protected:
    void Apply(const std::string& Step) {
        std::istringstream In(Step);
        std::string Verb;
        TMilliseconds Span = 0;
        In >> Verb;
        if (Verb == "then") {
            nextTick.push_back(Step.substr(5));
            return;
        }
        In >> Span;
        if (Verb == "interval")
            timer->SetInterval(static_cast<int>(Span));
        else if (Verb == "on")
            timer->SetEnabled(true);
        else if (Verb == "off")
            timer->SetEnabled(false);
        else if (Verb == "wait")
            clock.Advance(Span);
        else if (Verb == "stall")
            clock.Pass(Span);
        else if (Verb == "busy")
            busy = Span;
        else
            FAIL() << "unknown step '" << Step << "'";
    }

    void Tick() {
        ticks.push_back(clock.Now());
        std::vector<std::string> steps;
        steps.swap(nextTick);
        for (const std::string& Step : steps)
            Apply(Step);
        clock.Pass(busy);
        busy = 0;
    }

    TManualClock clock;  // before the timer, which takes the current clock when created
    TOwned<TTimer> timer = MakeOwned<TTimer>(nullptr);
    std::vector<TMilliseconds> ticks;
    std::vector<std::string> nextTick;
    TMilliseconds busy = 0;
};

TEST_P(Script, TicksExactlyWhenTheContractSays) {
    timer->SetOnTimer([this](TObject*) { Tick(); });
    for (const std::string& Step : GetParam().Steps)
        Apply(Step);
    EXPECT_EQ(ticks, GetParam().Ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, Script,
    ::testing::Values(TimerScript{"ANewTimerTicksEverySecond", {"wait 2500"}, {1000, 2000}},
                      TimerScript{"SwitchingOnComesAFullIntervalLater",
                                  {"off", "interval 500", "wait 300", "on", "wait 1600"},
                                  {800, 1300, 1800}},
                      TimerScript{"SwitchingOnWhenOnKeepsTheBeat",
                                  {"interval 100", "wait 150", "on", "wait 200"},
                                  {100, 200, 300}},
                      TimerScript{"TheSameIntervalAgainKeepsTheBeat",
                                  {"interval 100", "wait 150", "interval 100", "wait 200"},
                                  {100, 200, 300}},
                      TimerScript{"ANewIntervalWhileRunningRestartsTheWait",
                                  {"interval 100", "wait 150", "interval 40", "wait 130"},
                                  {100, 190, 230, 270}},
                      TimerScript{"ANewIntervalWhileStoppedIsUsedFromTheStart",
                                  {"off", "interval 100", "wait 50", "interval 300", "wait 500",
                                   "on", "wait 700"},
                                  {850, 1150}},
                      TimerScript{"SwitchingOffStopsTheTicksAndOnAgainWaitsAFullInterval",
                                  {"interval 100", "wait 150", "off", "wait 500", "on", "wait 250"},
                                  {100, 750, 850}},
                      TimerScript{"OffAndOnAtOnceWaitsAFullInterval",
                                  {"interval 100", "wait 150", "off", "on", "wait 200"},
                                  {100, 250, 350}},
                      TimerScript{"IntervalZeroStopsTheTicks",
                                  {"interval 100", "wait 150", "interval 0", "wait 500",
                                   "interval 100", "wait 100"},
                                  {100, 750}},
                      TimerScript{"ABusyHandlerDropsTheTicksItCoversAndKeepsTheBeat",
                                  {"interval 100", "busy 350", "wait 650"},
                                  {100, 500, 600}},
                      TimerScript{"ALateTickComesOnceAndTheBeatGoesOn",
                                  {"interval 100", "wait 50", "stall 280", "wait 170"},
                                  {330, 400, 500}},
                      TimerScript{"AHandlerThatSwitchesOffGetsNoMoreTicks",
                                  {"interval 100", "then off", "wait 500"},
                                  {100}},
                      TimerScript{"AHandlerThatSetsANewIntervalWaitsItInFull",
                                  {"interval 100", "then interval 40", "wait 300"},
                                  {100, 140, 180, 220, 260, 300}}),
    [](const ::testing::TestParamInfo<TimerScript>& Info) { return Info.param.Name; });

TEST(Timer, ANegativeIntervalIsTakenAsZeroAndStopsTheTicks) {
    TManualClock clock;
    auto timer = MakeOwned<TTimer>(nullptr);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    timer->SetInterval(-5);
    EXPECT_EQ(timer->Interval(), 0);
    clock.Advance(5000);
    EXPECT_EQ(ticks, 0);
}

// The same promises on the real clock, with bounds loose enough for a loaded machine: the
// first tick never comes early, ticks keep coming, and none comes once switched off.
TEST(Timer, TicksOnTheRealClockAndStopsWhenSwitchedOff) {
    using Clock = std::chrono::steady_clock;
    auto timer = MakeOwned<TTimer>(nullptr);
    timer->SetEnabled(false);
    timer->SetInterval(20);
    std::vector<Clock::time_point> ticks;
    timer->SetOnTimer([&](TObject*) { ticks.push_back(Clock::now()); });

    const Clock::time_point start = Clock::now();
    timer->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 5; }, 10'000));
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.front() - start, std::chrono::milliseconds(19));

    timer->SetEnabled(false);
    const std::size_t count = ticks.size();
    QTest::qWait(100);
    EXPECT_EQ(ticks.size(), count);
}

}  // namespace
