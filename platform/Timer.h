#pragma once

#include <memory>

#include "Component.h"

class QTimer;

// Reports OnTimer every Interval milliseconds while enabled. Setting Enabled or Interval to
// the value it already has changes nothing; a new interval starts a full wait again.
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
    void SetOnTimer(TNotifyEvent handler);

protected:
    ~TTimer() override;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    void Loaded() override;

private:
    void Update();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
};
