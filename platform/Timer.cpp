/*
 * Raises OnTimer at a fixed interval using a QTimer. The setters and Loaded all end in Update,
 * which alone decides whether the timer runs.
 */
#include "Timer.h"

#include <QTimer>

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), timer_(std::make_unique<QTimer>()) {
    // Qt's default coarse timer may be off by about 5 percent of the interval.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Raise(onTimer_, this); });
}

// Defined here, where QTimer is a complete type, as deleting it through unique_ptr requires.
TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Update();
}

void TTimer::SetInterval(int value) {
    if (value < 0) value = 0;
    if (value == interval_) return;
    interval_ = value;
    // Update leaves a running timer alone, so it must be stopped first to take the new interval.
    timer_->stop();
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Update() {
    // An interval of 0 means off, whereas a QTimer would fire continuously.
    const bool run = enabled_ && interval_ > 0 && onTimer_ && !Loading();
    if (!run) {
        timer_->stop();
    } else if (!timer_->isActive()) {
        timer_->start(interval_);
    }
}

// Starts a timer that Update held back during loading.
void TTimer::Loaded() {
    Update();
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
    if (name == "OnTimer") {
        SetOnTimer(RequireHandler<TNotifyEvent>(handler, name));
        return true;
    }
    return TComponent::SetEvent(name, handler);
}
