/*
 * Supplies monotonic milliseconds and alarms that call back through Qt's event loop. Callers reach
 * both through one current clock, which can be swapped while running. An alarm made by the steady
 * clock goes on measuring steady time after a swap.
 */
#include "Clock.h"

#include <QTimer>
#include <chrono>

namespace {

TMilliseconds SteadyNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A single-shot Qt timer, armed again for the rest of the wait should it ever come early.
class TSteadyAlarm : public TAlarm {
public:
    explicit TSteadyAlarm(std::function<void()> wake) : wake_(std::move(wake)) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Ring(); });
    }

    void Set(TMilliseconds due) override {
        due_ = due;
        Arm();
    }
    void Cancel() override { timer_.stop(); }

private:
    void Arm() {
        const TMilliseconds wait = due_ - SteadyNow();
        // A due time already past becomes a zero wait, so the wake still comes from the event loop
        // and not from inside Set.
        timer_.start(static_cast<int>(wait < 0 ? 0 : wait));
    }
    void Ring() {
        if (SteadyNow() < due_)
            Arm();
        else
            wake_();
    }

    std::function<void()> wake_;
    QTimer timer_;
    TMilliseconds due_ = 0;
};

class TSteadyClock : public TClock {
public:
    TMilliseconds Now() const override { return SteadyNow(); }
    std::unique_ptr<TAlarm> MakeAlarm(std::function<void()> wake) override {
        return std::make_unique<TSteadyAlarm>(std::move(wake));
    }
};

TSteadyClock steadyClock;
TClock* current = &steadyClock;

}  // namespace

TClock& TClock::Current() {
    return *current;
}

// Returns the clock it replaces so the caller can put it back; null brings the steady one back.
// The pointer is only borrowed.
TClock* TClock::Install(TClock* clock) {
    TClock* previous = current;
    current = clock ? clock : &steadyClock;
    return previous;
}
