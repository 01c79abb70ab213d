#pragma once

#include "Control.h"

// A horizontal slider with tick marks below it; its position runs from Min to Max. OnChange
// reports each move the user makes, by key or mouse, even one that leaves the position where
// it was, and never a value set in code.
class TTrackBar : public TControl {
public:
    static constexpr const char* KindName = "TTrackBar";
    explicit TTrackBar(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    int Frequency() const;
    void SetFrequency(int value);  // distance between tick marks
    int LineSize() const;
    void SetLineSize(int value);  // step of the arrow keys
    int PageSize() const;
    void SetPageSize(int value);  // step of Page Up and Page Down

    bool TabStop() const override { return true; }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    ~TTrackBar() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    bool DependsOnOthers(std::string_view name) const override { return name == "Position"; }

private:
    TNotifyEvent onChange_;
};
