#pragma once

// Inside the component layer only: the system's steady clock, which the program runs on.

#include <functional>

#include "Clock.h"

// Its alarms ride on single-shot Qt timers, and wake no sooner than due by its own time, which
// it reads from `now`: a test gives it a time that runs slower than Qt's timers, so that they
// come early.
class TSteadyClock : public TClock {
public:
    using TTimeSource = std::function<TMilliseconds()>;
    static TMilliseconds SystemNow();

    explicit TSteadyClock(TTimeSource now = SystemNow) : now_(std::move(now)) {}

    TMilliseconds Now() const override { return now_(); }
    std::unique_ptr<TAlarm> MakeAlarm(std::function<void()> wake) override;

private:
    TTimeSource now_;
};
