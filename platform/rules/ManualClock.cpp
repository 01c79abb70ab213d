#include "ManualClock.h"

#include <algorithm>

class TManualClock::TManualAlarm : public TAlarm {
public:
    TManualAlarm(TManualClock* clock, std::function<void()> wake)
        : clock_(clock), wake_(std::move(wake)) {
        clock_->alarms_.push_back(this);
    }
    ~TManualAlarm() override {
        if (!clock_) return;
        auto& alarms = clock_->alarms_;
        alarms.erase(std::remove(alarms.begin(), alarms.end(), this), alarms.end());
    }

    void Set(TMilliseconds due) override {
        if (!clock_) return;
        armed_ = true;
        due_ = due;
        order_ = ++clock_->setCount_;
    }
    void Cancel() override { armed_ = false; }
    bool Dropped() const override { return !clock_; }

    bool armed_ = false;
    TMilliseconds due_ = 0;
    long long order_ = 0;
    TManualClock* clock_;
    std::function<void()> wake_;
};

TManualClock::TManualClock() : previous_(Install(this)) {}

TManualClock::~TManualClock() {
    // Alarms outliving the clock go quiet; their owners make new ones on the clock in force.
    for (TManualAlarm* alarm : alarms_)
        alarm->clock_ = nullptr;
    Install(previous_);
}

std::unique_ptr<TAlarm> TManualClock::MakeAlarm(std::function<void()> wake) {
    return std::make_unique<TManualAlarm>(this, std::move(wake));
}

TManualClock::TManualAlarm* TManualClock::NextDue(TMilliseconds until) const {
    TManualAlarm* next = nullptr;
    for (TManualAlarm* alarm : alarms_) {
        if (!alarm->armed_ || alarm->due_ > until) continue;
        if (!next || alarm->due_ < next->due_ ||
            (alarm->due_ == next->due_ && alarm->order_ < next->order_))
            next = alarm;
    }
    return next;
}

void TManualClock::Advance(TMilliseconds span) {
    const TMilliseconds until = now_ + span;
    // A wake-up may set alarms again, make new ones or end others: look afresh each time.
    while (TManualAlarm* alarm = NextDue(until)) {
        now_ = std::max(now_, alarm->due_);
        alarm->armed_ = false;
        alarm->wake_();
    }
    now_ = std::max(now_, until);  // a wake-up that kept the thread busy may have gone past
}
