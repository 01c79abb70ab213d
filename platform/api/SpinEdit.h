#pragma once

#include <string>

#include "Control.h"

class TSpinEditWidget;
struct TSpinRange;

// A whole-number edit with up and down arrows. Its value is its text read as a number; text
// that is no number reads as MinValue (SpinText.h has the rules). The text may hold a number
// outside the range while the user types; the arrows and Up/Down step from the value as read
// and stay inside the range, and a number outside it becomes the nearer end when the focus
// moves to another control of the window. OnChange reports every change of the text.
class TSpinEdit : public TControl {
public:
    static constexpr const char* KindName = "TSpinEdit";
    explicit TSpinEdit(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }

    int Value() const;
    void SetValue(int value);  // limited to the range
    std::string Text() const;
    void SetText(const std::string& value);
    void SelectAll();

    bool TabStop() const override { return true; }
    void SelectOnEntry() override { SelectAll(); }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    ~TSpinEdit() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    bool DependsOnOthers(std::string_view name) const override { return name == "Value"; }

private:
    friend class TSpinEditWidget;
    TSpinRange Range() const;
    void Step(int direction);
    void Leaving();  // the focus goes to another control of the window
    void TextChanged();

    int minValue_ = 0;
    int maxValue_ = 100;
    int increment_ = 1;
    TNotifyEvent onChange_;
};
