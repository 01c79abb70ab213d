#pragma once

#include <vector>

#include "Clock.h"

// A clock that stands still until the test moves it. While it lives it is the clock in force,
// so timers created after it wake only when Advance passes their time: tests of timing run
// at once and never depend on how busy the machine is. Create it before the components; it may
// end before them, which then start their waits again on the clock in force after it.
class TManualClock : public TClock {
public:
    TManualClock();
    ~TManualClock() override;

    TMilliseconds Now() const override { return now_; }
    std::unique_ptr<TAlarm> MakeAlarm(std::function<void()> wake) override;

    // Lets time run for the given span, waking each alarm due on the way at its own time, in
    // the order of their times (and of setting them, for the same time).
    void Advance(TMilliseconds span);
    // Lets time pass without waking anything, as while the GUI thread is busy; alarms due
    // meanwhile wake late, on the next Advance.
    void Pass(TMilliseconds span) { now_ += span; }

private:
    class TManualAlarm;
    friend class TManualAlarm;

    TManualAlarm* NextDue(TMilliseconds until) const;

    TClock* previous_ = nullptr;
    TMilliseconds now_ = 0;
    long long setCount_ = 0;
    std::vector<TManualAlarm*> alarms_;
};
