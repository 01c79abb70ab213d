#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Milliseconds on a clock that never goes back; only differences mean anything.
using TMilliseconds = std::int64_t;

// Wakes its owner once, on the GUI thread, at the time it is set to or later.
class TAlarm {
public:
    virtual ~TAlarm() = default;
    virtual void Set(TMilliseconds due) = 0;  // replaces a wake-up already set
    virtual void Cancel() = 0;
    // True once the clock that made it has ended: it never wakes again, and its owner takes a
    // new one from the clock in force.
    virtual bool Dropped() const { return false; }
};

// Where the layer's timers take the time and their wake-ups from. The program runs on the
// system's steady clock; a test installs a TManualClock and moves time itself. Components ask
// for the clock in force each time they need it and keep none, so a clock may end before them.
class TClock {
public:
    TClock() = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;
    virtual ~TClock() = default;

    virtual TMilliseconds Now() const = 0;
    virtual std::unique_ptr<TAlarm> MakeAlarm(std::function<void()> wake) = 0;

    // The clock installed last, or the system's steady clock while none is. That one runs on
    // Qt's timers, so this is defined beside it, on the layer's Qt side (qt/SteadyClock.cpp).
    static TClock& Current();

protected:
    // Puts clock in force (null: the system's) and returns the one it replaces, or null.
    static TClock* Install(TClock* clock);

private:
    static TClock* installed_;
};
