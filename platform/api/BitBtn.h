#pragma once

#include <string>

#include "Control.h"

// A push button with a caption, clicked by the mouse, or by Space or Enter when it has the
// focus. A disabled button is greyed out and takes no clicks, by mouse or key.
class TBitBtn : public TControl {
public:
    static constexpr const char* KindName = "TBitBtn";
    explicit TBitBtn(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool TabStop() const override { return true; }

    TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // Just before OnClick, on every click however it came.
    TNotifyEvent OnBeforeClick() const { return onBeforeClick_; }
    void SetOnBeforeClick(TNotifyEvent handler) { onBeforeClick_ = std::move(handler); }

protected:
    ~TBitBtn() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;

private:
    TNotifyEvent onBeforeClick_;
    TNotifyEvent onClick_;
};
