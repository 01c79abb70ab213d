#pragma once

#include <string>

#include "Control.h"

// A drop-down list of colours, each shown as a swatch and its identifier (clBlack, ...):
// the 16 standard, 4 extended and 30 system colours, with clBlack selected at first.
class TColorBox : public TControl {
public:
    static constexpr const char* KindName = "TColorBox";
    explicit TColorBox(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    TColor Selected() const { return selected_; }
    void SetSelected(TColor value);  // a colour the list does not hold is ignored
    int ItemIndex() const;
    int ItemCount() const;
    std::string ItemText(int index) const;
    TColor ItemColor(int index) const;
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);

    bool TabStop() const override { return true; }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    ~TColorBox() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;

private:
    int itemHeight_ = 16;
    TColor selected_ = clBlack;
    TNotifyEvent onChange_;
};
