#include "Timer.h"

#include "Clock.h"

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Restart();
}

void TTimer::SetInterval(int value) {
    if (value < 0) value = 0;
    if (value == interval_) return;
    interval_ = value;
    Restart();
}

void TTimer::Restart() {
    ++restarts_;
    if (!Running()) {
        Alarm().Cancel();
        return;
    }
    due_ = TClock::Current().Now() + interval_;
    Alarm().Set(due_);
}

void TTimer::Tick() {
    const unsigned restartsBefore = restarts_;
    Raise(onTimer_, this);
    // The handler may have stopped the timer or given it a new wait of its own.
    if (restarts_ != restartsBefore || !Running()) return;
    // The next beat still ahead; beats passed while the tick was late or its handler busy are
    // dropped.
    const TMilliseconds now = TClock::Current().Now();
    due_ += interval_;
    if (due_ < now) due_ += (now - due_ + interval_ - 1) / interval_ * interval_;
    Alarm().Set(due_);
}

// Made again when the clock it was made on has ended, as a test's manual clock may.
TAlarm& TTimer::Alarm() {
    if (!alarm_ || alarm_->Dropped()) alarm_ = TClock::Current().MakeAlarm([this] { Tick(); });
    return *alarm_;
}

void TTimer::Loaded() {
    Restart();
}

bool TTimer::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Enabled")
        SetEnabled(value.AsBool());
    else if (name == "Interval")
        SetInterval(value.AsInt(0, 1'000'000'000));
    else
        return TComponent::SetProperty(name, value);
    return true;
}

bool TTimer::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnTimer", onTimer_, handler) || TComponent::SetEvent(name, handler);
}
