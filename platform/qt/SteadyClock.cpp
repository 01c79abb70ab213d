#include "SteadyClock.h"

#include <QTimer>
#include <chrono>

namespace {

// A single-shot Qt timer, armed again for the rest of the wait should it ever come early.
class TSteadyAlarm : public TAlarm {
public:
    TSteadyAlarm(TSteadyClock::TTimeSource now, std::function<void()> wake)
        : now_(std::move(now)), wake_(std::move(wake)) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Ring(); });
    }

    void Set(TMilliseconds due) override {
        due_ = due;
        Arm();
    }
    void Cancel() override { timer_.stop(); }

private:
    void Arm() {
        const TMilliseconds wait = due_ - now_();
        timer_.start(static_cast<int>(wait < 0 ? 0 : wait));
    }
    void Ring() {
        if (now_() < due_)
            Arm();
        else
            wake_();
    }

    TSteadyClock::TTimeSource now_;
    std::function<void()> wake_;
    QTimer timer_;
    TMilliseconds due_ = 0;
};

}  // namespace

TMilliseconds TSteadyClock::SystemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TAlarm> TSteadyClock::MakeAlarm(std::function<void()> wake) {
    return std::make_unique<TSteadyAlarm>(now_, std::move(wake));
}

// Here rather than in rules/, which hold no Qt: the clock in force when none is installed is
// this one.
TClock& TClock::Current() {
    static TSteadyClock system;
    return installed_ ? *installed_ : system;
}
