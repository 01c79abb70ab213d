#pragma once

#include <cstdint>
#include <memory>

#include "Component.h"

class TAlarm;

// Reports OnTimer every Interval milliseconds while enabled. Setting Enabled or Interval to
// the value it already has changes nothing; switching it on or giving it a new interval
// starts a full wait. Ticks keep to the beat set then; one that cannot come in time comes
// once, as soon as it can, and the ticks missed meanwhile are dropped, never piled up.
class TTimer : public TComponent {
public:
    static constexpr const char* KindName = "TTimer";
    explicit TTimer(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int value);  // milliseconds, 0 or more; 0 stops the ticks

    TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler) { onTimer_ = std::move(handler); }

protected:
    ~TTimer() override;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    void Loaded() override;

private:
    bool Running() const { return enabled_ && interval_ > 0 && !Loading(); }
    void Restart();
    void Tick();
    TAlarm& Alarm();

    std::unique_ptr<TAlarm> alarm_;  // on the clock in force when it was made
    bool enabled_ = true;
    int interval_ = 1000;
    std::int64_t due_ = 0;  // on the clock in force
    unsigned restarts_ = 0;
    TNotifyEvent onTimer_;
};
