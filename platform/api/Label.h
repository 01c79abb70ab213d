#pragma once

#include <string>

#include "Control.h"

// One line of text, drawn from the control's top-left corner on the parent's background.
// With AutoSize (the default) the label is as wide as its text.
class TLabel : public TControl {
public:
    static constexpr const char* KindName = "TLabel";
    explicit TLabel(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // The control this label names, for assistive technology.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);

protected:
    ~TLabel() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    void Loaded() override;
    void ReleaseNative() override;
    std::string AccessibleText() const override { return caption_; }
    void LabelledControlGone() override { SetFocusControl(nullptr); }

private:
    void AdjustSize();

    std::string caption_;
    std::string focusControlName_;  // from the layout, found once every component exists
    TControl* focusControl_ = nullptr;
    bool autoSize_ = true;
};
